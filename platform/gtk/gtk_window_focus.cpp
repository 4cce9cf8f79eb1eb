#include "platform/gtk/gtk_window_system.h"

#include "platform/gtk/gtk_window_record.h"

// The keyboard focus, activation and the capture: the window-state core decides them; here its
// messages reach the clients, its decisions reach GTK, and GTK's reports reach the core.

namespace platform::gtk {

void GtkWindowSystem::deliverActivation(WindowHandle topLevel, bool active) {
  if (Window* window = find(topLevel); window && window->client) {
    window->client->onActivate(active);
  }
}

void GtkWindowSystem::deliverFocusReceived(WindowHandle handle) {
  if (Window* window = find(handle); window && window->client) window->client->onFocusReceived();
}

void GtkWindowSystem::deliverFocusLost(WindowHandle handle) {
  if (Window* window = find(handle); window && window->client) window->client->onFocusLost();
}

// The capture is the program's own redirection (onAnyEvent), not a seat grab: a grab's release
// reaches the display server later, and the press that follows a jump would still go to the
// old holder. Dropping it leaves nothing to undo on the display.
void GtkWindowSystem::captureDropped(WindowHandle) {}

void GtkWindowSystem::giveDisplayFocus(WindowHandle handle) {
  Window* window = find(handle);
  if (!window) return;
  movingGtkFocus_ = true;
  gtk_widget_grab_focus(window->clientWidget());
  movingGtkFocus_ = false;
}

void GtkWindowSystem::setFocus(WindowHandle handle) {
  state_.setFocus(handle);
}

WindowHandle GtkWindowSystem::focus() const {
  return state_.focus();
}

WindowHandle GtkWindowSystem::activeWindow() const {
  return state_.active();
}

void GtkWindowSystem::setCapture(WindowHandle handle) {
  state_.setCapture(handle);
}

void GtkWindowSystem::releaseCapture() {
  state_.releaseCapture();
}

WindowHandle GtkWindowSystem::capture() const {
  return state_.capture();
}

void GtkWindowSystem::onGtkFocusChanged(GtkWidget* gtkWindow, GtkWidget* focused) {
  guarded(0, [&] {
    if (movingGtkFocus_ || !focused || !findByWidget(gtkWindow)) return 0;
    Window* holder = nullptr;
    for (GtkWidget* widget = focused; widget && !holder; widget = gtk_widget_get_parent(widget)) {
      holder = findByWidget(widget);
    }
    if (holder) state_.reportFocusIn(holder->handle);
    return 0;
  });
}

void GtkWindowSystem::onActiveChanged(GtkWidget* gtkWindow) {
  guarded(0, [&] {
    if (Window* top = findByWidget(gtkWindow)) {
      state_.reportActivation(top->handle, gtk_window_is_active(GTK_WINDOW(gtkWindow)));
    }
    return 0;
  });
}

}  // namespace platform::gtk
