/*
 * Keeps the active top level, the focus and the capture in step with the window tree. Program
 * calls and display reports end in the same few private steps, which store the new state first and
 * then send messages. A client may call back in during a message, so the steps compare the stored
 * handle with the one they set and give up when it has changed. Reports that merely echo the
 * core's own change find the state already set and stop.
 */
#include "platform/window_state/window_state_core.h"

namespace platform::window_state {

void WindowStateCore::activate(WindowHandle topLevel) {
  if (active_ == topLevel) return;
  const WindowHandle previous = active_;
  active_ = topLevel;
  // The focus stays in the old window until the new one takes it.
  if (tree_.contains(previous)) {
    // Sent to a dying window too, since contains holds until the window is forgotten.
    messages_.deliverActivation(previous, false);
    dropCaptureInside(previous);
  }
  // The old window's client may have activated another window or destroyed this one; the newer
  // state wins.
  if (active_ != topLevel || !tree_.contains(topLevel)) return;
  messages_.deliverActivation(topLevel, true);
}

void WindowStateCore::activateAndFocus(WindowHandle topLevel) {
  // An already active window keeps its focus as it is, even when that lies in a child.
  if (active_ == topLevel) return;
  activate(topLevel);
  // The client may have put the focus inside the window meanwhile; then it stays there.
  if (active_ == topLevel && !(focus_ && tree_.isInside(focus_, topLevel))) setFocus(topLevel);
}

void WindowStateCore::moveFocus(WindowHandle window, bool carryOut) {
  const WindowHandle previous = focus_;
  focus_ = window;
  if (tree_.contains(previous)) messages_.deliverFocusLost(previous);
  if (focus_ != window || !tree_.contains(window)) return;
  if (carryOut) messages_.giveDisplayFocus(window);
  if (focus_ != window) return;
  messages_.deliverFocusReceived(window);
}

void WindowStateCore::setFocus(WindowHandle window) {
  if (!tree_.takesFocus(window)) return;
  const WindowHandle topLevel = tree_.topLevelOf(window);
  if (active_ != topLevel) {
    activate(topLevel);
    // The activation messages may have led a client to hide, disable or destroy the window.
    if (!tree_.takesFocus(window)) return;
  }
  if (focus_ == window) {
    // Nothing changes for the program, but the display may have moved its own focus away.
    messages_.giveDisplayFocus(window);
    return;
  }
  moveFocus(window, true);
}

void WindowStateCore::showDone(WindowHandle window, ShowCommand command) {
  if (!tree_.isLive(window) || tree_.parentOf(window) || !tree_.isShown(window)) return;
  if (command == ShowCommand::Hide || command == ShowCommand::ShowNoActivate) return;
  activateAndFocus(window);
}

void WindowStateCore::pressIn(WindowHandle topLevel) {
  if (tree_.isLive(topLevel) && !tree_.parentOf(topLevel)) activateAndFocus(topLevel);
}

bool WindowStateCore::setCapture(WindowHandle window) {
  if (!tree_.isLive(window) || capture_ == window) return false;
  capture_ = window;
  return true;
}

// Sends no captureDropped; the caller learns the former holder from the result.
WindowHandle WindowStateCore::releaseCapture() {
  const WindowHandle holder = capture_;
  capture_ = {};
  return holder;
}

void WindowStateCore::dropCaptureInside(WindowHandle window) {
  if (!capture_ || !tree_.isInside(capture_, window)) return;
  const WindowHandle holder = capture_;
  // Cleared before the message, so that a call back into the core sees no holder.
  capture_ = {};
  messages_.captureDropped(holder);
}

// Must run while the windows are still in the tree: isInside is false for a forgotten handle,
// which would leave it stored here.
void WindowStateCore::releaseHeldInside(WindowHandle window) {
  if (active_ && tree_.isInside(active_, window)) {
    const WindowHandle previous = active_;
    active_ = {};
    messages_.deliverActivation(previous, false);
  }
  if (focus_ && tree_.isInside(focus_, window)) {
    const WindowHandle previous = focus_;
    focus_ = {};
    messages_.deliverFocusLost(previous);
  }
  dropCaptureInside(window);
}

void WindowStateCore::reportActivation(WindowHandle topLevel, bool active) {
  if (!tree_.isLive(topLevel) || tree_.parentOf(topLevel) || !tree_.isShown(topLevel)) return;
  if (active) {
    activateAndFocus(topLevel);
  } else if (active_ == topLevel) {
    releaseHeldInside(topLevel);
  }
}

void WindowStateCore::reportFocusIn(WindowHandle window) {
  // Giving the display focus can come back as a report; focus_ already names the window then, so
  // no second message goes out.
  if (focus_ == window || !tree_.takesFocus(window)) return;
  if (active_ != tree_.topLevelOf(window)) return;
  moveFocus(window, false);
}

void WindowStateCore::reportUnmapped(WindowHandle window) {
  // Only the capture goes; the focus and the activation stay where they are.
  dropCaptureInside(window);
}

}  // namespace platform::window_state
