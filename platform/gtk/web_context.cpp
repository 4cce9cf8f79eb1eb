#include "platform/gtk/web_context.h"

#include "platform/gtk/download_refusal.h"

namespace platform::gtk {

namespace {

// Views related to one another share a web process. The first view has one to itself: it is
// the page the window shows first, whose box comes first, and it then neither waits for the
// hidden pages nor stalls with them. The later views share processes of up to ten.
// Measured with bench/web_load.py (cold, alternating, medians of five against chromium, other
// builds and tests on the machine), as ratios of load, shown page painted and summed PSS:
//   one process for all:         small pages 0.95, 0.95, 0.28 to 0.39;
//                                documentation pages 1.66 to 3.1, 2.3 to 2.8, 0.58
//   first apart, then up to ten: small pages 0.88 to 0.92, 0.85 to 0.93, 0.40 to 0.41;
//                                documentation pages 1.66 to 1.85, 1.38 to 1.44, 0.66
// On heavy pages one process works through them one after another (about 0.45 s of its CPU
// each, 3.5 s against 5.2 to 5.9 s for all here), while chromium spreads more CPU over twenty
// processes at once. Each further process costs about 45 MiB and saves less; loading within
// 0.8 times chromium's time would take about nine, far past half its memory. The small pages
// wait mostly for the web process to start, which no process count changes.
constexpr int kViewsInFirstProcess = 1;
constexpr int kViewsPerLaterProcess = 10;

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
  const int viewsPerProcess = processes_ <= 1 ? kViewsInFirstProcess : kViewsPerLaterProcess;
  if (processAnchor_ && viewsOnAnchor_ >= viewsPerProcess) {
    processAnchor_.reset();
    viewsOnAnchor_ = 0;
  }
  GObject* view =
      processAnchor_
          ? static_cast<GObject*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view",
                                               processAnchor_.get(), "settings", settings_.get(),
                                               nullptr))
          : static_cast<GObject*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                               "settings", settings_.get(), nullptr));
  GObjectPtr<WebKitWebView> owned(WEBKIT_WEB_VIEW(g_object_ref_sink(view)));
  if (!processAnchor_) {
    processAnchor_ = retain(owned.get());
    ++processes_;
  }
  ++viewsOnAnchor_;
  return owned;
}

}  // namespace platform::gtk
