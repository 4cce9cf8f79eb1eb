/*
 * Opens windows for pages that ask for new ones and keeps each with its view and signal
 * connections in popups_ until the page or the user closes it or the owner is destroyed. The
 * handlers hold a raw Popup pointer, which works because popups_ stores unique_ptrs and both ways
 * of ending a popup disconnect its signals before destroying its window. A popup's own create
 * signal leads back to open(), so nested popups join the same flat list.
 */
#include "platform/gtk/web_view_popups.h"

#include <algorithm>

#include "platform/gtk/callback_guard.h"

namespace platform::gtk {

namespace {
constexpr int kPopupWidth = 640;
constexpr int kPopupHeight = 480;

// A confirm answers "cancel" and a prompt gives nothing, as a dialog nobody saw; leaving a
// page is allowed, so that a page cannot keep itself open.
void answerQuietly(WebKitScriptDialog* dialog) {
  switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
      break;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
      break;
    default:
      break;
  }
}
}  // namespace

// Each handler reads *quiet when its signal fires, so a change takes effect without reconnecting,
// and the bool must outlive the connections. The const is cast away only to pass the pointer as
// gpointer; the handlers do not write to it.
void connectQuietAnswers(WebKitWebView* view, const bool* quiet, SignalConnections& connections) {
  auto* data = const_cast<bool*>(quiet);
  connections.connect(view, "script-dialog",
                      G_CALLBACK(+[](WebKitWebView*, WebKitScriptDialog* dialog, gpointer on) {
                        // FALSE leaves the dialog to WebKit's default handling; TRUE says that it
                        // has been dealt with here. The two handlers below follow the same rule.
                        if (!*static_cast<bool*>(on)) return gboolean{FALSE};
                        answerQuietly(dialog);
                        return gboolean{TRUE};
                      }),
                      data);
  connections.connect(
      view, "authenticate",
      G_CALLBACK(+[](WebKitWebView*, WebKitAuthenticationRequest* request, gpointer on) {
        if (!*static_cast<bool*>(on)) return gboolean{FALSE};
        webkit_authentication_request_cancel(request);
        return gboolean{TRUE};
      }),
      data);
  connections.connect(
      view, "permission-request",
      G_CALLBACK(+[](WebKitWebView*, WebKitPermissionRequest* request, gpointer on) {
        if (!*static_cast<bool*>(on)) return gboolean{FALSE};
        webkit_permission_request_deny(request);
        return gboolean{TRUE};
      }),
      data);
}

// The signal handlers keep its address and that of quiet, so a Popup must stay in place while it
// is connected.
struct WebViewPopups::Popup {
  WebViewPopups* owner = nullptr;
  bool quiet = false;
  GObjectPtr<GtkWidget> window;
  GObjectPtr<WebKitWebView> view;
  SignalConnections signals;
};

WebViewPopups::WebViewPopups() = default;

WebViewPopups::~WebViewPopups() {
  for (auto& popup : popups_) {
    // Disconnected before the window is destroyed, so that no handler can reach close() and erase
    // from popups_ while this loop walks it.
    popup->signals.disconnectAll();
    gtk_widget_destroy(popup->window.get());
  }
}

// Builds the window hidden and returns the view inside it. The references stay with the Popup, so
// the returned pointer is borrowed and ends its use when the popup is closed.
GtkWidget* WebViewPopups::open(WebKitWebView* opener, bool quiet) {
  auto popup = std::make_unique<Popup>();
  popup->owner = this;
  popup->quiet = quiet;
  // WebKit requires the view given to its create signal to be related to the opener. A new
  // widget's reference is floating; sinking it gives the Popup a reference of its own beside the
  // container's.
  popup->view.reset(WEBKIT_WEB_VIEW(
      g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", opener, nullptr))));
  popup->window.reset(GTK_WIDGET(g_object_ref_sink(gtk_window_new(GTK_WINDOW_TOPLEVEL))));
  gtk_window_set_default_size(GTK_WINDOW(popup->window.get()), kPopupWidth, kPopupHeight);
  gtk_container_add(GTK_CONTAINER(popup->window.get()), GTK_WIDGET(popup->view.get()));
  Popup* self = popup.get();
  WebKitWebView* view = popup->view.get();
  popup->signals.connect(view, "ready-to-show", G_CALLBACK(+[](WebKitWebView*, gpointer data) {
                           gtk_widget_show_all(static_cast<Popup*>(data)->window.get());
                         }),
                         self);
  popup->signals.connect(view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer data) {
                           auto* closing = static_cast<Popup*>(data);
                           guarded(0, [&] {
                             closing->owner->close(*closing);
                             return 0;
                           });
                         }),
                         self);
  // The new popup takes over quiet from the one whose page opened it. The nested open() may make
  // popups_ reallocate, which moves the pointers but not the Popup that parent points to.
  popup->signals.connect(
      view, "create", G_CALLBACK(+[](WebKitWebView* from, WebKitNavigationAction*, gpointer data) {
        auto* parent = static_cast<Popup*>(data);
        return guarded<GtkWidget*>(nullptr,
                                   [&] { return parent->owner->open(from, parent->quiet); });
      }),
      self);
  popup->signals.connect(view, "notify::title",
                         G_CALLBACK(+[](WebKitWebView* titled, GParamSpec*, gpointer data) {
                           // The title can be null, as before the page has one; an empty string
                           // then takes its place.
                           const char* title = webkit_web_view_get_title(titled);
                           gtk_window_set_title(GTK_WINDOW(static_cast<Popup*>(data)->window.get()),
                                                title ? title : "");
                         }),
                         self);
  connectQuietAnswers(view, &popup->quiet, popup->signals);
  popup->signals.connect(popup->window.get(), "delete-event",
                         G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) {
                           auto* closing = static_cast<Popup*>(data);
                           guarded(0, [&] {
                             closing->owner->close(*closing);
                             return 0;
                           });
                           // TRUE stops GTK's default handling of the event, which would destroy
                           // the window that close() has already dealt with.
                           return gboolean{TRUE};
                         }),
                         self);
  // Moving the unique_ptr leaves the Popup itself at the address that the handlers were given.
  popups_.push_back(std::move(popup));
  return GTK_WIDGET(view);
}

// Runs from inside the popup's own signal handlers, and the Popup is freed when it returns, so a
// caller must not touch it afterwards. A popup that is not in the list is left alone.
void WebViewPopups::close(Popup& popup) {
  auto found = std::find_if(popups_.begin(), popups_.end(),
                            [&](const auto& each) { return each.get() == &popup; });
  if (found == popups_.end()) return;
  // Taken out of the list first, so that whatever the destruction sets off finds popups_ without
  // it; the local pointer keeps it alive until the window is gone.
  std::unique_ptr<Popup> closing = std::move(*found);
  popups_.erase(found);
  closing->signals.disconnectAll();
  gtk_widget_destroy(closing->window.get());
}

}  // namespace platform::gtk
