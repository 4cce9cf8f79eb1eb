/*
 * Checks which installed family Pango really picks for the Song Ti names and the default GUI font.
 * The helper loads a font and reads the family back from it, since the requested description would
 * only echo the name asked for.
 */
#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include "platform/gtk/font_setup.h"

namespace platform::gtk::testing {
namespace {

std::string familyResolvedFor(const char* family) {
  PangoFontMap* fonts = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(fonts);
  pango_context_set_language(context, textLanguage());
  PangoFontDescription* wanted = pango_font_description_from_string(family);
  pango_font_description_set_absolute_size(wanted, 12 * PANGO_SCALE);
  PangoFont* font = pango_font_map_load_font(fonts, context, wanted);
  PangoFontDescription* got = pango_font_describe(font);
  // Copied into a std::string because the family name belongs to the description freed next.
  std::string name = pango_font_description_get_family(got);
  pango_font_description_free(got);
  g_object_unref(font);
  pango_font_description_free(wanted);
  g_object_unref(context);
  return name;
}

TEST(GtkFonts, SongTiAndTheGuiFontResolveToSimplifiedChineseFaces) {
  EXPECT_EQ(familyResolvedFor("宋体"), "Noto Serif CJK SC");
  EXPECT_EQ(familyResolvedFor("SimSun"), "Noto Serif CJK SC");
  EXPECT_EQ(familyResolvedFor(defaultGuiLogFont().faceName.data()), "Noto Sans CJK SC");
}

}  // namespace
}  // namespace platform::gtk::testing
