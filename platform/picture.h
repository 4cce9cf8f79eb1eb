#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/geometry.h"

namespace platform {

// A decoded picture, kept by whoever shows it; drawn by the painter of the platform that made
// it.
class Picture {
 public:
  virtual ~Picture() = default;
  virtual Size size() const = 0;  // natural size in pixels
};

// Reads stored picture data: the bytes of an image file in one of the system's formats.
class PictureDecoder {
 public:
  virtual ~PictureDecoder() = default;
  // None when the bytes are no picture the system can read.
  virtual std::shared_ptr<const Picture> decode(std::span<const std::uint8_t> bytes) const = 0;
};

}  // namespace platform
