/*
 * Decodes an encoded image held in memory through gdk-pixbuf, giving null when the bytes are empty
 * or cannot be read.
 */
#include "platform/gtk/pixbuf_picture.h"

namespace platform::gtk {

Size PixbufPicture::size() const {
  return {gdk_pixbuf_get_width(pixbuf_.get()), gdk_pixbuf_get_height(pixbuf_.get())};
}

std::shared_ptr<const Picture> PixbufPictureDecoder::decode(
    std::span<const std::uint8_t> bytes) const {
  if (bytes.empty()) return nullptr;
  GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
  GErrorPtr writeError;
  const bool written =
      gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), outPtr(writeError));
  // Closed in every case: a loader left open warns when it is finalised.
  GErrorPtr closeError;
  // Closing also ends the parsing, so truncated data may fail only here, after a successful write.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), outPtr(closeError));
  if (!written || !closed) return nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  if (!pixbuf) return nullptr;
  // The loader keeps ownership of its pixbuf, so the picture needs its own reference to outlast
  // it.
  return std::make_shared<PixbufPicture>(retain(pixbuf));
}

}  // namespace platform::gtk
