#pragma once

#include <gtk/gtk.h>

#include "platform/gtk/pixbuf_picture.h"

namespace platform::gtk {

// The window's large and small icons, 32 and 16 pixels square, scaled from the picture.
void setIconsFromPicture(GtkWindow* window, const PixbufPicture& picture);

}  // namespace platform::gtk
