/*
 * Drives mouse and key input and the window manager settings through a loaded window and checks
 * what reaches the events, the shell and the system. The tests load a TestProgram, act on its
 * headless input or write a property, then read the trace, filtered by line prefix where other
 * lines would disturb. Clearing the trace after the load keeps creation events out of the
 * comparison; the test of hints at load does not clear it, since its lines arise while loading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/runtime/core/test_program.h"

namespace runtime::testing {
namespace {

using platform::MouseButton;
using Lines = std::vector<std::string>;

constexpr std::uint32_t kPanel = 0x16010002;
// Beside the panel: the window's own client area.
constexpr platform::Point kOnTheWindow{300, 300};

// The window's events raised with a handler bound or not, each as "event UNIT INDEX".
Lines buttonEventsOf(const std::function<void(TestProgram&)>& act) {
  TestWindow window;
  window.addPanel(kPanel, 5, 0, {0, 0, 100, 100});
  TestProgram program(window);
  program.runtime().initRuntime();
  program.runtime().loadWindow(kWindowId);
  program.traceEvents();
  program.trace().clear();
  act(program);
  Lines events;
  for (const auto& line : program.trace().lines()) {
    // Events of index -6 are dropped here, so the lists below hold button events alone.
    if (line.rfind("event ", 0) == 0 && line.find(" -6") == std::string::npos) {
      events.push_back(line);
    }
  }
  return events;
}

// A left double click raises -3 in place of its second press, giving -1, -2, -3, -2. The right
// button has no such event: its second press is another -4.
TEST(WindowMouseEvents, EachButtonRaisesOnlyTheCommonEventsOfItsOwnButton) {
  struct Case {
    const char* name;
    std::function<void(platform::headless::HeadlessInput&, platform::WindowHandle)> act;
    Lines expected;
  };
  const std::string on = "event 0x06010000 ";
  const Case cases[] = {
      {"left press and release",
       [](auto& input, auto w) {
         input.buttonDown(w, kOnTheWindow);
         input.buttonUp(w, kOnTheWindow);
       },
       {on + "-1", on + "-2"}},
      {"left double click",
       [](auto& input, auto w) { input.doubleClick(w, kOnTheWindow); },
       {on + "-1", on + "-2", on + "-3", on + "-2"}},
      {"right press and release",
       [](auto& input, auto w) {
         input.buttonDown(w, kOnTheWindow, MouseButton::Right);
         input.buttonUp(w, kOnTheWindow, MouseButton::Right);
       },
       {on + "-4", on + "-5"}},
      {"right double click: its second press is a right press",
       [](auto& input, auto w) { input.doubleClick(w, kOnTheWindow, MouseButton::Right); },
       {on + "-4", on + "-5", on + "-4", on + "-5"}},
      {"middle press and release: no common event",
       [](auto& input, auto w) {
         input.buttonDown(w, kOnTheWindow, MouseButton::Middle);
         input.buttonUp(w, kOnTheWindow, MouseButton::Middle);
       },
       {}},
      {"middle double click: no common event",
       [](auto& input, auto w) { input.doubleClick(w, kOnTheWindow, MouseButton::Middle); },
       {}},
      {"a unit's right press carries the unit",
       [](auto& input, auto w) {
         // The point 10,10 lies inside the panel's 100x100 rectangle at 0,0, so the event names
         // the panel instead of the window.
         input.buttonDown(w, {10, 10}, MouseButton::Right);
       },
       {"event 0x16010002 -4"}},
  };
  for (const auto& c : cases) {
    const auto events = buttonEventsOf(
        [&](TestProgram& program) { c.act(program.system.input(), program.mainWindow()); });
    EXPECT_EQ(events, c.expected) << c.name;
  }
}

// One F1 press: consumed tells whether the key is kept from the window's own key event, and opened
// lists the targets handed to the shell.
struct HelpCase {
  const char* name;
  bool f1OpensHelp;
  std::string helpFile;
  std::int32_t helpTopic;
  bool consumed;
  Lines opened;
};

// Topic 0 opens the file name as it stands. Any other topic is added as an anchor, for which a
// plain path is first made into a file address: a relative name is joined to the working
// directory, and a space and '#' in it become %20 and %23, so that the name's own '#' does not
// start the anchor.
TEST(WindowHelpKey, F1OpensTheHelpFileAtItsTopicWheneverHelpIsOn) {
  const std::string here = std::filesystem::current_path().lexically_normal().string();
  const HelpCase cases[] = {
      {"help off", false, "help.htm", 0, false, {}},
      {"topic 0: the contents", true, "help.htm", 0, true, {"help.htm"}},
      {"a topic: the anchor of its number",
       true,
       "help.htm",
       12,
       true,
       {"file://" + here + "/help.htm#12"}},
      {"a negative topic keeps its sign",
       true,
       "help.htm",
       -2,
       true,
       {"file://" + here + "/help.htm#-2"}},
      {"reserved characters are escaped",
       true,
       "my help#1.htm",
       3,
       true,
       {"file://" + here + "/my%20help%231.htm#3"}},
      {"an absolute file", true, "/doc/help.htm", 4, true, {"file:///doc/help.htm#4"}},
      {"an address", true, "http://h/help.htm", 5, true, {"http://h/help.htm#5"}},
      {"no help file: the key is still taken", true, "", 7, true, {}},
  };
  for (const auto& c : cases) {
    TestWindow window;
    window.settings.f1OpensHelp = c.f1OpensHelp;
    window.settings.helpFile = c.helpFile;
    window.settings.helpTopic = c.helpTopic;
    TestProgram program(window);
    program.runtime().initRuntime();
    program.runtime().loadWindow(kWindowId);
    program.traceEvents();
    program.trace().clear();
    program.system.input().keyDown(platform::vk::kF1);
    Lines opened;
    for (const auto& open : program.system.shell().opens()) {
      EXPECT_EQ(open.owner, program.mainWindow()) << c.name;
      EXPECT_EQ(open.verb, "open") << c.name;
      opened.push_back(open.target);
    }
    EXPECT_EQ(opened, c.opened) << c.name;
    const auto& lines = program.trace().lines();
    // Event -9 must show up exactly when F1 was not consumed, which among these cases is with help
    // off.
    const bool keyEventRaised =
        std::find(lines.begin(), lines.end(), "event 0x06010000 -9") != lines.end();
    EXPECT_EQ(keyEventRaised, !c.consumed) << c.name << ": a taken key raises no key event";
  }
}

// With both settings on, no hints line is sent. As soon as one is off, a single line carries the
// state of both.
TEST(WindowManagerSettings, MovableAndTaskBarButtonReachTheSystemOnlyWhenOff) {
  struct Case {
    const char* name;
    bool movable;
    bool taskBarButton;
    Lines expected;
  };
  const Case cases[] = {
      {"the defaults", true, true, {}},
      {"not movable", false, true, {"hints #1 unmovable task-bar"}},
      {"no task-bar button", true, false, {"hints #1 movable no-task-bar"}},
      {"neither", false, false, {"hints #1 unmovable no-task-bar"}},
  };
  for (const auto& c : cases) {
    TestWindow window;
    window.settings.movable = c.movable;
    window.settings.taskBarButton = c.taskBarButton;
    TestProgram program(window);
    program.runtime().initRuntime();
    program.runtime().loadWindow(kWindowId);
    Lines hints;
    for (const auto& line : program.trace().lines()) {
      if (line.rfind("hints ", 0) == 0) hints.push_back(line);
    }
    EXPECT_EQ(hints, c.expected) << c.name;
  }
}

// Property 19 is movable, 26 the task-bar button and 29 always on top. A hints line also repeats
// the current value of the other setting, so the second write still says unmovable and the third
// still says no-task-bar.
TEST(WindowManagerSettings, WrittenAtRunTimeTheyReachTheSystemAtOnce) {
  TestProgram program;
  program.runtime().initRuntime();
  program.runtime().loadWindow(kWindowId);
  program.trace().clear();
  auto& runtime = program.runtime();
  runtime.writeUnitProperty(kWindowId, kWindowRecordId, 19, -1, PropertyWord::number(0));
  runtime.writeUnitProperty(kWindowId, kWindowRecordId, 26, -1, PropertyWord::number(0));
  runtime.writeUnitProperty(kWindowId, kWindowRecordId, 19, -1, PropertyWord::number(1));
  runtime.writeUnitProperty(kWindowId, kWindowRecordId, 29, -1, PropertyWord::number(1));
  // The whole trace is compared, so a write that sent an extra line would fail too. The 0x00000008
  // in the last line is the topmost bit checked below.
  EXPECT_EQ(program.trace().lines(),
            (Lines{"hints #1 unmovable task-bar", "hints #1 unmovable no-task-bar",
                   "hints #1 movable no-task-bar", "set-styles #1 0x12C80000 0x00000008"}));
  EXPECT_TRUE(program.system.windows().stylesOf(program.mainWindow()).exStyle &
              platform::exstyle::kTopmost);
  runtime.writeUnitProperty(kWindowId, kWindowRecordId, 29, -1, PropertyWord::number(0));
  EXPECT_FALSE(program.system.windows().stylesOf(program.mainWindow()).exStyle &
               platform::exstyle::kTopmost);
}

// A press that starts a move raises no -1 event. The setting concerns the left button on area not
// covered by a unit; otherwise the usual event is raised.
TEST(WindowManagerSettings, DragByClientAreaTakesALeftPressOnTheWindowsOwnArea) {
  struct Case {
    const char* name;
    bool drag;
    platform::Point at;
    MouseButton button;
    Lines expected;
  };
  const std::string on = "event 0x06010000 ";
  const Case cases[] = {
      {"off", false, kOnTheWindow, MouseButton::Left, {on + "-1"}},
      {"on", true, kOnTheWindow, MouseButton::Left, {"begin-move #1"}},
      {"on, over a unit", true, {10, 10}, MouseButton::Left, {"event 0x16010002 -1"}},
      {"on, the right button", true, kOnTheWindow, MouseButton::Right, {on + "-4"}},
  };
  for (const auto& c : cases) {
    TestWindow window;
    window.settings.dragByClientArea = c.drag;
    window.addPanel(kPanel, 5, 0, {0, 0, 100, 100});
    TestProgram program(window);
    program.runtime().initRuntime();
    program.runtime().loadWindow(kWindowId);
    program.traceEvents();
    program.trace().clear();
    program.system.input().buttonDown(program.mainWindow(), c.at, c.button);
    Lines seen;
    for (const auto& line : program.trace().lines()) {
      // Move requests are kept beside the events, so a press that both moved the window and raised
      // -1 would be caught.
      if ((line.rfind("event ", 0) == 0 && line.find(" -6") == std::string::npos) ||
          line.rfind("begin-move", 0) == 0) {
        seen.push_back(line);
      }
    }
    EXPECT_EQ(seen, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace runtime::testing
