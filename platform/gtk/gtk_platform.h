#pragma once

#include <memory>

#include "platform/platform.h"

namespace platform::gtk {

// The system on GTK 3, WebKitGTK and GIO, for the process's one GUI thread.
class GtkPlatform {
 public:
  virtual ~GtkPlatform() = default;
  virtual Platform platform() = 0;
};

// Initialises GTK with the command line (taking out GTK's own options) and the program's
// font rules. When no display can be opened, every window is refused and error boxes go to
// standard error.
std::unique_ptr<GtkPlatform> openGtkPlatform(int& argc, char**& argv);

}  // namespace platform::gtk
