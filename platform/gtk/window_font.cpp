/*
 * Converts a LogFont to a Pango description, writes that as a CSS rule and loads the rule into a
 * provider on the widget's own style context.
 */
#include "platform/gtk/window_font.h"

#include <string>

#include "platform/gtk/font_setup.h"
#include "platform/gtk/glib_ptr.h"

namespace platform::gtk {

namespace {

constexpr char kProviderKey[] = "zelvara-window-font";

std::string cssOf(const PangoFontDescription* description) {
  GCharPtr family(g_strescape(pango_font_description_get_family(description), nullptr));
  // A size of 12288 Pango units gives "12px", as PANGO_SCALE is 1024 and the integer division
  // drops any fraction. The weight goes in as Pango's number, 700 for bold. Styles other than
  // italic, oblique included, are written as normal.
  return "* { font-family: \"" + std::string(family.get()) + "\"; font-size: " +
         std::to_string(pango_font_description_get_size(description) / PANGO_SCALE) +
         "px; font-weight: " + std::to_string(pango_font_description_get_weight(description)) +
         "; font-style: " +
         (pango_font_description_get_style(description) == PANGO_STYLE_ITALIC ? "italic"
                                                                              : "normal") +
         "; }";
}

}  // namespace

void setWidgetFont(GtkWidget* widget, const LogFont& font) {
  // One provider per widget, kept on it, so that a second call replaces the first font.
  auto* provider = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(widget), kProviderKey));
  if (!provider) {
    provider = gtk_css_provider_new();
    // The widget's data takes over the creating reference and drops it with the widget; the style
    // context holds a reference of its own.
    g_object_set_data_full(G_OBJECT(widget), kProviderKey, provider, g_object_unref);
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                   GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  const FontDescriptionPtr description = fontDescriptionOf(font);
  // Loading discards the provider's earlier rules; -1 says that the text ends at its null
  // character.
  gtk_css_provider_load_from_data(provider, cssOf(description.get()).c_str(), -1, nullptr);
}

}  // namespace platform::gtk
