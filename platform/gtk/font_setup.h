#pragma once

#include <pango/pango.h>

#include <memory>
#include <optional>

#include "platform/log_font.h"

namespace platform::gtk {

struct PangoFontDescriptionFree {
  void operator()(PangoFontDescription* description) const {
    pango_font_description_free(description);
  }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, PangoFontDescriptionFree>;

// The program's own font rules: "宋体" and "SimSun" in Simplified Chinese serif forms, and a
// Simplified Chinese sans face first for sans-serif text. Call before any font is opened.
void loadFontRules();

// The face and pixel size of the default GUI font.
LogFont defaultGuiLogFont();

// A Pango description of the font; none or an unusable record gives the default GUI font.
FontDescriptionPtr fontDescriptionOf(const std::optional<LogFont>& font);

// The language in which our own texts are shaped, so that CJK comes out in Chinese forms.
PangoLanguage* textLanguage();

}  // namespace platform::gtk
