/*
 * Checks how loading a window builds its units: the order of creation, stacking, showing, events
 * and focus, then the close query, the created and complete notices, and the mouse pointers. The
 * tests describe a TestWindow, run it in a TestProgram on the headless platform and compare the
 * trace lines or the state of the windows. Handlers are bound before initRuntime, which in turn
 * comes before loadWindow.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/trace_matchers.h"
#include "tests/runtime/core/test_program.h"

namespace runtime::testing {
namespace {

using platform::headless::traceMatches;

constexpr std::uint32_t kTop = 0x16010036;
constexpr std::uint32_t kMiddle = 0x16010035;
constexpr std::uint32_t kPlain = 0x16010034;

// Panels are added as records 1 to 3, while loading creates them from the last to the first, so
// kPlain becomes #2 and kTop becomes #4.
TestWindow threePanels() {
  TestWindow window;
  window.addPanel(kTop, 5, 0, {10, 10, 100, 100});
  window.addPanel(kMiddle, 5, 0, {20, 20, 100, 100});
  window.addPanel(kPlain, 1, 0, {30, 30, 100, 100});
  return window;
}

class CreationSequence : public ::testing::Test {
 protected:
  CreationSequence() : program(threePanels()) {
    program.handlers[0x0000] = [this]() -> std::optional<std::int32_t> {
      program.trace().add("handler created");
      return std::nullopt;
    };
    program.traceEvents();
    program.runtime().initRuntime();
    // Clearing after initRuntime makes the lines a test compares begin with its own loadWindow
    // call.
    program.trace().clear();
  }
  TestProgram program;
};

// The panels are shown while the window itself is still hidden. The window's event 0 comes before
// the window is shown, and the focus ends on #3, which is kMiddle, not on the topmost panel.
TEST_F(CreationSequence, BuildsHiddenThenRaisesCreationThenShowsAndPassesTheFocus) {
  program.runtime().loadWindow(kWindowId);
  // #1 the window, #2 record 3 (created first), #3 record 2, #4 record 1.
  const std::vector<std::string> expected = {
      "create #1",
      "set-icons #1 32 16",
      "set-font #1 Tahoma -12",
      "create #2 parent #1 id 100",
      "create #3 parent #1 id 110",
      "create #4 parent #1 id 120",
      "place-top #4",
      "place-below #3 #4",
      "place-below #2 #3",
      "show #2 noactivate",
      "showing #2",
      "show #3 noactivate",
      "showing #3",
      "show #4 noactivate",
      "showing #4",
      "event 0x06010000 0 *",
      "handler created",
      "event 0x06010000 3",
      "event 0x06010000 4",
      "show #1 show",
      "showing #1",
      "event 0x06010000 10",
      "activate #1",
      "focus #1",
      "event 0x06010000 -7",
      "focus-lost #1",
      "event 0x06010000 -8",
      "focus #3",
      "event 0x06010000 8",
      "event 0x06010000 5",
      "event 0x16010035 -7",
  };
  EXPECT_TRUE(traceMatches("creation road", expected, program.trace()));
}

TEST_F(CreationSequence, CloseQueryRefusesOnlyWhenAHandlerAnswersZero) {
  // An empty outer optional binds no handler; an empty inner one binds a handler that gives no
  // answer. Of these cases, just the answer 0 keeps the window open.
  struct Case {
    const char* name;
    std::optional<std::optional<std::int32_t>> handler;  // none: no handler bound
    bool closes;
  };
  const Case cases[] = {
      {"no handler", std::nullopt, true},
      {"no answer", std::optional<std::int32_t>{}, true},
      {"answer 1", std::optional<std::int32_t>{1}, true},
      {"answer 0", std::optional<std::int32_t>{0}, false},
  };
  for (const auto& c : cases) {
    TestProgram each(threePanels());
    if (c.handler) {
      const auto answer = *c.handler;
      each.handlers[0x0100] = [answer] { return answer; };
    }
    each.runtime().initRuntime();
    each.runtime().loadWindow(kWindowId);
    const auto window = each.mainWindow();
    // The session query has to run first, because the close request below destroys the window in
    // the cases that allow it.
    EXPECT_EQ(each.system.windows().queryEndSession(), c.closes) << c.name;
    EXPECT_TRUE(each.system.windows().isWindow(window))
        << c.name << ": the session query destroys nothing";
    each.system.input().closeRequest(window);
    EXPECT_EQ(!each.system.windows().isWindow(window), c.closes) << c.name;
  }
}

TEST_F(CreationSequence, CreationAndCompletionNoticesReachEveryRecordDownToTheWindow) {
  program.traceNotices();
  program.runtime().loadWindow(kWindowId);
  std::vector<std::string> notices;
  for (const auto& line : program.trace().lines()) {
    if (line.rfind("created ", 0) == 0 || line.rfind("complete ", 0) == 0) notices.push_back(line);
  }
  // All created notices come before the first complete notice, and both rounds run from the last
  // record up to the window.
  const std::vector<std::string> expected = {
      "created 0x16010034",  "created 0x16010035",  "created 0x16010036",  "created 0x06010000",
      "complete 0x16010034", "complete 0x16010035", "complete 0x16010036", "complete 0x06010000",
  };
  EXPECT_EQ(notices, expected);
}

// The first byte selects the pointer: 3 gives IBeam, 4 Wait and 14 Hand. A block of zeros leaves
// the default, which is Arrow for the window but Cross for this panel.
TEST(CreationSequencePointers, EachRecordsOwnPointerIsLoadedTheWindowsToo) {
  struct Case {
    const char* name;
    Bytes windowPointer;
    Bytes panelPointer;
    platform::Cursor windowCursor;
    platform::Cursor panelCursor;
  };
  const Case cases[] = {
      {"none of their own",
       {0, 0, 0, 0},
       {0, 0, 0, 0},
       platform::Cursor::Arrow,
       platform::Cursor::Cross},
      {"the window's own",
       {3, 0, 0, 0},
       {0, 0, 0, 0},
       platform::Cursor::IBeam,
       platform::Cursor::Cross},
      {"both their own",
       {4, 0, 0, 0},
       {14, 0, 0, 0},
       platform::Cursor::Wait,
       platform::Cursor::Hand},
  };
  for (const auto& c : cases) {
    TestWindow window;
    window.windowRecord.mousePointerBlock = c.windowPointer;
    window.addPanel(kTop, 5);
    window.units.back().record.mousePointerBlock = c.panelPointer;
    TestProgram program(window);
    program.runtime().initRuntime();
    program.runtime().loadWindow(kWindowId);
    auto& windows = program.system.windows();
    EXPECT_EQ(windows.cursorOf(program.mainWindow()), c.windowCursor) << c.name;
    EXPECT_EQ(windows.cursorOf(program.runtime().liveUnit(kWindowId, 1)->window()), c.panelCursor)
        << c.name;
  }
}

}  // namespace
}  // namespace runtime::testing
