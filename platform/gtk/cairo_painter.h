#pragma once

#include <cairo.h>

#include "platform/painter.h"

namespace platform::gtk {

// The painter of one paint callback, drawing with the widget's cairo context.
class CairoPainter final : public Painter {
 public:
  explicit CairoPainter(cairo_t* cr) : cr_(cr) {}

  void fill(const Rect& area, Colour colour) override;
  void drawCentredLine(const Rect& box, std::string_view text, const std::optional<LogFont>& font,
                       Colour colour) override;
  void drawPicture(const Picture& picture, const Rect& destination) override;
  void tilePicture(const Picture& picture, const Rect& area) override;
  Size measureText(std::string_view text, const std::optional<LogFont>& font) override;

 private:
  cairo_t* cr_;
};

void setSourceColour(cairo_t* cr, Colour colour);

}  // namespace platform::gtk
