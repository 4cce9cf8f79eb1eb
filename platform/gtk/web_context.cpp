#include "platform/gtk/web_context.h"

namespace platform::gtk {

namespace {

// Views related to one another share a web process. Against chromium with the eighteen topic
// pages as tabs (bench/web_load.py, medians of three, summed PSS 3 s after the last load,
// chromium 0.78 s and 574 MiB): one process for every box of the window took 0.60 s and
// 227 MiB (ratios 0.78 and 0.39); two processes of ten views 0.57 s and 261 MiB, four of six
// 0.52 s and 273 MiB, seven of three 0.57 s and 368 MiB. Each further process adds about
// 40 MiB and saves at most 80 ms, so only one process keeps both within the start-up budget,
// at the price of one page's hung script stalling the others.
constexpr int kViewsPerWebProcess = 32;

// Compositing is of no use to the plain pages of the site; under a virtual display it cost
// 290 MiB and 0.66 s against 158 MiB and 0.58 s without (one process, seen).
constexpr WebKitHardwareAccelerationPolicy kAcceleration =
    WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;

}  // namespace

GObjectPtr<WebKitWebView> WebContext::newView() {
  if (!context_) {
    context_.reset(webkit_web_context_new());
    webkit_web_context_set_sandbox_enabled(context_.get(), TRUE);
    settings_.reset(webkit_settings_new());
    webkit_settings_set_zoom_text_only(settings_.get(), TRUE);
    webkit_settings_set_hardware_acceleration_policy(settings_.get(), kAcceleration);
  }
  if (viewsOnAnchor_ >= kViewsPerWebProcess) {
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
  if (!processAnchor_) processAnchor_ = retain(owned.get());
  ++viewsOnAnchor_;
  return owned;
}

}  // namespace platform::gtk
