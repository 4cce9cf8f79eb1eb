#pragma once

#include <string>

#include "platform/picture.h"

namespace platform::headless {

// A picture known by its size only; paints and icons record it as "picture WxH".
class HeadlessPicture final : public Picture {
 public:
  explicit HeadlessPicture(Size size) : size_(size) {}
  Size size() const override { return size_; }
  std::string name() const;

 private:
  Size size_;
};

// Reads the one format tests need: PNG, by its signature and the size in its header chunk;
// the image data itself is not checked.
class HeadlessPictureDecoder final : public PictureDecoder {
 public:
  std::shared_ptr<const Picture> decode(std::span<const std::uint8_t> bytes) const override;
};

}  // namespace platform::headless
