#pragma once

#include <gdk/gdk.h>

#include "platform/colour.h"
#include "platform/gtk/glib_ptr.h"

namespace platform::gtk {

// The program's icon: a green leaf on the button face, drawn at any square size.
GObjectPtr<GdkPixbuf> drawLeafIcon(int size, Colour buttonFace);

// The pointing hand, 32 by 32 in black and white, with its hot spot at the fingertip.
constexpr int kHandCursorSize = 32;
constexpr int kHandHotSpotX = 6;
constexpr int kHandHotSpotY = 1;
CairoSurfacePtr drawHandCursor();

}  // namespace platform::gtk
