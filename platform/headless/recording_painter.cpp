/*
 * Turns each drawing call into one PaintOp appended to the caller's list, so list order is call
 * order and no pixels are produced. Measuring text records nothing and works from fixed metrics.
 */
#include "platform/headless/recording_painter.h"

#include <cstdlib>

#include "platform/headless/headless_pictures.h"

namespace platform::headless {

// The list is held by reference and must outlive the painter; the default font is copied.
RecordingPainter::RecordingPainter(WindowHandle window, const LogFont& defaultFont,
                                   std::vector<PaintOp>& ops)
    : window_(window), defaultFont_(defaultFont), ops_(ops) {}

void RecordingPainter::fill(const Rect& area, Colour colour) {
  ops_.push_back(PaintOp{window_, PaintOp::Kind::Fill, area, colour, {}, {}});
}

void RecordingPainter::drawCentredLine(const Rect& box, std::string_view text,
                                       const std::optional<LogFont>& font, Colour colour) {
  // The fallback font is resolved here, so the record shows the font used.
  ops_.push_back(PaintOp{window_, PaintOp::Kind::Text, box, colour, std::string(text),
                         font.value_or(defaultFont_)});
}

void RecordingPainter::drawPicture(const Picture& picture, const Rect& destination) {
  // The cast is unchecked, so the picture must be a HeadlessPicture.
  ops_.push_back(PaintOp{window_,
                         PaintOp::Kind::Picture,
                         destination,
                         0,
                         static_cast<const HeadlessPicture&>(picture).name(),
                         {}});
}

void RecordingPainter::tilePicture(const Picture& picture, const Rect& area) {
  ops_.push_back(PaintOp{window_,
                         PaintOp::Kind::PictureTiles,
                         area,
                         0,
                         static_cast<const HeadlessPicture&>(picture).name(),
                         {}});
}

Size RecordingPainter::measureText(std::string_view text, const std::optional<LogFont>& font) {
  // The sign of the height is dropped: four bytes at height -16 measure 24 by 16, and at height 0
  // they measure 24 by 12.
  const int height = std::abs(font.value_or(defaultFont_).height);
  return Size{static_cast<int>(text.size()) * kTextWidthPerByte,
              height != 0 ? height : kDefaultTextHeight};
}

}  // namespace platform::headless
