#pragma once

#include <string>
#include <vector>

#include "platform/window_system.h"

namespace platform::headless {

// One run's record of what the headless system delivered and did, shared with the tests of the
// layers above, which add their own lines, so that a whole road reads as one list.
//
// Lines the headless platform writes (#N is a window handle's value, #0 none; free texts are
// written in brackets, so that an empty text stays visible):
//   calls:     create #N [parent #P id I] | create refused [parent #P id I]
//              show #N hide|noactivate|show|minimized|maximized
//              set-parent #N #P | place-top #N | place-below #N #S
//              set-rect #N x,y wxh | set-text #N [t] | set-styles #N 0xS 0xE
//              set-cursor #N name | set-icons #N large small | enable #N 0|1
//              invalidate #N | capture #N | release-capture #N | capture-dropped #N
//              quit C | error-box [caption] [text]
//   messages:  showing #N | hiding #N | activate #N | deactivate #N | focus #N | focus-lost #N
//              moved #N x,y | resized #N wxh | paint #N | close-request #N
//              query-end-session #N | end-session refused #N | destroy #N | final-destroy #N
//   input:     key-down #N 0xVK [ctrl] [shift] [alt] | key-up ... | char #N 0xCP
//              button-down #N left|right|middle x,y [mods] | button-up ... | double-click ...
//              mouse-move #N x,y [mods] | wheel #N delta x,y [mods]
//              consumed <input line>  (the input filter took it)
//              dropped <kind>  (no window to receive it)
//   loop:      idle MS | loop stalled
//   shell:     shell open #O [verb] [target] show S -> R | registry [key] -> [value]|none
//              run [command line] show S -> R | find-window [title] -> #N
//   web:       web #N offline 0|1 | web #N silent 0|1 | web #N zoom L | web #N navigate [a]
//              web refused parent #P id I | web #N <notification> [args]
// A window as the lines name it.
inline std::string traceName(WindowHandle window) {
  return "#" + std::to_string(window.value);
}

inline const char* traceName(ShowCommand command) {
  switch (command) {
    case ShowCommand::Hide:
      return "hide";
    case ShowCommand::ShowNoActivate:
      return "noactivate";
    case ShowCommand::Show:
      return "show";
    case ShowCommand::ShowMinimized:
      return "minimized";
    case ShowCommand::ShowMaximized:
      return "maximized";
  }
  return "?";
}

class Trace {
 public:
  void add(std::string line) { lines_.push_back(std::move(line)); }
  void clear() { lines_.clear(); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace platform::headless
