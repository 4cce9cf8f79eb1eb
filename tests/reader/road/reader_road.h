#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "tests/platform/contract/window_contract.h"

namespace reader::road {

// What differs between the platforms the reader's road runs on.
class RoadDisplay {
 public:
  virtual ~RoadDisplay() = default;
  // The platform's own parts; the road puts its recorders and its shell over them.
  virtual platform::WindowSystem& windows() = 0;
  virtual platform::WebControlFactory& webControls() = 0;
  virtual platform::PictureDecoder& pictures() = 0;
  virtual platform::SoundPlayer& sounds() = 0;
  // Runs the action once, from inside the program's message loop, when the shown window has
  // settled and the program waits for the user.
  virtual void whenWaiting(std::function<void()> action) = 0;
  // The user presses and releases Esc while the window has the keyboard.
  virtual void pressEscape() = 0;
  // "x11", "wayland" or "headless", for the report.
  virtual std::string_view kind() const = 0;
};

// One stretch of the road: the recorded lines that start with one of the prefixes or equal one
// of the exact lines, from the line the stretch starts at (none: the first) to the line the next
// one starts at, against the expected messages.
struct RoadStretch {
  const char* name;
  std::string_view startsAt;
  std::vector<std::string_view> prefixes;
  std::vector<std::string_view> exact;
  platform::contract::Sequence expected;
};

const std::vector<RoadStretch>& readerRoad();

// Runs the reader from its start to its exit on the display; empty when every stretch of the
// road went as expected, otherwise each stretch that did not, expected and actual side by side.
std::string runReaderRoad(RoadDisplay& display);

}  // namespace reader::road
