#pragma once

#include <gtk/gtk.h>

namespace platform::gtk {

// A container with a GDK window of its own, placing children at fixed positions. Unlike a
// plain GtkFixed it asks for no more room than its size request, so children that stick out
// of it (units at negative or oversized positions) are clipped instead of growing it.
GtkWidget* newSurfaceWidget();

}  // namespace platform::gtk
