#pragma once

#include "platform/colour.h"
#include "platform/window_system.h"

namespace runtime {

// A stored colour of this value stands for the system's button face colour.
inline constexpr platform::Colour kButtonFaceColour = 0xFF000000;

// The colour a stored colour draws with.
inline platform::Colour drawnColour(platform::Colour stored,
                                    const platform::WindowSystem& windows) {
  return stored == kButtonFaceColour ? windows.systemColour(platform::SystemColour::ButtonFace)
                                     : stored;
}

}  // namespace runtime
