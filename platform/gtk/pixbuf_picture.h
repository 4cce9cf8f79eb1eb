#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/gtk/glib_ptr.h"
#include "platform/picture.h"

namespace platform::gtk {

class PixbufPicture final : public Picture {
 public:
  explicit PixbufPicture(GObjectPtr<GdkPixbuf> pixbuf) : pixbuf_(std::move(pixbuf)) {}
  Size size() const override;
  GdkPixbuf* pixbuf() const { return pixbuf_.get(); }

 private:
  GObjectPtr<GdkPixbuf> pixbuf_;
};

// Decodes from memory with GdkPixbuf's loaders, so every format they know is read (PNG, JPEG,
// BMP, GIF, ICO among them); an animation gives its first frame.
class PixbufPictureDecoder final : public PictureDecoder {
 public:
  std::shared_ptr<const Picture> decode(std::span<const std::uint8_t> bytes) const override;
};

}  // namespace platform::gtk
