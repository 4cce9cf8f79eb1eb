/*
 * Tests the core that decides which window is active, focused or holding the capture, without any
 * real display. Input comes from two sides: the program's own calls, such as setFocus, and the
 * display's reports, such as reportActivation. The core answers through the StateMessages
 * interface, which a recorder turns into text lines, so tests can compare the exact order of
 * messages as well as the final state. A handle value of 0 stands for no window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/window_state/window_state_core.h"

namespace platform::window_state {
namespace {

// Writes each message and each display focus the core asks for.
class RecordedMessages : public StateMessages {
 public:
  // Client messages and display requests share this one list, so a test can check their order
  // relative to each other.
  std::vector<std::string> lines;
  void deliverActivation(WindowHandle topLevel, bool active) override {
    add(active ? "activate" : "deactivate", topLevel);
  }
  void deliverFocusReceived(WindowHandle window) override { add("focus", window); }
  void deliverFocusLost(WindowHandle window) override { add("focus-lost", window); }
  void captureDropped(WindowHandle holder) override { add("capture-dropped", holder); }
  // This is a request to the display rather than a message to a window, hence its own label beside
  // "focus".
  void giveDisplayFocus(WindowHandle window) override { add("display-focus", window); }

 private:
  void add(const char* what, WindowHandle window) {
    lines.push_back(std::string(what) + " #" + std::to_string(window.value));
  }
};

// Two shown top-level windows, #1 with the shown children #2 and #3 and the hidden #4, and #5;
// #1 active, the focus on #2, the capture on #3.
class Scene {
 public:
  // Parents are added before their children. Clearing the lines at the end removes what the setup
  // itself caused, leaving a test with only the messages of its own calls.
  Scene() {
    core.tree().add(kTop, {}, true);
    for (const WindowHandle child : {kLeft, kRight, kHidden}) core.tree().add(child, kTop, true);
    core.tree().add(kOther, {}, true);
    for (const WindowHandle shown : {kTop, kLeft, kRight, kOther})
      core.tree().setShown(shown, true);
    core.showDone(kTop, ShowCommand::Show);
    core.setFocus(kLeft);
    core.setCapture(kRight);
    messages.lines.clear();
  }
  static constexpr WindowHandle kTop{1};
  static constexpr WindowHandle kLeft{2};
  static constexpr WindowHandle kRight{3};
  static constexpr WindowHandle kHidden{4};
  static constexpr WindowHandle kOther{5};
  // The core is constructed with a reference to the recorder, so the recorder must be declared
  // first.
  RecordedMessages messages;
  WindowStateCore core{messages};
};

struct ReportCase {
  const char* what;
  std::function<void(WindowStateCore&)> report;
  std::vector<std::string> messages;
  // Focus, active window and capture holder afterwards.
  std::uint32_t focus, active, capture;
};

TEST(WindowStateCore, WhatTheDisplayReportsChangesStateOnlyWhereItChangesSomething) {
  // A plain deactivation clears focus, active window and capture. When #5 takes over instead, #2
  // keeps the focus until #5 has been activated, and only then does it move. A focus report for #3
  // asks for no display focus, since the display has already moved it. Unmapping drops the capture
  // alone; focus and activation stay at 2 and 1.
  const ReportCase cases[] = {
      {"the window manager activates the window that is active",
       [](WindowStateCore& core) { core.reportActivation(Scene::kTop, true); },
       {},
       2,
       1,
       3},
      {"the window manager takes the activation away",
       [](WindowStateCore& core) { core.reportActivation(Scene::kTop, false); },
       {"deactivate #1", "focus-lost #2", "capture-dropped #3"},
       0,
       0,
       0},
      {"a deactivation of a window that is not active",
       [](WindowStateCore& core) { core.reportActivation(Scene::kOther, false); },
       {},
       2,
       1,
       3},
      {"the window manager activates the other window",
       [](WindowStateCore& core) { core.reportActivation(Scene::kOther, true); },
       {"deactivate #1", "capture-dropped #3", "activate #5", "focus-lost #2", "display-focus #5",
        "focus #5"},
       5,
       5,
       0},
      {"the display's focus goes to a shown window of the active one",
       [](WindowStateCore& core) { core.reportFocusIn(Scene::kRight); },
       {"focus-lost #2", "focus #3"},
       3,
       1,
       3},
      {"the display's focus goes to a hidden window",
       [](WindowStateCore& core) { core.reportFocusIn(Scene::kHidden); },
       {},
       2,
       1,
       3},
      {"the display's focus goes into a window that is not active",
       [](WindowStateCore& core) { core.reportFocusIn(Scene::kOther); },
       {},
       2,
       1,
       3},
      {"the display unmaps the capture holder's top-level",
       [](WindowStateCore& core) { core.reportUnmapped(Scene::kTop); },
       {"capture-dropped #3"},
       2,
       1,
       0},
  };
  for (const ReportCase& c : cases) {
    // A new scene for each case, because a report may change the state the next one relies on.
    Scene scene;
    c.report(scene.core);
    EXPECT_EQ(scene.messages.lines, c.messages) << c.what;
    EXPECT_EQ(scene.core.focus().value, c.focus) << c.what;
    EXPECT_EQ(scene.core.active().value, c.active) << c.what;
    EXPECT_EQ(scene.core.capture().value, c.capture) << c.what;
  }
}

// Unlike a focus report from the display, setFocus has to ask the display to follow, and it does
// so between the old window's loss and the new window's message. Repeating the call for #3 adds
// just one more display request.
TEST(WindowStateCore, TheProgramsFocusIsCarriedOutOnTheDisplayBeforeItsMessage) {
  Scene scene;
  scene.core.setFocus(Scene::kRight);
  scene.core.setFocus(Scene::kRight);
  EXPECT_EQ(scene.messages.lines, (std::vector<std::string>{"focus-lost #2", "display-focus #3",
                                                            "focus #3", "display-focus #3"}))
      << "asked again, the display's focus is put back without a message";
}

}  // namespace
}  // namespace platform::window_state
