#pragma once

#include <string>
#include <vector>

#include "platform/painter.h"
#include "platform/window_handle.h"

namespace platform::headless {

struct PaintOp {
  enum class Kind { Fill, Text, Picture, PictureTiles };

  WindowHandle window;
  Kind kind = Kind::Fill;
  Rect rect;  // the filled area, the box the text is centred in, or where the picture goes
  Colour colour = 0;
  std::string text;  // Text; for a picture its name
  LogFont font;      // Text only: the font used, the default GUI font when none was given

  friend bool operator==(const PaintOp&, const PaintOp&) = default;
};

// Text extents are fixed so that layouts computed from them are exact in tests.
constexpr int kTextWidthPerByte = 6;
constexpr int kDefaultTextHeight = 12;

// Records what one paint of one window draws, in that window's client coordinates.
class RecordingPainter : public Painter {
 public:
  RecordingPainter(WindowHandle window, const LogFont& defaultFont, std::vector<PaintOp>& ops);

  void fill(const Rect& area, Colour colour) override;
  void drawCentredLine(const Rect& box, std::string_view text, const std::optional<LogFont>& font,
                       Colour colour) override;
  void drawPicture(const Picture& picture, const Rect& destination) override;
  void tilePicture(const Picture& picture, const Rect& area) override;
  Size measureText(std::string_view text, const std::optional<LogFont>& font) override;

 private:
  WindowHandle window_;
  LogFont defaultFont_;
  std::vector<PaintOp>& ops_;
};

}  // namespace platform::headless
