/*
 * Runs the whole reader on the headless platform and checks its start, the state in which it
 * waits, and its close. The fixture mixes raised events into the platform's trace, and the tests
 * either cut that trace into stretches or look at the live window from inside the waiting action.
 * Each action has to close the window in the end, since run returns only when the program's loop
 * is over. The expected sequences come partly from the shared road headers and partly from the
 * lists below.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/trace_matchers.h"
#include "reader/program.h"
#include "reader/program_entry.h"
#include "runtime/core/runtime.h"
#include "runtime/core/runtime_api.h"
#include "tests/reader/road/startup_sequences.h"
#include "tests/support/hex_text.h"

namespace reader {
namespace {

using platform::headless::traceMatches;
using runtime::testing::hex;

using road::kCreationEventAndNavigations;
using road::kCreationSteps;

// Appends the parts in the order given, so the shared sequences can be set between lines that only
// this platform's trace has.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// The focus passes through #4 and #5 on the first page before that page is hidden; then #43 is
// shown and its control #44 keeps the focus.
const std::vector<std::string> kCreationEventToStoredPage = join({
    kCreationEventAndNavigations,
    {
        "show #1 show",
        "event 0x06010000 10",
        "activate #1",
        "focus #1",
        "event 0x06010000 -7",
        "focus-lost #1",
        "event 0x06010000 -8",
        "focus #4",
        "focus-lost #4",
        "focus #5",
        "event 0x06010000 8",
        "event 0x06010000 5",
        "show #4 hide",
        "focus-lost #5",
        "show #43 noactivate",
        "focus #43",
        "focus-lost #43",
        "focus #44",
    },
});

const std::vector<std::string> kCloseRoad =
    join({{"close-request #1"}, road::kCloseToHomePage, road::kFinalDestroys, {"quit 0"}});

constexpr std::uint32_t kWindowId = 0x52010001;

// The reader over the headless platform, every raised event but idle time in the trace.
class Reader : public ::testing::Test {
 protected:
  Reader() : runtime(system.platform(), program.header()) {
    runtime.setEventObserver([this](const runtime::RaisedEvent& e) {
      // Idle time has no fixed count, so it would spoil an exact comparison of lines.
      if (e.eventIndex == 7) return;
      // The star marks an event whose handler ran: the creation event reads "event 0x06010000 0
      // *", and the start-up test searches for exactly that text.
      system.trace().add("event " + hex(e.unitId) + " " + std::to_string(e.eventIndex) +
                         (e.handlerRan ? " *" : ""));
    });
  }

  // Runs the program until its loop waits for the user, who then does what the action says.
  int run(std::function<void()> whenWaiting) {
    system.windows().whenBlocked(std::move(whenWaiting));
    const int started = runtime::RuntimeInitInstance(ProgramEntry);
    EXPECT_EQ(started, 0);
    return runtime::RuntimeExitInstance();
  }

  // There must be a top-level window, so this is for use inside the waiting action, before the
  // window closes.
  platform::WindowHandle mainWindow() { return system.windows().topLevelWindows().front(); }

  // Goes from the id to its stored record, and by that record's index to the live unit. Nothing is
  // checked on the way, so the window must be open and the id must be one of its records.
  runtime::Unit& unit(std::uint32_t unitId) {
    auto* loaded = runtime.findLoadedWindow(kWindowId);
    return *runtime.liveWindow(kWindowId)->units[loaded->recordById(unitId)->index];
  }

  // The lines of the trace that start with one of the prefixes, or equal one of the exact ones.
  std::vector<std::string> lines(std::size_t from, std::size_t to,
                                 std::initializer_list<std::string_view> prefixes,
                                 std::initializer_list<std::string_view> exact = {}) {
    std::vector<std::string> kept;
    const auto& all = system.trace().lines();
    // The range is half open, and its end is cut to the trace's size, so SIZE_MAX means up to the
    // last line.
    for (std::size_t i = from; i < std::min(to, all.size()); ++i) {
      const auto& line = all[i];
      const bool wanted = std::any_of(prefixes.begin(), prefixes.end(),
                                      [&](std::string_view p) { return line.rfind(p, 0) == 0; }) ||
                          std::find(exact.begin(), exact.end(), line) != exact.end();
      if (wanted) kept.push_back(line);
    }
    return kept;
  }

  // A line that is missing gives the trace's size, which makes a stretch starting there empty.
  std::size_t indexOf(std::string_view line) {
    const auto& all = system.trace().lines();
    return static_cast<std::size_t>(std::find(all.begin(), all.end(), line) - all.begin());
  }

  // The order matters: the runtime is built from the two members above it.
  platform::headless::HeadlessPlatform system;
  Program program;
  runtime::Runtime runtime;
};

TEST_F(Reader, StartsBuildsShowsAndEndsOnAClose) {
  const int exitCode = run([this] { system.input().closeRequest(mainWindow()); });
  EXPECT_EQ(exitCode, 0);
  const auto created = indexOf("event 0x06010000 0 *");
  const auto closed = indexOf("close-request #1");
  // Puts the kept lines into a trace of their own, the form traceMatches compares.
  auto asTrace = [](std::vector<std::string> kept) {
    platform::headless::Trace trace;
    for (auto& line : kept) trace.add(std::move(line));
    return trace;
  };
  // The three stretches share their borders: this one stops before the creation event, which opens
  // the next, and that one stops before the close request, which opens the last.
  EXPECT_TRUE(traceMatches(
      "creation steps 3 to 11", kCreationSteps,
      asTrace(lines(0, created, {"create", "set-parent", "place-", "show #", "web #23 offline"}))));
  EXPECT_TRUE(traceMatches(
      "creation event to the stored page", kCreationEventToStoredPage,
      asTrace(lines(created, closed, {"event", "web #", "show #", "focus", "activate"}))));
  // "destroy #1" is matched as a whole line, because as a prefix it would also take in windows
  // such as #10.
  EXPECT_TRUE(traceMatches("close road", kCloseRoad,
                           asTrace(lines(closed, SIZE_MAX,
                                         {"close-request", "event", "deactivate", "find-window",
                                          "shell", "final-destroy", "quit"},
                                         {"destroy #1"}))));
}

TEST_F(Reader, AfterStartTheLastTabIsCurrentAndItsBoxAloneShownAndFocused) {
  run([this] {
    auto& container = unit(0x16010002);
    // Pages count from zero, so 18 is the last of the 19 tabs.
    EXPECT_EQ(container.currentPage(), 18);
    std::vector<std::uint32_t> shownBoxes;
    for (std::uint32_t id = 0x1601001A; id <= 0x16010032; ++id) {
      auto* loaded = runtime.findLoadedWindow(kWindowId);
      const auto found = loaded->recordById(id);
      // Not every number in this range belongs to a unit, so ids without a record are passed over.
      if (!found || id == 0x16010024) continue;  // 超级链接框1 lies among the boxes' ids
      if (system.windows().isVisible(unit(id).window())) shownBoxes.push_back(id);
    }
    EXPECT_EQ(shownBoxes, std::vector<std::uint32_t>{0x16010032});
    const auto box20 = unit(0x16010032).window();
    // The focused window is the web control, a child of the box, so its parent is what gets
    // compared.
    EXPECT_EQ(system.windows().parentOf(system.windows().focus()), box20)
        << "the focus is in 超文本浏览框20's web control";
    for (const std::uint32_t label :
         {0x16010024u, 0x16010033u, 0x16010034u, 0x16010035u, 0x16010036u}) {
      EXPECT_TRUE(system.windows().isVisible(unit(label).window())) << hex(label);
    }
    // Ends the loop; without it run would not return.
    system.input().closeRequest(mainWindow());
  });
}

TEST_F(Reader, EscClosesWhereverTheFocusIsButNotWithAModifier) {
  struct Case {
    platform::Modifiers modifiers;
    bool closes;
  };
  // The plain Esc must come last: it closes the window, and the cases before it need that window
  // open.
  const Case cases[] = {
      {{.shift = true}, false}, {{.ctrl = true}, false}, {{.alt = true}, false}, {{}, true}};
  const int exitCode = run([&] {
    const auto window = mainWindow();
    for (const auto& c : cases) {
      system.input().keyStroke(platform::vk::kEscape, c.modifiers);
      // The window is looked at after each key, so a case that closes it too early is reported
      // with its own modifiers.
      EXPECT_EQ(!system.windows().isWindow(window), c.closes)
          << c.modifiers.ctrl << c.modifiers.shift << c.modifiers.alt;
    }
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(system.shell().opens().size(), 1u) << "the home page opens once";
}

}  // namespace
}  // namespace reader
