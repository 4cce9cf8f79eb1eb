/*
 * Drives the real GTK display from the main loop and synthesizes an Esc key for whichever
 * top-level window is active. A wait is one heap record handed along two timers: poll asks its
 * condition every 50 ms, then passes the same record to act, which runs the action 600 ms later
 * and frees it. Nothing here iterates the main loop, so the caller has to keep it running.
 */
#include "tests/platform/gtk/display_driving.h"

#include <gtk/gtk.h>

#include <string>

namespace platform::gtk::testing {

namespace {

constexpr guint kSettleMilliseconds = 600;
constexpr guint kPollMilliseconds = 50;

struct SettleWait {
  std::function<bool()> ready;
  std::function<void()> action;
};

gboolean act(gpointer data) {
  auto* wait = static_cast<SettleWait*>(data);
  wait->action();
  delete wait;
  return G_SOURCE_REMOVE;
}

gboolean poll(gpointer data) {
  if (!static_cast<SettleWait*>(data)->ready()) return G_SOURCE_CONTINUE;
  // The record now belongs to the act timer, so this source must end in the same call; another
  // poll would schedule a second act on a record the first one deletes.
  g_timeout_add(kSettleMilliseconds, &act, data);
  return G_SOURCE_REMOVE;
}

GtkWindow* activeTopLevel() {
  GList* all = gtk_window_list_toplevels();
  GtkWindow* active = nullptr;
  for (GList* window = all; window && !active; window = window->next) {
    if (gtk_window_is_active(GTK_WINDOW(window->data))) active = GTK_WINDOW(window->data);
  }
  // Frees the list cells only; the windows stay GTK's.
  g_list_free(all);
  return active;
}

}  // namespace

void runWhenSettled(std::function<bool()> ready, std::function<void()> action) {
  g_timeout_add(kPollMilliseconds, &poll, new SettleWait{std::move(ready), std::move(action)});
}

void putEscapeIntoActiveWindow() {
  GtkWindow* topLevel = activeTopLevel();
  if (!topLevel) return;
  GdkDisplay* display = gdk_display_get_default();
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), GDK_KEY_Escape, &keys,
                                    &count);
  const guint16 keycode = count > 0 ? static_cast<guint16>(keys[0].keycode) : 9;
  g_free(keys);
  // Shared by all calls so that event times keep rising: 1 and 2 for the first press and release,
  // 3 and 4 for the next.
  static guint32 eventTime = 0;
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(topLevel));
  for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* event = gdk_event_new(type);
    // gdk_event_free drops a reference on the event's window, so the event has to hold one of its
    // own.
    event->key.window = GDK_WINDOW(g_object_ref(window));
    event->key.send_event = TRUE;
    event->key.time = ++eventTime;
    event->key.keyval = GDK_KEY_Escape;
    event->key.hardware_keycode = keycode;
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
    gdk_display_put_event(display, event);
    gdk_event_free(event);
  }
}

std::string_view displayKind() {
  const std::string type = G_OBJECT_TYPE_NAME(gdk_display_get_default());
  return type.find("Wayland") != std::string::npos ? "wayland" : "x11";
}

}  // namespace platform::gtk::testing
