#pragma once

#include <webkit2/webkit2.h>

#include "platform/gtk/glib_ptr.h"

namespace platform::gtk {

// The web engine as the program's views share it: one web context (one network process, the
// web process sandbox on), the settings every view shares, and the choice of which views
// share a web process.
class WebContext {
 public:
  WebContext() = default;
  WebContext(const WebContext&) = delete;
  WebContext& operator=(const WebContext&) = delete;

  // A new view, in the web process this program's process model gives it. The context is
  // made with the first view.
  GObjectPtr<WebKitWebView> newView();

 private:
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitSettings> settings_;
  SignalConnections contextSignals_;
  GObjectPtr<WebKitWebView> processAnchor_;  // later views are related to it
  int viewsOnAnchor_ = 0;
  int processes_ = 0;  // web processes this context has been asked for so far
};

}  // namespace platform::gtk
