/*
 * Sets a font on a top-level window and reads back what GTK's style then gives that window and a
 * child widget. The test does this for a named font and then for the default GUI font, so the
 * second setFont has to replace the first. Both answers are compared as text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/gtk/font_setup.h"
#include "platform/gtk/gtk_window_system.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

// The font GTK's style gives the widget's texts, as "family, pixels, weight".
std::string styleFontOf(GtkWidget* widget) {
  GtkStyleContext* context = gtk_widget_get_style_context(widget);
  PangoFontDescription* description = nullptr;
  // The style hands over a copy of the description, which the caller has to free.
  gtk_style_context_get(context, gtk_style_context_get_state(context), "font", &description,
                        nullptr);
  if (!description) return {};
  // The family string belongs to the description, so the text has to be built before the free
  // below.
  const char* family = pango_font_description_get_family(description);
  const double size = pango_font_description_get_size(description) / double{PANGO_SCALE};
  std::string text = std::string(family ? family : "") + ", " + std::to_string(std::lround(size)) +
                     ", " + std::to_string(pango_font_description_get_weight(description));
  pango_font_description_free(description);
  return text;
}

LogFont logFont(const char* face, int height, int weight) {
  LogFont font;
  font.height = height;
  font.weight = weight;
  std::strncpy(font.faceName.data(), face, font.faceName.size() - 1);
  return font;
}

TEST(GtkWindowFont, TheWindowAndItsChildrenTakeTheFontLastSet) {
  GtkWindowSystem windows;
  RecordingClient client;
  const WindowHandle window =
      windows.createWindow(topLevelSpec("Font", {100, 100, 300, 200}, client));
  const WindowHandle child = windows.createWindow(childSpec(window, {0, 0, 50, 50}, client));
  GtkWidget* topLevel = GTK_WIDGET(windows.gtkWindowOf(window));
  GtkWidget* inside = windows.clientWidgetOf(child);
  // Taken before a font is set; the last check needs it to show that setFont changed the style.
  const std::string before = styleFontOf(inside);

  windows.setFont(window, logFont("DejaVu Serif", -20, 700));
  // GTK's style answers in points: 20 pixels are 15 points at 96 dots per inch.
  EXPECT_EQ(styleFontOf(topLevel), "DejaVu Serif, 15, 700");
  EXPECT_EQ(styleFontOf(inside), "DejaVu Serif, 15, 700");

  const LogFont gui = windows.defaultGuiFont();
  windows.setFont(window, gui);
  const FontDescriptionPtr expected = fontDescriptionOf(gui);
  // This description counts in pixels and the style in points, so the size is scaled by 72/96 =
  // 0.75 before it is rounded, just as styleFontOf rounds.
  const std::string guiText =
      std::string(pango_font_description_get_family(expected.get())) + ", " +
      std::to_string(std::lround(pango_font_description_get_size(expected.get()) /
                                 double{PANGO_SCALE} * 0.75)) +
      ", " + std::to_string(pango_font_description_get_weight(expected.get()));
  EXPECT_EQ(styleFontOf(inside), guiText);
  EXPECT_NE(styleFontOf(inside), before);
  windows.destroyWindow(window);
}

}  // namespace
}  // namespace platform::gtk::testing
