#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <vector>

#include "platform/gtk/glib_ptr.h"

namespace platform::gtk {

// Windows of our own for the new windows that pages open: a small top-level window around a
// view related to the opener, shown when the page is ready, closed when the page asks or when
// the program ends.
class WebViewPopups {
 public:
  WebViewPopups();
  WebViewPopups(const WebViewPopups&) = delete;
  WebViewPopups& operator=(const WebViewPopups&) = delete;
  ~WebViewPopups();

  // The view that WebKit's create signal wants for the opener; quiet answers every dialog,
  // login and permission request of the new page without showing anything.
  GtkWidget* open(WebKitWebView* opener, bool quiet);

 private:
  struct Popup;
  void close(Popup& popup);

  std::vector<std::unique_ptr<Popup>> popups_;
};

// Connects the handlers that answer a view's script dialogs, logins and permission requests
// without showing anything, while *quiet is true.
void connectQuietAnswers(WebKitWebView* view, const bool* quiet, SignalConnections& connections);

}  // namespace platform::gtk
