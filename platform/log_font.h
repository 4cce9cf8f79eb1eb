#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The 60-byte font record in which stored settings describe a font. The face name is GBK,
// zero-terminated within its 32 bytes.
struct LogFont {
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  std::array<char, 32> faceName{};

  friend bool operator==(const LogFont&, const LogFont&) = default;
};

constexpr std::size_t kLogFontBytes = 60;
static_assert(sizeof(LogFont) == kLogFontBytes);

}  // namespace platform
