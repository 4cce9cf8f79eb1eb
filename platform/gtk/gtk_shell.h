#pragma once

#include "platform/gtk/gtk_window_system.h"
#include "platform/shell.h"

namespace platform::gtk {

// The desktop's shell through GIO: default applications for addresses and files, the
// default text/html application in place of the ".htm" registry keys, and direct process
// start. Other programs' windows are not visible to GTK, so the title search covers ours.
class GtkShell final : public Shell {
 public:
  explicit GtkShell(GtkWindowSystem& windows) : windows_(windows) {}

  int open(WindowHandle owner, std::string_view gbkVerb, std::string_view gbkTarget,
           ShowState show) override;
  std::optional<std::string> readClassesRootValue(std::string_view gbkKey) override;
  int runCommandLine(std::string_view gbkCommandLine, ShowState show) override;
  WindowHandle findTopLevelByTitle(std::string_view gbkTitle) override;

 private:
  GtkWindowSystem& windows_;
};

}  // namespace platform::gtk
