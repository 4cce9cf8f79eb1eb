#pragma once

#include "platform/geometry.h"
#include "platform/window_style.h"

namespace platform::window_state {

// The classic frame metrics both platforms report; the runtime computes outer rectangles from
// them, whatever frame a window manager draws around the client area.
constexpr int kDialogFrameWidth = 3;  // per side
constexpr int kCaptionHeight = 19;

// The client area of a window in its own outer rectangle's coordinates. A top-level window
// loses the dialog frame on each side when it has a dialog or thick frame, and the caption at
// the top when it has both caption bits; the border bit alone draws on the client area. A child
// window's client area is its whole rectangle.
Rect clientAreaOf(const WindowStyles& styles, Size outer, bool topLevel);

}  // namespace platform::window_state
