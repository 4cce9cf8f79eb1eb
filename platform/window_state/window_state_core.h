#pragma once

#include "platform/window_handle.h"
#include "platform/window_state/state_messages.h"
#include "platform/window_state/window_tree.h"
#include "platform/window_system.h"

namespace platform::window_state {

// The window rules both platforms keep, decided once: which window holds the focus, which
// top-level is active, who holds the capture, and what showing, hiding, destroying and the
// display's own reports do to them. The platform changes the tree, carries out the display's
// part, and calls in here; the core sends the messages through StateMessages, each after its
// state has changed, and checks again after every message, since a client may act inside it.
class WindowStateCore {
 public:
  explicit WindowStateCore(StateMessages& messages) : messages_(messages) {}

  WindowTree& tree() { return tree_; }
  const WindowTree& tree() const { return tree_; }

  WindowHandle focus() const { return focus_; }
  WindowHandle active() const { return active_; }
  WindowHandle capture() const { return capture_; }

  // The program's own calls.
  // A window that does not take the focus is ignored; the focus moving into another top-level
  // activates that one first.
  void setFocus(WindowHandle window);
  // After a shown top-level window is on the display: activation and the focus, when the
  // command asks for it.
  void showDone(WindowHandle window, ShowCommand command);
  // A press on a top-level window that is not active activates it, as a click does.
  void pressIn(WindowHandle topLevel);
  // False when nothing changed.
  bool setCapture(WindowHandle window);
  // The holder it took the capture from, or none.
  WindowHandle releaseCapture();

  // What the tree's changes take with them: after the window was hidden, or marked dying, the
  // activation, the focus and the capture held inside it go, in that order.
  void releaseHeldInside(WindowHandle window);

  // What the display reports; each changes state only where it really changes something.
  // A window manager activated the top-level window, or took the activation from it.
  void reportActivation(WindowHandle topLevel, bool active);
  // The display's keyboard focus went into the window, inside the active top-level.
  void reportFocusIn(WindowHandle window);
  // The window left the screen, so it cannot follow the pointer.
  void reportUnmapped(WindowHandle window);

 private:
  void activate(WindowHandle topLevel);
  void activateAndFocus(WindowHandle topLevel);
  void moveFocus(WindowHandle window, bool carryOut);
  void dropCaptureInside(WindowHandle window);

  StateMessages& messages_;
  WindowTree tree_;
  WindowHandle focus_;
  WindowHandle active_;
  WindowHandle capture_;
};

}  // namespace platform::window_state
