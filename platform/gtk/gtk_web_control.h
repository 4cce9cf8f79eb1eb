#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "platform/gtk/glib_ptr.h"
#include "platform/gtk/gtk_window_system.h"
#include "platform/gtk/web_view_popups.h"
#include "platform/web_control.h"

namespace platform::gtk {

// The web views of one program: one web context (one network process, the web process
// sandbox on), the settings every view shares, and the choice of which views share a web
// process.
class GtkWebControlFactory final : public WebControlFactory {
 public:
  explicit GtkWebControlFactory(GtkWindowSystem& windows);
  ~GtkWebControlFactory() override;
  GtkWebControlFactory(const GtkWebControlFactory&) = delete;
  GtkWebControlFactory& operator=(const GtkWebControlFactory&) = delete;

  std::unique_ptr<WebControl> create(WindowHandle parent, const Rect& rect, int childId,
                                     WebControlEvents& events) override;

 private:
  GObjectPtr<WebKitWebView> newView();

  GtkWindowSystem& windows_;
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitSettings> settings_;
  GObjectPtr<WebKitWebView> processAnchor_;  // later views are related to it
  int viewsOnAnchor_ = 0;
  WebViewPopups popups_;
};

}  // namespace platform::gtk
