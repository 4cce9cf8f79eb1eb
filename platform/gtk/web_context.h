#pragma once

#include <webkit2/webkit2.h>

#include "platform/gtk/glib_ptr.h"

namespace platform::gtk {

// The web engine as the program's views share it: one web context (one network process, the
// web process sandbox on, one web process for all views) and the settings every view shares.
class WebContext {
 public:
  WebContext() = default;
  WebContext(const WebContext&) = delete;
  WebContext& operator=(const WebContext&) = delete;

  // A new view, in the web process of the first. The context is made with the first view.
  GObjectPtr<WebKitWebView> newView();

 private:
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitSettings> settings_;
  SignalConnections contextSignals_;
  GObjectPtr<WebKitWebView> processAnchor_;  // later views are related to it
};

}  // namespace platform::gtk
