#include "platform/gtk/web_context.h"

#include "platform/gtk/download_refusal.h"

namespace platform::gtk {

namespace {

// Every view shares one web process: each view is related to the first.
// Measured with bench/web_load.py (cold, alternating, medians against chromium on a quiet
// machine), as ratios of load, shown page painted and summed PSS:
//   one process for all: MEASURE
// The site's pages are small: their loads wait mostly for the web process to start, and a
// second process costs its whole start-up memory and saves no time. On heavy pages one
// process works through them one after another, while chromium spreads them over twenty
// processes; each further process costs about 45 MiB there and saves less.

// Compositing is of no use to the plain pages of the site; under a virtual display it cost
// 290 MiB and 0.66 s against 158 MiB and 0.58 s without (one process, seen).
constexpr WebKitHardwareAccelerationPolicy kAcceleration =
    WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;

// WebKit's default cache model and memory-pressure settings stay (documentation pages, reader
// alone): the document-viewer model loaded them in 10.1 s against 6.9 s at 572 against 560 MiB
// (one process); with three processes the document-browser model kept the same 640 MiB, and a
// 150 MB memory limit polled each second saved 6 % of the memory at 7 % more load time,
// releasing memory over and over while the pages load.

}  // namespace

GObjectPtr<WebKitWebView> WebContext::newView() {
  if (!context_) {
    context_.reset(webkit_web_context_new());
    webkit_web_context_set_sandbox_enabled(context_.get(), TRUE);
    refuseDownloads(context_.get(), contextSignals_);
    settings_.reset(webkit_settings_new());
    webkit_settings_set_zoom_text_only(settings_.get(), TRUE);
    webkit_settings_set_hardware_acceleration_policy(settings_.get(), kAcceleration);
  }
  GObject* view =
      processAnchor_
          ? static_cast<GObject*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view",
                                               processAnchor_.get(), "settings", settings_.get(),
                                               nullptr))
          : static_cast<GObject*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                               "settings", settings_.get(), nullptr));
  GObjectPtr<WebKitWebView> owned(WEBKIT_WEB_VIEW(g_object_ref_sink(view)));
  if (!processAnchor_) processAnchor_ = retain(owned.get());
  return owned;
}

}  // namespace platform::gtk
