#pragma once

#include <cstdint>

namespace platform {

// 0x00BBGGRR, red in the low byte.
using Colour = std::uint32_t;

constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Colour{r} | (Colour{g} << 8) | (Colour{b} << 16);
}

enum class SystemColour { ButtonFace, Highlight };

}  // namespace platform
