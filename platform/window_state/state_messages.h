#pragma once

#include "platform/window_handle.h"

namespace platform::window_state {

// What the window-state core asks its platform to do: deliver a message to a window's client,
// or carry out on the display what the core decided. Each call may re-enter the core.
class StateMessages {
 public:
  virtual ~StateMessages() = default;

  virtual void deliverActivation(WindowHandle topLevel, bool active) = 0;
  virtual void deliverFocusReceived(WindowHandle window) = 0;
  virtual void deliverFocusLost(WindowHandle window) = 0;
  // The holder was hidden, destroyed or deactivated; no client message goes with it.
  virtual void captureDropped(WindowHandle holder) = 0;
  // The display's own keyboard focus goes to the window: before its focus message when the
  // program moves the focus, never when the display reported the move.
  virtual void giveDisplayFocus(WindowHandle window) = 0;
};

}  // namespace platform::window_state
