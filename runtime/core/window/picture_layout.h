#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace runtime {

// Where a window's background picture goes in its client area, by the picture layout setting.
struct PicturePlacement {
  bool tiled = false;     // copies from the top-left corner over the whole client area
  platform::Rect placed;  // otherwise: the one scaled copy
};

// None for a layout the window kind does not know, which shows no picture.
std::optional<PicturePlacement> placePicture(std::int32_t layout, platform::Size picture,
                                             platform::Size client);

// The parts of the area that the picture leaves for the background colour, at most four
// bands: above, below, left and right of what it covers.
std::vector<platform::Rect> areaLeftUncovered(const platform::Rect& area,
                                              const PicturePlacement& placement,
                                              platform::Size client);

}  // namespace runtime
