#pragma once

#include <gtk/gtk.h>

namespace platform::gtk {

// Gives a web view an input method context of ours over the desktop's GTK input method, so
// that the window can offer a key to the method before the runtime sees the key.
void useKeyOfferingInputMethod(GtkWidget* webView);

// Offers a key to the input method of the focused web view, if it has ours and an editable
// element holds the focus; true when the method takes the key for its composition (starting,
// editing, choosing or cancelling one). What the method did reaches the view when the view gets
// the same key, as if the view had offered it itself, or else with the next key offered.
bool inputMethodTakesKey(GtkWidget* focus, GdkEventKey* event);

}  // namespace platform::gtk
