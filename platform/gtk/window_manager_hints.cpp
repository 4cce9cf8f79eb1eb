/*
 * Passes styles and hints on to GTK, masks the frame's functions, and starts a window move from
 * the event in hand.
 */
#include "platform/gtk/window_manager_hints.h"

namespace platform::gtk {

void applyWindowManagerHints(GtkWindow* window, const WindowStyles& styles,
                             const TopLevelHints& hints) {
  gtk_window_set_keep_above(window, (styles.exStyle & exstyle::kTopmost) != 0);
  gtk_window_set_skip_taskbar_hint(window, !hints.taskBarButton);
  gtk_window_set_skip_pager_hint(window, !hints.taskBarButton);
}

int allowedFunctions(int frameFunctions, const TopLevelHints& hints) {
  return hints.movable ? frameFunctions : frameFunctions & ~GDK_FUNC_MOVE;
}

void beginMoveByPointer(GtkWindow* window) {
  // This is a copy that must be freed below, or null when no event is being handled.
  GdkEvent* event = gtk_get_current_event();
  if (!event) return;
  guint button = 0;
  double rootX = 0;
  double rootY = 0;
  // An event without a button or root coordinates, such as a key press, starts no move.
  if (gdk_event_get_button(event, &button) && gdk_event_get_root_coords(event, &rootX, &rootY)) {
    gtk_window_begin_move_drag(window, static_cast<gint>(button), static_cast<gint>(rootX),
                               static_cast<gint>(rootY), gdk_event_get_time(event));
  }
  gdk_event_free(event);
}

}  // namespace platform::gtk
