#pragma once

#include <gtk/gtk.h>

#include <string>

#include "platform/gtk/callback_guard.h"
#include "platform/gtk/gtk_window_system.h"

// The record of one window, shared by the files that carry out GtkWindowSystem.
namespace platform::gtk {

// What GTK holds of a window; the tree and its states are the window-state core's.
struct GtkWindowSystem::Window {
  WindowHandle handle;
  GObjectPtr<GtkWidget> widget;  // the GtkWindow, the surface, or the adopted widget
  GtkWidget* surface = nullptr;  // the client area; none for an adopted widget
  SignalConnections signals;     // ours on the widget and the surface
  WindowClient* client = nullptr;
  std::string text;
  Rect rect;
  WindowStyles styles;
  TopLevelHints hints;
  Cursor cursor = Cursor::Arrow;
  int childId = 0;
  bool paintsWhite = false;
  bool adopted = false;

  GtkWidget* clientWidget() const { return surface ? surface : widget.get(); }
};

inline constexpr const char* kHandleKey = "zelvara-window-handle";

inline void setHandle(GtkWidget* widget, WindowHandle handle) {
  g_object_set_data(G_OBJECT(widget), kHandleKey, GUINT_TO_POINTER(handle.value));
}

inline WindowHandle handleOf(GtkWidget* widget) {
  return WindowHandle{GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), kHandleKey))};
}

}  // namespace platform::gtk
