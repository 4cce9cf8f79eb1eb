#pragma once

#include <functional>
#include <string_view>

// What a test above the platform asks of the real display, without seeing GTK.
namespace platform::gtk::testing {

// Runs the action once from the main loop: after ready() holds, polled, and the display has had
// time to settle (the window manager's activation and the map come back within it).
void runWhenSettled(std::function<bool()> ready, std::function<void()> action);

// Puts an Esc press and release into GTK's queue for the active top-level window, as the
// display sends them.
void putEscapeIntoActiveWindow();

// "wayland" or "x11".
std::string_view displayKind();

}  // namespace platform::gtk::testing
