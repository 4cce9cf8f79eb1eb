#include "platform/gtk/font_setup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gtk/gbk_text.h"

namespace platform::gtk {

namespace {

constexpr const char* kFontRules = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family"><string>宋体</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Noto Serif CJK SC</string></edit>
  </match>
  <match target="pattern">
    <test name="family" ignore-blanks="true"><string>SimSun</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Noto Serif CJK SC</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>sans-serif</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Noto Sans CJK SC</string></edit>
  </match>
</fontconfig>
)";

// The face that the sans-serif rule above resolves, at the classic 9-point size.
constexpr const char* kGuiFace = "sans-serif";
constexpr int kGuiFontPixels = 12;
constexpr int kNormalWeight = 400;
// Stored records may hold any height; beyond this Pango gains nothing but memory.
constexpr long long kLargestFontPixels = 2048;

}  // namespace

void loadFontRules() {
  FcConfig* config = FcConfigGetCurrent();
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontRules), FcTrue);
  FcConfigBuildFonts(config);
}

LogFont defaultGuiLogFont() {
  LogFont font;
  font.height = -kGuiFontPixels;
  font.weight = kNormalWeight;
  font.charSet = 134;  // the GB2312 character set
  std::strncpy(font.faceName.data(), kGuiFace, font.faceName.size() - 1);
  return font;
}

FontDescriptionPtr fontDescriptionOf(const std::optional<LogFont>& font) {
  const LogFont record = font.value_or(defaultGuiLogFont());
  FontDescriptionPtr description(pango_font_description_new());
  const char* faceEnd = std::find(record.faceName.begin(), record.faceName.end(), '\0');
  std::string face = utf8FromGbk(std::string_view(
      record.faceName.data(), static_cast<std::size_t>(faceEnd - record.faceName.data())));
  pango_font_description_set_family(description.get(), face.empty() ? kGuiFace : face.c_str());
  const long long height = std::llabs(static_cast<long long>(record.height));
  const long long pixels = height == 0 ? kGuiFontPixels : std::min(height, kLargestFontPixels);
  pango_font_description_set_absolute_size(description.get(),
                                           static_cast<double>(pixels * PANGO_SCALE));
  const int weight = record.weight == 0 ? kNormalWeight : std::clamp(record.weight, 100, 1000);
  pango_font_description_set_weight(description.get(), static_cast<PangoWeight>(weight));
  pango_font_description_set_style(description.get(),
                                   record.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return description;
}

PangoLanguage* textLanguage() {
  return pango_language_from_string("zh-cn");
}

}  // namespace platform::gtk
