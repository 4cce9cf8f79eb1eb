#pragma once

#include <pango/pango.h>

#include <optional>

#include "platform/gtk/glib_ptr.h"
#include "platform/log_font.h"

namespace platform::gtk {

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
