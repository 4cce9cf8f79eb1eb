#pragma once

#include <optional>
#include <string_view>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/log_font.h"
#include "platform/picture.h"

namespace platform {

// Drawing into one window's client area during its paint callback. Coordinates are client
// coordinates; texts are GBK.
class Painter {
 public:
  virtual ~Painter() = default;

  // Fills the rectangle with a solid colour.
  virtual void fill(const Rect& area, Colour colour) = 0;
  // Draws the text as one line, centred both ways in the box, not clipped to it, with no
  // prefix processing. No font means the default GUI font; a font that cannot be made falls
  // back to it too.
  virtual void drawCentredLine(const Rect& box, std::string_view text,
                               const std::optional<LogFont>& font, Colour colour) = 0;
  // Draws a picture of this platform's decoder scaled to fill the destination.
  virtual void drawPicture(const Picture& picture, const Rect& destination) = 0;
  // Covers the area with copies of the picture at its natural size, laid edge to edge from the
  // client area's top-left corner.
  virtual void tilePicture(const Picture& picture, const Rect& area) = 0;
  // The extent of the text as one line in that font.
  virtual Size measureText(std::string_view text, const std::optional<LogFont>& font) = 0;
};

}  // namespace platform
