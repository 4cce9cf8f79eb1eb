/*
 * Derives a GtkFixed subclass whose class setup answers both size queries with zero and whose
 * instances have a GDK window of their own.
 */
#include "platform/gtk/surface_widget.h"

namespace {

struct ZelvaraSurface {
  GtkFixed parent;
};
struct ZelvaraSurfaceClass {
  GtkFixedClass parentClass;
};

G_DEFINE_TYPE(ZelvaraSurface, zelvara_surface, GTK_TYPE_FIXED)

void askForNothing(GtkWidget*, gint* minimum, gint* natural) {
  *minimum = *natural = 0;
}

void zelvara_surface_class_init(ZelvaraSurfaceClass* surfaceClass) {
  GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(surfaceClass);
  widgetClass->get_preferred_width = askForNothing;
  widgetClass->get_preferred_height = askForNothing;
}

void zelvara_surface_init(ZelvaraSurface* surface) {
  // GtkFixed creates its own window on realizing only when this is set; that window's edges clip
  // the children.
  gtk_widget_set_has_window(GTK_WIDGET(surface), TRUE);
}

}  // namespace

namespace platform::gtk {

GtkWidget* newSurfaceWidget() {
  return GTK_WIDGET(g_object_new(zelvara_surface_get_type(), nullptr));
}

}  // namespace platform::gtk
