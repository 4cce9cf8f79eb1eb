#pragma once

#include <cstdint>
#include <span>

namespace runtime {

// The stored format's one byte order, for the readers and writers that move whole dwords.
inline std::uint32_t loadU32LE(std::span<const std::uint8_t, 4> bytes) {
  return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
         (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
}

inline void storeU32LE(std::span<std::uint8_t, 4> bytes, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace runtime
