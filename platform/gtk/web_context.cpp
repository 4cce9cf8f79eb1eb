#include "platform/gtk/web_context.h"

#include "platform/gtk/download_refusal.h"

namespace platform::gtk {

namespace {

// Every view shares one web process: each view is related to the first. One sitting of
// bench/web_load.py (cold, alternating, medians of five, quiet machine), as the reader's load,
// shown page painted and summed PSS over chromium's, on the site's small pages and on heavy
// documentation pages:
//   one process for all            small 0.96, 0.95, 0.40   heavy 2.76, 2.59, 0.65
//   the shown page's view apart    small 0.92, 0.91, 0.46   heavy 2.45, 2.13, 0.68
//   apart, then ten to a process   small 0.84, 0.84, 0.51   heavy 1.57, 1.29, 0.72
//   apart, then four to a process  small 0.92, 0.90, 0.66   heavy 1.32, 1.10, 0.83
// The small pages wait mostly for the web process to start, which no process count changes,
// while each further process costs its whole start-up memory. On heavy pages one process works
// through them one after another; chromium spreads them over twenty processes with two thirds
// more CPU, and six processes still took a third longer than chromium at 0.83 of its memory.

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
