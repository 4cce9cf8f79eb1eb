#pragma once

namespace platform {

// What a top-level window asks of the window manager beyond its styles.
struct TopLevelHints {
  bool movable = true;        // off: the window manager offers no way to move it
  bool taskBarButton = true;  // off: no entry of its own in the task bar or the pager
  friend bool operator==(const TopLevelHints&, const TopLevelHints&) = default;
};

}  // namespace platform
