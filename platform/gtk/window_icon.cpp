/*
 * Scales the picture to each icon size and sets the results as one list, leaving out a size that
 * could not be scaled.
 */
#include "platform/gtk/window_icon.h"

#include <vector>

namespace platform::gtk {

void setIconsFromPicture(GtkWindow* window, const PixbufPicture& picture) {
  std::vector<GObjectPtr<GdkPixbuf>> images;
  GListPtr list;
  for (const int size : {32, 16}) {
    images.emplace_back(gdk_pixbuf_scale_simple(picture.pixbuf(), size, size, GDK_INTERP_BILINEAR));
    // The list only points at the pixbufs; images holds the references to them.
    if (images.back()) list.reset(g_list_append(list.release(), images.back().get()));
  }
  gtk_window_set_icon_list(window, list.get());
}

}  // namespace platform::gtk
