#include "platform/gtk/cairo_painter.h"

#include <gdk/gdk.h>
#include <pango/pangocairo.h>

#include "platform/gtk/font_setup.h"
#include "platform/gtk/gbk_text.h"
#include "platform/gtk/glib_ptr.h"
#include "platform/gtk/pixbuf_picture.h"

namespace platform::gtk {

namespace {

// One line of text as Pango lays it out: no wrapping, no mnemonic underscores.
GObjectPtr<PangoLayout> layoutLine(cairo_t* cr, std::string_view gbk,
                                   const std::optional<LogFont>& font) {
  GObjectPtr<PangoLayout> layout(pango_cairo_create_layout(cr));
  const std::string text = utf8FromGbk(gbk);
  pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  FontDescriptionPtr description = fontDescriptionOf(font);
  pango_layout_set_font_description(layout.get(), description.get());
  PangoAttrListPtr attributes(pango_attr_list_new());
  pango_attr_list_insert(attributes.get(), pango_attr_language_new(textLanguage()));
  if (font && font->underline) {
    pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  }
  if (font && font->strikeOut) {
    pango_attr_list_insert(attributes.get(), pango_attr_strikethrough_new(TRUE));
  }
  pango_layout_set_attributes(layout.get(), attributes.get());
  return layout;
}

}  // namespace

void setSourceColour(cairo_t* cr, Colour colour) {
  cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                       ((colour >> 16) & 0xFF) / 255.0);
}

void CairoPainter::fill(const Rect& area, Colour colour) {
  if (area.empty()) return;
  cairo_save(cr_);
  setSourceColour(cr_, colour);
  cairo_rectangle(cr_, area.x, area.y, area.width, area.height);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void CairoPainter::drawCentredLine(const Rect& box, std::string_view text,
                                   const std::optional<LogFont>& font, Colour colour) {
  GObjectPtr<PangoLayout> layout = layoutLine(cr_, text, font);
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout.get(), &width, &height);
  cairo_save(cr_);
  setSourceColour(cr_, colour);
  // Centred on whole pixels.
  const int left = box.x + (box.width - width) / 2;
  const int top = box.y + (box.height - height) / 2;
  cairo_move_to(cr_, left, top);
  pango_cairo_show_layout(cr_, layout.get());
  cairo_restore(cr_);
}

Size CairoPainter::measureText(std::string_view text, const std::optional<LogFont>& font) {
  GObjectPtr<PangoLayout> layout = layoutLine(cr_, text, font);
  Size size;
  pango_layout_get_pixel_size(layout.get(), &size.width, &size.height);
  return size;
}

void CairoPainter::drawPicture(const Picture& picture, const Rect& destination) {
  const auto* pixbuf = dynamic_cast<const PixbufPicture*>(&picture);
  const Size size = picture.size();
  if (!pixbuf || destination.width <= 0 || destination.height <= 0) return;
  cairo_save(cr_);
  cairo_rectangle(cr_, destination.x, destination.y, destination.width, destination.height);
  cairo_clip(cr_);
  cairo_translate(cr_, destination.x, destination.y);
  cairo_scale(cr_, static_cast<double>(destination.width) / size.width,
              static_cast<double>(destination.height) / size.height);
  gdk_cairo_set_source_pixbuf(cr_, pixbuf->pixbuf(), 0, 0);
  // Scaled edges would otherwise blend with the transparent outside.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void CairoPainter::tilePicture(const Picture& picture, const Rect& area) {
  const auto* pixbuf = dynamic_cast<const PixbufPicture*>(&picture);
  if (!pixbuf) return;
  cairo_save(cr_);
  gdk_cairo_set_source_pixbuf(cr_, pixbuf->pixbuf(), 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_REPEAT);
  cairo_rectangle(cr_, area.x, area.y, area.width, area.height);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

}  // namespace platform::gtk
