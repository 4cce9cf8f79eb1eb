#include "platform/gtk/window_icon.h"

#include <vector>

namespace platform::gtk {

void setIconsFromPicture(GtkWindow* window, const PixbufPicture& picture) {
  std::vector<GObjectPtr<GdkPixbuf>> images;
  GList* list = nullptr;
  for (const int size : {32, 16}) {
    images.emplace_back(gdk_pixbuf_scale_simple(picture.pixbuf(), size, size, GDK_INTERP_BILINEAR));
    if (images.back()) list = g_list_append(list, images.back().get());
  }
  gtk_window_set_icon_list(window, list);
  g_list_free(list);
}

}  // namespace platform::gtk
