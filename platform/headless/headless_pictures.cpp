/*
 * Accepts data that starts like a PNG and keeps only the width and height from its header, so that
 * a picture can be handled without its pixels.
 */
#include "platform/headless/headless_pictures.h"

#include <algorithm>
#include <array>

namespace platform::headless {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, the header chunk's length and type, then its width and height.
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeaderEnd = 24;

// Most significant byte first: 00 00 01 40 gives 320. The bounds are not checked here, so the
// caller must make sure that at + 3 lies within bytes.
std::uint32_t readU32BE(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

}  // namespace

std::string HeadlessPicture::name() const {
  return "picture " + std::to_string(size_.width) + "x" + std::to_string(size_.height);
}

std::shared_ptr<const Picture> HeadlessPictureDecoder::decode(
    std::span<const std::uint8_t> bytes) const {
  // The length is tested first because the comparisons and reads that follow reach up to byte 23.
  if (bytes.size() < kHeaderEnd ||
      !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()) ||
      !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
    return nullptr;
  }
  const std::uint32_t width = readU32BE(bytes, kWidthAt);
  const std::uint32_t height = readU32BE(bytes, kWidthAt + 4);
  // PNG limits both sides to 2^31 - 1 and forbids 0.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return nullptr;
  // The limit just tested makes both values fit an int.
  return std::make_shared<HeadlessPicture>(Size{static_cast<int>(width), static_cast<int>(height)});
}

}  // namespace platform::headless
