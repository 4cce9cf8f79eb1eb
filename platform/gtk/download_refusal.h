#pragma once

#include <webkit2/webkit2.h>

#include "platform/gtk/glib_ptr.h"

namespace platform::gtk {

// Refuses every download that a page of the context starts (a navigation to a file the engine
// does not show, a link with a download name, a new window's download): each is cancelled
// before it has a destination, so nothing is written and nothing can be opened or run
// afterwards. A navigation that turned into a download ends as an interrupted one.
void refuseDownloads(WebKitWebContext* context, SignalConnections& connections);

}  // namespace platform::gtk
