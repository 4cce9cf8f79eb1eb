#pragma once

#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/painter.h"

namespace platform {

// The procedure of one window: what the system tells it. Every call comes on the GUI thread,
// and never after onFinalDestroy has returned.
class WindowClient {
 public:
  virtual ~WindowClient() = default;

  // A close request (close box, window menu, Alt+F4). Nothing is destroyed unless the client
  // asks the window system to destroy the window.
  virtual void onCloseRequest() {}
  // The session is about to end; an answer of false asks the system not to end it.
  virtual bool onQueryEndSession() { return true; }
  // The window is being destroyed; it and all its children still exist.
  virtual void onDestroy() {}
  // The window and its children are gone; the last call this client gets for it.
  virtual void onFinalDestroy() {}

  // Paint the area; the painter draws into the window's client area.
  virtual void onPaint(Painter&, const Rect& /*dirty*/) {}
  // Input that pre-translation did not take, in the window's client coordinates.
  virtual void onInput(const InputMessage&) {}

  virtual void onFocusReceived() {}
  virtual void onFocusLost() {}
  // The top-level window became active (true) or stopped being active (false).
  virtual void onActivate(bool /*active*/) {}
  // The window is about to be shown (true) or hidden (false).
  virtual void onShowChanging(bool /*shown*/) {}
  virtual void onMoved(Point /*topLeft*/) {}
  virtual void onResized(Size /*client*/) {}
};

}  // namespace platform
