#pragma once

#include <cstdint>
#include <functional>

#include "platform/headless/headless_window_system.h"

namespace platform::headless {

// The user at the keyboard and the pointer. Each action either reaches the program at once or is
// queued, so that the message loop fetches it in order with the other messages; the receiver is
// chosen when the action is delivered, as the desktop would choose it then.
class HeadlessInput {
 public:
  enum class Delivery { Now, Queued };

  HeadlessInput(HeadlessWindowSystem& windows, Delivery delivery);

  void keyDown(int virtualKey, Modifiers modifiers = {});
  void keyUp(int virtualKey, Modifiers modifiers = {});
  // Press and release.
  void keyStroke(int virtualKey, Modifiers modifiers = {});
  void character(std::uint32_t codePoint);

  // An input method opens a composition in the focused control, as its starting key would.
  // While it is open the method takes every key, which reaches the program as the process
  // key; the press of Esc (cancelling) or Enter (choosing) is the method's last.
  void startComposition();
  bool composing() const { return composing_; }

  // Points are in the top-level window's client coordinates.
  void pointerMove(WindowHandle topLevel, Point point, Modifiers modifiers = {});
  void buttonDown(WindowHandle topLevel, Point point, MouseButton button = MouseButton::Left,
                  Modifiers modifiers = {});
  void buttonUp(WindowHandle topLevel, Point point, MouseButton button = MouseButton::Left,
                Modifiers modifiers = {});
  // As the desktop reports one: press, release, the second press as a double click, release.
  void doubleClick(WindowHandle topLevel, Point point, MouseButton button = MouseButton::Left);
  void wheel(WindowHandle topLevel, Point point, int delta);

  // The close box or Alt+F4 on the window.
  void closeRequest(WindowHandle window);
  // The session is ending; every top-level window is asked.
  void endSession();

 private:
  void key(InputKind kind, int virtualKey, Modifiers modifiers);
  void pointer(WindowHandle topLevel, Point point, InputMessage message);
  void act(std::function<void()> action);

  HeadlessWindowSystem& windows_;
  Delivery delivery_;
  bool composing_ = false;
};

}  // namespace platform::headless
