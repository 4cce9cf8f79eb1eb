#include "platform/headless/recording_painter.h"

#include <cstdlib>

namespace platform::headless {

RecordingPainter::RecordingPainter(WindowHandle window, const LogFont& defaultFont,
                                   std::vector<PaintOp>& ops)
    : window_(window), defaultFont_(defaultFont), ops_(ops) {}

void RecordingPainter::fill(const Rect& area, Colour colour) {
  ops_.push_back(PaintOp{window_, PaintOp::Kind::Fill, area, colour, {}, {}});
}

void RecordingPainter::drawCentredLine(const Rect& box, std::string_view text,
                                       const std::optional<LogFont>& font, Colour colour) {
  ops_.push_back(PaintOp{window_, PaintOp::Kind::Text, box, colour, std::string(text),
                         font.value_or(defaultFont_)});
}

Size RecordingPainter::measureText(std::string_view text, const std::optional<LogFont>& font) {
  const int height = std::abs(font.value_or(defaultFont_).height);
  return Size{static_cast<int>(text.size()) * kTextWidthPerByte,
              height != 0 ? height : kDefaultTextHeight};
}

}  // namespace platform::headless
