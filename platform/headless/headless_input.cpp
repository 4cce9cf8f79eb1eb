/*
 * Builds an InputMessage for each simulated key, character or pointer action and passes it to the
 * window system through act(), which runs the delivery at once or posts it as a task. Close and
 * end-of-session requests take the same way without a message. The composition state changes when
 * a key method is called, not when its message is delivered, so a queued key keeps the code it was
 * given at the call.
 */
#include "platform/headless/headless_input.h"

namespace platform::headless {

namespace {

// Keys, moves and the wheel leave the button at its default, Left.
InputMessage inputOf(InputKind kind, Modifiers modifiers = {},
                     MouseButton button = MouseButton::Left) {
  InputMessage message;
  message.kind = kind;
  message.modifiers = modifiers;
  message.button = button;
  return message;
}

}  // namespace

HeadlessInput::HeadlessInput(HeadlessWindowSystem& windows, Delivery delivery)
    : windows_(windows), delivery_(delivery) {}

void HeadlessInput::act(std::function<void()> action) {
  if (delivery_ == Delivery::Now) {
    action();
  } else {
    // The queued actions capture this, so the object must live until the loop has run them.
    windows_.postTask(std::move(action));
  }
}

void HeadlessInput::key(InputKind kind, int virtualKey, Modifiers modifiers) {
  InputMessage message = inputOf(kind, modifiers);
  // The code is chosen before the composition is closed below. While composing, a stroke of Esc
  // therefore arrives as a press of kProcessKey and a release of kEscape.
  message.virtualKey = composing_ ? vk::kProcessKey : virtualKey;
  if (composing_ && kind == InputKind::KeyDown &&
      (virtualKey == vk::kEscape || virtualKey == vk::kReturn)) {
    composing_ = false;
  }
  act([this, message] { windows_.offerKey(message); });
}

void HeadlessInput::keyDown(int virtualKey, Modifiers modifiers) {
  key(InputKind::KeyDown, virtualKey, modifiers);
}

void HeadlessInput::keyUp(int virtualKey, Modifiers modifiers) {
  key(InputKind::KeyUp, virtualKey, modifiers);
}

void HeadlessInput::keyStroke(int virtualKey, Modifiers modifiers) {
  keyDown(virtualKey, modifiers);
  keyUp(virtualKey, modifiers);
}

// Does not look at composing_, so the character goes through unchanged while a composition is
// open.
void HeadlessInput::character(std::uint32_t codePoint) {
  InputMessage message = inputOf(InputKind::Character);
  message.character = codePoint;
  act([this, message] { windows_.offerKey(message); });
}

void HeadlessInput::startComposition() {
  // Sends no message; it only changes the code that later key() calls send.
  composing_ = true;
}

void HeadlessInput::pointer(WindowHandle topLevel, Point point, InputMessage message) {
  act([this, topLevel, point, message] { windows_.offerPointer(topLevel, point, message); });
}

void HeadlessInput::pointerMove(WindowHandle topLevel, Point point, Modifiers modifiers) {
  pointer(topLevel, point, inputOf(InputKind::MouseMove, modifiers));
}

void HeadlessInput::buttonDown(WindowHandle topLevel, Point point, MouseButton button,
                               Modifiers modifiers) {
  pointer(topLevel, point, inputOf(InputKind::ButtonDown, modifiers, button));
}

void HeadlessInput::buttonUp(WindowHandle topLevel, Point point, MouseButton button,
                             Modifiers modifiers) {
  pointer(topLevel, point, inputOf(InputKind::ButtonUp, modifiers, button));
}

// Each of the four steps goes through act() by itself, so in the queued mode they are four
// separate tasks.
void HeadlessInput::doubleClick(WindowHandle topLevel, Point point, MouseButton button) {
  buttonDown(topLevel, point, button);
  buttonUp(topLevel, point, button);
  pointer(topLevel, point, inputOf(InputKind::ButtonDoubleClick, {}, button));
  buttonUp(topLevel, point, button);
}

void HeadlessInput::wheel(WindowHandle topLevel, Point point, int delta) {
  InputMessage message = inputOf(InputKind::MouseWheel);
  message.wheelDelta = delta;
  pointer(topLevel, point, message);
}

void HeadlessInput::closeRequest(WindowHandle window) {
  act([this, window] { windows_.requestClose(window); });
}

void HeadlessInput::endSession() {
  // In the queued mode the windows have not yet been asked when this returns.
  act([this] { windows_.queryEndSession(); });
}

}  // namespace platform::headless
