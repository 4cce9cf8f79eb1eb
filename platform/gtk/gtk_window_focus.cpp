#include "platform/gtk/gtk_window_system.h"

#include "platform/gtk/gtk_window_record.h"

// The keyboard focus, activation and the capture, and what the display reports of them.

namespace platform::gtk {

void GtkWindowSystem::giveGtkFocus(Window& window) {
  movingGtkFocus_ = true;
  gtk_widget_grab_focus(window.clientWidget());
  movingGtkFocus_ = false;
}

void GtkWindowSystem::moveFocus(WindowHandle handle, bool grabGtkFocus) {
  Window* window = find(handle);
  if (!window) return;
  if (focus_ == handle) {
    if (grabGtkFocus) giveGtkFocus(*window);
    return;
  }
  const WindowHandle old = focus_;
  focus_ = handle;
  if (Window* previous = find(old); previous && previous->client) previous->client->onFocusLost();
  window = find(handle);
  if (!window || focus_ != handle) return;
  if (grabGtkFocus) giveGtkFocus(*window);
  if (window->client) window->client->onFocusReceived();
}

void GtkWindowSystem::setFocus(WindowHandle handle) {
  if (!handle) {
    const WindowHandle old = focus_;
    focus_ = {};
    if (Window* previous = find(old); previous && previous->client) previous->client->onFocusLost();
    return;
  }
  Window* window = find(handle);
  if (!window || window->destroying || !window->enabled || !isVisible(handle)) return;
  Window* top = topLevelOf(*window);
  if (active_ != top->handle) {
    activate(*top, false);
    if (!find(handle)) return;
  }
  moveFocus(handle, true);
}

WindowHandle GtkWindowSystem::focus() const {
  return focus_;
}

WindowHandle GtkWindowSystem::activeWindow() const {
  return active_;
}

void GtkWindowSystem::activate(Window& topLevel, bool focusItself) {
  const WindowHandle handle = topLevel.handle;
  // The focus stays in the old window until the new one takes it, as the headless platform
  // orders it.
  if (Window* old = find(active_); old && old != &topLevel) deactivate(*old, false);
  if (!find(handle)) return;
  active_ = handle;
  if (topLevel.client) topLevel.client->onActivate(true);
  // The client may have put the focus inside the window meanwhile; then it stays there.
  Window* still = find(handle);
  if (focusItself && still && active_ == handle && !holdsOrContains(*still, focus_)) {
    moveFocus(handle, true);
  }
}

void GtkWindowSystem::deactivate(Window& topLevel, bool clearsFocus) {
  if (active_ != topLevel.handle) return;
  const WindowHandle handle = topLevel.handle;
  if (topLevel.client) topLevel.client->onActivate(false);
  Window* window = find(handle);
  if (clearsFocus && window && holdsOrContains(*window, focus_)) setFocus({});
  if (window && holdsOrContains(*window, capture_)) releaseCapture();
  if (active_ == handle) active_ = {};
}

// The capture is the program's own redirection (onAnyEvent), not a seat grab: a grab's release
// reaches the display server later, and the press that follows a jump would still go to the
// old holder.
void GtkWindowSystem::setCapture(WindowHandle handle) {
  Window* window = find(handle);
  if (!window || window->destroying) return;
  capture_ = handle;
}

void GtkWindowSystem::releaseCapture() {
  capture_ = {};
}

WindowHandle GtkWindowSystem::capture() const {
  return capture_;
}

void GtkWindowSystem::onGtkFocusChanged(GtkWidget* gtkWindow, GtkWidget* focused) {
  guarded(0, [&] {
    if (movingGtkFocus_ || !focused) return 0;
    Window* top = findByWidget(gtkWindow);
    if (!top || active_ != top->handle) return 0;
    Window* holder = nullptr;
    for (GtkWidget* widget = focused; widget && !holder; widget = gtk_widget_get_parent(widget)) {
      holder = findByWidget(widget);
    }
    if (holder && holder->handle != focus_) moveFocus(holder->handle, false);
    return 0;
  });
}

void GtkWindowSystem::onActiveChanged(GtkWidget* gtkWindow) {
  guarded(0, [&] {
    Window* top = findByWidget(gtkWindow);
    if (!top || top->parent || !top->shown) return 0;
    const bool active = gtk_window_is_active(GTK_WINDOW(gtkWindow));
    if (active && active_ != top->handle) activate(*top, true);
    if (!active && active_ == top->handle) deactivate(*top);
    return 0;
  });
}

}  // namespace platform::gtk
