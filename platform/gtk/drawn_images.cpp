#include "platform/gtk/drawn_images.h"

#include <cmath>

#include "platform/gtk/cairo_painter.h"

namespace platform::gtk {

namespace {

// The leaf in a 32-unit square: two arcs meeting at the tip and the stalk, and a midrib.
void traceLeaf(cairo_t* cr) {
  cairo_move_to(cr, 6, 27);
  cairo_curve_to(cr, 4, 14, 14, 4, 28, 4);
  cairo_curve_to(cr, 28, 18, 20, 28, 6, 27);
  cairo_close_path(cr);
}

}  // namespace

GObjectPtr<GdkPixbuf> drawLeafIcon(int size, Colour buttonFace) {
  CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  CairoPtr cr(cairo_create(surface.get()));
  setSourceColour(cr.get(), buttonFace);
  cairo_paint(cr.get());
  cairo_scale(cr.get(), size / 32.0, size / 32.0);
  traceLeaf(cr.get());
  cairo_set_source_rgb(cr.get(), 0.30, 0.66, 0.20);
  cairo_fill_preserve(cr.get());
  cairo_set_source_rgb(cr.get(), 0.13, 0.38, 0.09);
  cairo_set_line_width(cr.get(), 1.5);
  cairo_stroke(cr.get());
  cairo_move_to(cr.get(), 3, 30);
  cairo_curve_to(cr.get(), 10, 22, 17, 14, 26, 6);
  cairo_stroke(cr.get());
  cairo_surface_flush(surface.get());
  return GObjectPtr<GdkPixbuf>(gdk_pixbuf_get_from_surface(surface.get(), 0, 0, size, size));
}

CairoSurfacePtr drawHandCursor() {
  CairoSurfacePtr surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kHandCursorSize, kHandCursorSize));
  CairoPtr cr(cairo_create(surface.get()));
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
  // Index finger up from the palm, its tip at the hot spot, three folded fingers and a thumb.
  cairo_move_to(cr.get(), 5, 3);
  cairo_arc(cr.get(), 6.5, 3, 1.5, M_PI, 0);
  cairo_line_to(cr.get(), 8, 12);
  cairo_line_to(cr.get(), 10, 11);
  cairo_line_to(cr.get(), 12, 12);
  cairo_line_to(cr.get(), 14, 12);
  cairo_line_to(cr.get(), 16, 13);
  cairo_line_to(cr.get(), 18, 14);
  cairo_line_to(cr.get(), 18, 21);
  cairo_line_to(cr.get(), 16, 25);
  cairo_line_to(cr.get(), 8, 25);
  cairo_line_to(cr.get(), 2, 18);
  cairo_line_to(cr.get(), 2, 15);
  cairo_line_to(cr.get(), 5, 16);
  cairo_close_path(cr.get());
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_fill_preserve(cr.get());
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_set_line_width(cr.get(), 1);
  cairo_stroke(cr.get());
  for (int x : {10, 12, 14}) {
    cairo_move_to(cr.get(), x + 0.5, 12);
    cairo_line_to(cr.get(), x + 0.5, 17);
  }
  cairo_stroke(cr.get());
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace platform::gtk
