#pragma once

#include "platform/geometry.h"
#include "platform/window_style.h"
#include "runtime/core/window/window_block.h"

namespace runtime {

struct WindowPlacement {
  platform::WindowStyles styles;
  platform::Rect rect;  // outer, on the screen
};

// The styles and outer rectangle of a window of the window kind, from its settings, its
// record's flags and rectangle, and the primary screen's full size.
WindowPlacement placeWindow(const WindowSettings& settings, std::uint32_t recordFlags,
                            const platform::Rect& storedRect, platform::Size screen);

}  // namespace runtime
