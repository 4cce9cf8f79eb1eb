#pragma once

#include <gtk/gtk.h>

#include "platform/top_level_hints.h"
#include "platform/window_style.h"

namespace platform::gtk {

// What the window manager is told beyond the frame: topmost as keep-above, no task-bar button
// as skipping the task bar and the pager. GTK keeps them for a window not yet mapped.
void applyWindowManagerHints(GtkWindow* window, const WindowStyles& styles,
                             const TopLevelHints& hints);

// The window manager functions of the frame, less Move for a window that cannot be moved.
int allowedFunctions(int frameFunctions, const TopLevelHints& hints);

// Starts the window manager's move of the window under the pointer, as a press on the title
// bar does, from the button press being handled.
void beginMoveByPointer(GtkWindow* window);

}  // namespace platform::gtk
