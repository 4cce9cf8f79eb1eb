#pragma once

#include <gtk/gtk.h>

#include "platform/log_font.h"

namespace platform::gtk {

// The font GTK draws the widget's own texts in, as a style of its own: CSS font properties
// are inherited, so its children without a font of their own take it too.
void setWidgetFont(GtkWidget* widget, const LogFont& font);

}  // namespace platform::gtk
