#include <algorithm>

#include "tests/reader/road/reader_road.h"
#include "tests/reader/road/startup_sequences.h"

namespace reader::road {

namespace {

using platform::contract::join;
using platform::contract::Sequence;

Sequence expected(const std::vector<std::string>& lines) {
  Sequence sequence;
  for (const std::string& line : lines) sequence.push_back({line});
  return sequence;
}

// The recorder sees the calls that reach a web control's window, not the messages it gets:
// those windows' final destroys are not in its lines.
Sequence finalDestroysOfTheProgramsOwnWindows() {
  std::vector<std::string> controls;
  for (const std::string& line : kCreationSteps) {
    if (line.ends_with(" id 59648")) {
      controls.push_back("final-destroy " + line.substr(7, line.find(' ', 7) - 7));
    }
  }
  Sequence kept;
  for (const std::string& line : kFinalDestroys) {
    if (std::find(controls.begin(), controls.end(), line) == controls.end()) kept.push_back({line});
  }
  return kept;
}

// Show: activation, the focus to the window, then on to 超文本浏览框1 and its control, as the
// creation sequence passes it; then the stored page, the last tab, takes it.
const Sequence kShowAndStoredPage = {
    {"show #1 show"},
    {"event 0x06010000 10"},
    {"activate #1"},
    {"set-focus #1"},
    {"focus #1"},
    {"event 0x06010000 -7"},
    {"set-focus #4"},
    {"focus-lost #1"},
    {"event 0x06010000 -8"},
    {"focus #4"},
    {"set-focus #5"},
    {"focus-lost #4"},
    {"event 0x06010000 8"},
    {"event 0x06010000 5"},
    {"show #4 hide"},
    {"show #43 noactivate"},
    {"set-focus #43"},
    {"focus #43"},
    {"set-focus #44"},
    {"focus-lost #43"},
};

// Where a real display maps the window under the resting pointer, the entry reaches the window
// as a move (mouse move, -6) once the show is done; a move over a unit is the unit's.
const Sequence kWaitingOnTheStoredPage = {
    platform::contract::optional("event 0x06010000 -6"),
    platform::contract::optional("event 0x06010000 -6"),
    {"state: focus #44 in #43, active #1, capture #0"},
    {"state: shown in #3: #43"},
};

// The entry's move may be fetched from the display after the key was put into the queue.
const Sequence kMoveBeforeTheKey = {platform::contract::optional("event 0x06010000 -6")};

}  // namespace

const std::vector<RoadStretch>& readerRoad() {
  static const std::vector<RoadStretch> road = {
      {"creation steps",
       "",
       {"create", "set-parent", "place-", "show #", "web #23 offline"},
       {},
       expected(kCreationSteps)},
      {"creation event to the stored page",
       "event 0x06010000 0 *",
       {"event 0x06010000 ", "web #", "show #", "focus", "activate", "set-focus", "state:"},
       {},
       join({expected(kCreationEventAndNavigations), kShowAndStoredPage, kWaitingOnTheStoredPage})},
      {"close road",
       "user: Esc",
       {"user", "close-request", "event 0x06010000 ", "deactivate", "find-window", "shell",
        "final-destroy", "quit", "exit"},
       {"destroy #1"},
       join({{{"user: Esc"}},
             kMoveBeforeTheKey,
             expected(kCloseToHomePage),
             finalDestroysOfTheProgramsOwnWindows(),
             {{"quit 0"}, {"exit 0"}}})},
  };
  return road;
}

}  // namespace reader::road
