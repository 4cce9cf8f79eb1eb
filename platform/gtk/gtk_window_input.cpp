#include "platform/gtk/gtk_window_system.h"

#include <cmath>

#include "platform/gtk/gtk_window_record.h"
#include "platform/gtk/input_method_keys.h"
#include "platform/gtk/key_codes.h"

// Keys, pointer and wheel from GTK to the window clients, and the capture's redirection.

namespace platform::gtk {

namespace {

constexpr int kWheelStep = 120;

}  // namespace

void GtkWindowSystem::setInputFilter(InputFilter filter) {
  filter_ = std::move(filter);
}

bool GtkWindowSystem::deliverInput(Window& target, const InputMessage& message) {
  if (filter_ && filter_(message)) return true;
  if (Window* window = find(target.handle); window && window->client) {
    window->client->onInput(message);
  }
  return false;
}

bool GtkWindowSystem::onKey(GtkWidget* gtkWindow, GdkEventKey* event) {
  return guarded(false, [&] {
    Window* top = findByWidget(gtkWindow);
    if (!top) return false;
    // A key the page did not use comes back from WebKit with the same time, possibly after
    // its release: it has been seen. The view waits to get it once more, to pass it up to its
    // parents; it goes there directly, so that GTK's own key bindings never act on it.
    const LastKey key{event->time, event->hardware_keycode};
    LastKey& last = event->type == GDK_KEY_PRESS ? lastKeyPress_ : lastKeyRelease_;
    if (key == last) {
      last = {};
      if (GtkWidget* view = gtk_window_get_focus(GTK_WINDOW(gtkWindow))) {
        gtk_widget_event(view, reinterpret_cast<GdkEvent*>(event));
      }
      return true;
    }
    Window* target = find(state_.focus());
    if (!target || state_.tree().topLevelOf(target->handle) != top->handle) target = top;
    const WindowHandle targetHandle = target->handle;
    InputMessage message;
    message.kind = event->type == GDK_KEY_PRESS ? InputKind::KeyDown : InputKind::KeyUp;
    message.target = targetHandle;
    const bool composing = inputMethodTakesKey(gtk_window_get_focus(GTK_WINDOW(gtkWindow)), event);
    message.virtualKey = composing ? vk::kProcessKey : virtualKeyOf(unmodifiedKeyvalOf(*event));
    message.modifiers = modifiersOf(event->state);
    const bool native = target->adopted;
    if (deliverInput(*target, message)) return true;
    if (native) last = key;
    const std::uint32_t character = gdk_keyval_to_unicode(event->keyval);
    if (message.kind == InputKind::KeyDown && !composing && character != 0 &&
        !message.modifiers.ctrl && !message.modifiers.alt) {
      message.kind = InputKind::Character;
      message.character = character;
      if (Window* still = find(targetHandle)) deliverInput(*still, message);
    }
    return !native;
  });
}

Point GtkWindowSystem::clientPositionOf(const Window& target, double rootX, double rootY) const {
  GdkWindow* gdkWindow = gtk_widget_get_window(target.clientWidget());
  if (!gdkWindow) return {};
  int originX = 0;
  int originY = 0;
  gdk_window_get_origin(gdkWindow, &originX, &originY);
  return {static_cast<int>(std::floor(rootX)) - originX,
          static_cast<int>(std::floor(rootY)) - originY};
}

bool GtkWindowSystem::onButton(GtkWidget* surface, GdkEventButton* event) {
  return guarded(false, [&] {
    // Double clicks are told from the presses themselves, so a double click is one press and
    // one double-click message, as the classic system reports it.
    if (event->type == GDK_2BUTTON_PRESS || event->type == GDK_3BUTTON_PRESS) return true;
    Window* own = findByWidget(surface);
    if (!own) return false;
    if (event->window != gtk_widget_get_window(surface)) return false;
    deliverButton(*own, *event);
    return true;
  });
}

void GtkWindowSystem::deliverButton(Window& target, const GdkEventButton& event) {
  InputMessage message;
  message.target = target.handle;
  message.modifiers = modifiersOf(event.state);
  message.position = clientPositionOf(target, event.x_root, event.y_root);
  switch (event.button) {
    case 1:
      message.button = MouseButton::Left;
      break;
    case 2:
      message.button = MouseButton::Middle;
      break;
    case 3:
      message.button = MouseButton::Right;
      break;
    default:
      return;
  }
  if (event.type == GDK_BUTTON_PRESS) {
    GtkSettings* settings = gtk_settings_get_default();
    gint doubleClickTime = 400;
    gint doubleClickDistance = 5;
    g_object_get(settings, "gtk-double-click-time", &doubleClickTime, "gtk-double-click-distance",
                 &doubleClickDistance, nullptr);
    const bool isDouble =
        !lastPress_.wasDouble && lastPress_.window == target.handle &&
        lastPress_.button == event.button &&
        event.time - lastPress_.time <= static_cast<guint32>(doubleClickTime) &&
        std::abs(message.position.x - lastPress_.position.x) <= doubleClickDistance &&
        std::abs(message.position.y - lastPress_.position.y) <= doubleClickDistance;
    message.kind = isDouble ? InputKind::ButtonDoubleClick : InputKind::ButtonDown;
    lastPress_ = {target.handle, event.button, event.time, message.position, isDouble};
  } else {
    message.kind = InputKind::ButtonUp;
  }
  deliverInput(target, message);
}

bool GtkWindowSystem::onMotion(GtkWidget* surface, GdkEventMotion* event) {
  return guarded(false, [&] {
    Window* own = findByWidget(surface);
    if (!own || event->window != gtk_widget_get_window(surface)) return false;
    deliverPointerMove(*own, event->state, event->x_root, event->y_root);
    return true;
  });
}

bool GtkWindowSystem::onEnter(GtkWidget* surface, GdkEventCrossing* event) {
  return guarded(false, [&] {
    Window* own = findByWidget(surface);
    if (!own || state_.capture() || event->window != gtk_widget_get_window(surface)) return false;
    // Back from a child too: a web view child may have taken the motion that crossed out of it,
    // and the entry is then the only news of where the pointer is.
    deliverPointerMove(*own, event->state, event->x_root, event->y_root);
    return false;
  });
}

void GtkWindowSystem::deliverPointerMove(Window& target, guint state, double rootX, double rootY) {
  InputMessage message;
  message.kind = InputKind::MouseMove;
  message.target = target.handle;
  message.modifiers = modifiersOf(state);
  message.position = clientPositionOf(target, rootX, rootY);
  deliverInput(target, message);
}

bool GtkWindowSystem::onScroll(GtkWidget* surface, GdkEventScroll* event) {
  return guarded(false, [&] {
    Window* own = findByWidget(surface);
    if (!own) return false;
    deliverWheel(*own, *event);
    return true;
  });
}

void GtkWindowSystem::deliverWheel(Window& target, const GdkEventScroll& event) {
  int delta = 0;
  if (event.direction == GDK_SCROLL_UP) delta = kWheelStep;
  if (event.direction == GDK_SCROLL_DOWN) delta = -kWheelStep;
  if (event.direction == GDK_SCROLL_SMOOTH) {
    delta = static_cast<int>(std::lround(-event.delta_y * kWheelStep));
  }
  if (delta == 0) return;
  InputMessage message;
  message.kind = InputKind::MouseWheel;
  message.target = target.handle;
  message.modifiers = modifiersOf(event.state);
  message.position = clientPositionOf(target, event.x_root, event.y_root);
  message.wheelDelta = delta;
  deliverInput(target, message);
}

void GtkWindowSystem::onAnyEvent(GdkEvent* event) {
  const bool redirected =
      guarded(false, [&] { return state_.capture() && redirectToCapture(event); });
  if (!redirected) gtk_main_do_event(event);
}

bool GtkWindowSystem::redirectToCapture(GdkEvent* event) {
  Window* holder = find(state_.capture());
  if (!holder) return false;
  switch (event->type) {
    case GDK_MOTION_NOTIFY:
      deliverPointerMove(*holder, event->motion.state, event->motion.x_root, event->motion.y_root);
      return true;
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
      deliverButton(*holder, event->button);
      return true;
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
      return true;  // told from the presses themselves
    case GDK_SCROLL:
      deliverWheel(*holder, event->scroll);
      return true;
    case GDK_ENTER_NOTIFY:
      // Entering another window is a move; GTK still sees the crossing for its own state.
      deliverPointerMove(*holder, event->crossing.state, event->crossing.x_root,
                         event->crossing.y_root);
      return false;
    case GDK_LEAVE_NOTIFY:
      if (event->crossing.detail != GDK_NOTIFY_INFERIOR &&
          gdk_window_get_window_type(event->crossing.window) == GDK_WINDOW_TOPLEVEL) {
        deliverMoveOutside(*holder, event->crossing);
      }
      return false;
    default:
      return false;
  }
}

// Leaving a top-level window is a move outside the holder, wherever the crossing was seen:
// no pointer event of the program follows until the pointer comes back.
void GtkWindowSystem::deliverMoveOutside(Window& holder, const GdkEventCrossing& crossing) {
  InputMessage message;
  message.kind = InputKind::MouseMove;
  message.target = holder.handle;
  message.modifiers = modifiersOf(crossing.state);
  message.position = clientPositionOf(holder, crossing.x_root, crossing.y_root);
  const Size client = clientSizeFor(holder);
  if (Rect{0, 0, client.width, client.height}.contains(message.position)) {
    message.position = {-1, -1};
  }
  deliverInput(holder, message);
}

}  // namespace platform::gtk
