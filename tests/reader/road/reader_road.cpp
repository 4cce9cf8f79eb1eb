#include "tests/reader/road/reader_road.h"

#include <algorithm>
#include <optional>

#include "reader/program.h"
#include "reader/program_entry.h"
#include "runtime/core/runtime.h"
#include "runtime/core/runtime_api.h"
#include "tests/platform/contract/recording_window_system.h"
#include "tests/support/hex_text.h"

namespace reader::road {

namespace {

using platform::WindowHandle;

// Gives a window as the recorded lines write it, "#44" for the value 44.
std::string name(WindowHandle window) {
  return "#" + std::to_string(window.value);
}

// The desktop's shell as the headless platform answers it, on every display: the road is the
// window's, and the real handler's part is the end-to-end tests'.
class RecordingShell final : public platform::Shell {
 public:
  // Keeps a reference only, so the list must outlive the shell.
  explicit RecordingShell(std::vector<std::string>& lines) : lines_(lines) {}
  int open(WindowHandle owner, std::string_view verb, std::string_view target,
           platform::ShowState show) override {
    lines_.push_back("shell open " + name(owner) + " [" + std::string(verb) + "] [" +
                     std::string(target) + "] show " + std::to_string(static_cast<int>(show)) +
                     " -> 42");
    return 42;
  }
  std::optional<std::string> readClassesRootValue(std::string_view key) override {
    lines_.push_back("registry [" + std::string(key) + "] -> none");
    return std::nullopt;
  }
  int runCommandLine(std::string_view commandLine, platform::ShowState show) override {
    lines_.push_back("run [" + std::string(commandLine) + "] show " +
                     std::to_string(static_cast<int>(show)) + " -> 42");
    return 42;
  }
  WindowHandle findTopLevelByTitle(std::string_view title) override {
    lines_.push_back("find-window [" + std::string(title) + "] -> #0");
    // The empty handle means that no such window was found, which the line writes as #0.
    return {};
  }

 private:
  std::vector<std::string>& lines_;
};

// Where the focus, the activation and the capture are, and which boxes the page area shows.
void noteState(const platform::WindowSystem& windows, std::vector<std::string>& lines) {
  // Climbs from the focused control to its box and on to the page area: on the stored page from
  // #44 to #43 to #3. It therefore describes the page only while the focus is in a box's control.
  const WindowHandle focus = windows.focus();
  const WindowHandle box = windows.parentOf(focus);
  lines.push_back("state: focus " + name(focus) + " in " + name(box) + ", active " +
                  name(windows.activeWindow()) + ", capture " + name(windows.capture()));
  const WindowHandle pageArea = windows.parentOf(box);
  std::string shown = "state: shown in " + name(pageArea) + ":";
  for (const WindowHandle child : windows.childrenOf(pageArea)) {
    if (windows.isVisible(child)) shown += " " + name(child);
  }
  lines.push_back(shown);
}

std::vector<std::string> stretchOf(const std::vector<std::string>& lines,
                                   const std::vector<RoadStretch>& road, std::size_t index) {
  const auto at = [&](std::string_view line) {
    // An empty start means the first line. A start that was never recorded gives the end, which
    // leaves its stretch empty.
    if (line.empty()) return lines.begin();
    return std::find(lines.begin(), lines.end(), line);
  };
  const auto from = at(road[index].startsAt);
  const auto to = index + 1 < road.size() ? at(road[index + 1].startsAt) : lines.end();
  std::vector<std::string> kept;
  // Compared with less-than, so the loop also ends at once when the next stretch's start was
  // recorded before this one's.
  for (auto line = from; line < to; ++line) {
    const RoadStretch& stretch = road[index];
    const bool wanted =
        std::any_of(stretch.prefixes.begin(), stretch.prefixes.end(),
                    [&](std::string_view prefix) { return line->rfind(prefix, 0) == 0; }) ||
        std::find(stretch.exact.begin(), stretch.exact.end(), *line) != stretch.exact.end();
    if (wanted) kept.push_back(*line);
  }
  return kept;
}

}  // namespace

std::string runReaderRoad(RoadDisplay& display) {
  // Declared first, so it outlives the recorders, the shell and the observer that write into it.
  std::vector<std::string> lines;
  platform::contract::RecordingWindowSystem windows(display.windows(), lines);
  platform::contract::RecordingWebControlFactory webControls(display.webControls(), lines);
  RecordingShell shell(lines);
  Program program;
  // The runtime gets the recorders and the shell in place of the display's own; pictures and
  // sounds go through unrecorded.
  runtime::Runtime runtime(
      platform::Platform{windows, shell, webControls, display.pictures(), display.sounds()},
      program.header());
  runtime.setEventObserver([&](const runtime::RaisedEvent& e) {
    // Idle time comes as often as each display's loop runs dry.
    if (e.eventIndex == 7) return;
    lines.push_back("event " + runtime::testing::hex(e.unitId) + " " +
                    std::to_string(e.eventIndex) + (e.handlerRan ? " *" : ""));
  });
  display.whenWaiting([&] {
    noteState(windows, lines);
    // Recorded before the key is pressed, because the close stretch starts at this line and all
    // that Esc causes must come after it.
    lines.emplace_back("user: Esc");
    display.pressEscape();
  });
  const int started = runtime::RuntimeInitInstance(ProgramEntry);
  // If the start fails, the program is not run on and the start's own code is recorded as the
  // exit.
  const int exitCode = started == 0 ? runtime::RuntimeExitInstance() : started;
  lines.push_back("exit " + std::to_string(exitCode));

  std::string report;
  const std::vector<RoadStretch>& road = readerRoad();
  for (std::size_t index = 0; index < road.size(); ++index) {
    // Every stretch is compared even after one has failed, so a single run reports all the
    // differences.
    report += platform::contract::sequenceDifference(road[index].name, road[index].expected,
                                                     stretchOf(lines, road, index));
  }
  return report;
}

}  // namespace reader::road
