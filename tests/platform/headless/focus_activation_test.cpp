/*
 * Pins down the order in which the headless platform shows, activates and moves the focus, and
 * which windows it refuses to focus. Most tests build a small window tree, clear the trace, make
 * one or two calls and compare the lines those calls left. Scripted clients look at the window
 * system, or call back into it, in the middle of a change. The numbers in the traces are handles
 * in order of creation, so adding a window to a test's setup shifts the later ones.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_window_system.h"
#include "platform/headless/trace_matchers.h"
#include "tests/platform/headless/scripted_client.h"

namespace platform::headless {
namespace {

class FocusActivationTest : public ::testing::Test {
 protected:
  WindowHandle shownChild(WindowHandle parent, WindowClient* client = nullptr) {
    const WindowHandle child = windows.createWindow(childSpec(parent, {0, 0, 50, 50}, 100, client));
    // Visible, but without activation or a change of focus, so tests can build children before or
    // after their parent is shown.
    windows.show(child, ShowCommand::ShowNoActivate);
    return child;
  }

  // The window system is built on this trace, so it has to be declared first.
  Trace trace;
  HeadlessWindowSystem windows{trace};
};

TEST_F(FocusActivationTest, ShowActivatesAndPassesTheFocusInsideTheCall) {
  ScriptedClient firstClient, secondClient;
  const WindowHandle first = windows.createWindow(topLevelSpec(&firstClient));
  const WindowHandle firstBox = shownChild(first);
  windows.show(first, ShowCommand::Show);
  windows.setFocus(firstBox);

  const WindowHandle second = windows.createWindow(topLevelSpec(&secondClient));
  const WindowHandle secondBox = shownChild(second);
  WindowHandle focusWhileDeactivating;
  // Records the focus in the middle of the switch: the old window is told that it is inactive
  // while its box still has the focus.
  firstClient.activate = [&](bool active) {
    if (!active) focusWhileDeactivating = windows.focus();
  };
  // Calls setFocus from inside the focus message, as a window does that hands the focus to a
  // control.
  secondClient.focusReceived = [&] { windows.setFocus(secondBox); };
  // Drops the lines that the setup wrote, so that the expected list holds those of the one show.
  trace.clear();

  windows.show(second, ShowCommand::Show);

  // The windows are first #1, its box #2, second #3 and its box #4. The focus reaches #3 before
  // its client passes it on to #4, all before show returns.
  EXPECT_TRUE(traceMatches("show of a second top-level window",
                           {
                               "show #3 show",
                               "showing #3",
                               "deactivate #1",
                               "activate #3",
                               "focus-lost #2",
                               "focus #3",
                               "focus-lost #3",
                               "focus #4",
                           },
                           trace));
  EXPECT_EQ(focusWhileDeactivating, firstBox);
  EXPECT_EQ(windows.activeWindow(), second);
  EXPECT_EQ(windows.focus(), secondBox);
}

TEST_F(FocusActivationTest, ShowLeavesTheFocusWhereTheActivatedClientPutIt) {
  ScriptedClient mainClient;
  const WindowHandle main = windows.createWindow(topLevelSpec(&mainClient));
  const WindowHandle box = shownChild(main);
  // Moves the focus during activation, which comes before show would place it on the window
  // itself.
  mainClient.activate = [&](bool active) {
    if (active) windows.setFocus(box);
  };
  trace.clear();

  windows.show(main, ShowCommand::Show);

  // There is no line for focus on #1: show finds the focus already inside the window and leaves it
  // there.
  EXPECT_TRUE(traceMatches("show with the focus restored on activation",
                           {"show #1 show", "showing #1", "activate #1", "focus #2"}, trace));
  EXPECT_EQ(windows.focus(), box);
}

TEST_F(FocusActivationTest, ShowingTheActiveWindowAgainOrWithoutActivationMovesNothing) {
  const WindowHandle main = windows.createWindow(topLevelSpec(nullptr));
  const WindowHandle box = shownChild(main);
  windows.show(main, ShowCommand::Show);
  windows.setFocus(box);
  const WindowHandle other = windows.createWindow(topLevelSpec(nullptr));
  trace.clear();

  windows.show(main, ShowCommand::Show);
  windows.show(other, ShowCommand::ShowNoActivate);

  // Showing the active window again leaves just the request line. The quiet show does make #3
  // visible, but neither activates it nor takes the focus from the box.
  EXPECT_TRUE(traceMatches("repeated and quiet shows",
                           {"show #1 show", "show #3 noactivate", "showing #3"}, trace));
  EXPECT_EQ(windows.activeWindow(), main);
  EXPECT_EQ(windows.focus(), box);
}

TEST_F(FocusActivationTest, HiddenDisabledOrDyingWindowsDoNotTakeTheFocus) {
  const WindowHandle main = windows.createWindow(topLevelSpec(nullptr));
  windows.show(main, ShowCommand::Show);
  // Created without a call to show, and so still hidden.
  const WindowHandle hidden = windows.createWindow(childSpec(main, {}, 1, nullptr));
  const WindowHandle hiddenParent = windows.createWindow(childSpec(main, {}, 2, nullptr));
  // Shown itself, so it is the hidden parent that stands in the way; the child of the disabled
  // parent below is likewise enabled itself.
  const WindowHandle inHiddenParent = shownChild(hiddenParent);
  const WindowHandle disabled = shownChild(main);
  windows.setEnabled(disabled, false);
  const WindowHandle disabledParent = shownChild(main);
  const WindowHandle inDisabledParent = shownChild(disabledParent);
  windows.setEnabled(disabledParent, false);
  ScriptedClient dyingClient;
  const WindowHandle dying = shownChild(main, &dyingClient);
  // Asks for the focus from inside its own destroy message, when the window is already on its way
  // out.
  dyingClient.destroy = [&] { windows.setFocus(dying); };

  struct Case {
    const char* what;
    WindowHandle window;
  };
  const Case cases[] = {
      {"hidden", hidden},
      {"inside a hidden parent", inHiddenParent},
      {"disabled", disabled},
      {"inside a disabled parent", inDisabledParent},
      {"no window", WindowHandle{999}},
  };
  trace.clear();
  for (const Case& c : cases) {
    // Showing main gave it the focus, and a refused call leaves it there rather than clearing it.
    windows.setFocus(c.window);
    EXPECT_EQ(windows.focus(), main) << c.what;
  }
  windows.destroyWindow(dying);
  // The dying window is the eighth created. No focus line appears, neither from the five refused
  // calls nor from the one made during destruction.
  EXPECT_TRUE(traceMatches("refused focus", {"destroy #8", "final-destroy #8"}, trace));
}

TEST_F(FocusActivationTest, HidingAnAncestorOfTheFocusClearsIt) {
  ScriptedClient pageClient, boxClient;
  const WindowHandle main = windows.createWindow(topLevelSpec(nullptr));
  const WindowHandle page = shownChild(main, &pageClient);
  const WindowHandle box = shownChild(page, &boxClient);
  windows.show(main, ShowCommand::Show);
  windows.setFocus(box);
  // Starts as true so that the check below also fails if the focus-lost message never comes.
  bool boxVisibleWhenLosingFocus = true;
  boxClient.focusLost = [&] { boxVisibleWhenLosingFocus = windows.isVisible(box); };
  trace.clear();

  windows.show(page, ShowCommand::Hide);
  windows.show(page, ShowCommand::Hide);

  // The page is hidden before the box loses the focus, which is why the box already counts as
  // invisible in its callback. The second hide changes nothing and leaves only its request line.
  EXPECT_TRUE(traceMatches("hiding the focused box's page",
                           {"show #2 hide", "hiding #2", "focus-lost #3", "show #2 hide"}, trace));
  EXPECT_FALSE(boxVisibleWhenLosingFocus);
  EXPECT_FALSE(windows.focus());
  // Losing the focus does not deactivate the window: main stays active with no focus in it.
  EXPECT_EQ(windows.activeWindow(), main);
}

TEST_F(FocusActivationTest, HidingTheActiveWindowDeactivatesItWhileTheFocusIsInside) {
  ScriptedClient mainClient;
  const WindowHandle main = windows.createWindow(topLevelSpec(&mainClient));
  const WindowHandle box = shownChild(main);
  windows.show(main, ShowCommand::Show);
  windows.setFocus(box);
  WindowHandle focusWhileDeactivating;
  // Takes no notice of the flag, as hiding brings a single activation message, the deactivation.
  mainClient.activate = [&](bool) { focusWhileDeactivating = windows.focus(); };
  trace.clear();

  windows.show(main, ShowCommand::Hide);

  // Deactivation comes before the focus is dropped, so a client can still look up which child had
  // it and remember it.
  EXPECT_TRUE(traceMatches("hiding the active window",
                           {"show #1 hide", "hiding #1", "deactivate #1", "focus-lost #2"}, trace));
  EXPECT_EQ(focusWhileDeactivating, box);
  EXPECT_FALSE(windows.activeWindow());
  EXPECT_FALSE(windows.focus());
}

TEST_F(FocusActivationTest, DisablingTheFocusedWindowKeepsTheFocusThere) {
  const WindowHandle main = windows.createWindow(topLevelSpec(nullptr));
  const WindowHandle box = shownChild(main);
  windows.show(main, ShowCommand::Show);
  windows.setFocus(box);

  windows.setEnabled(box, false);

  // Disabling bars a window from getting the focus, as the refused cases above show, but does not
  // take away focus it already has.
  EXPECT_EQ(windows.focus(), box);
  EXPECT_FALSE(windows.isEnabled(box));
}

TEST_F(FocusActivationTest, FocusIntoAnInactiveTopLevelWindowActivatesItFirst) {
  const WindowHandle first = windows.createWindow(topLevelSpec(nullptr));
  windows.show(first, ShowCommand::Show);
  const WindowHandle second = windows.createWindow(topLevelSpec(nullptr));
  const WindowHandle box = shownChild(second);
  // Visible but not active, so the box can take the focus while the first window is still the
  // active one.
  windows.show(second, ShowCommand::ShowNoActivate);
  trace.clear();

  windows.setFocus(box);

  // The activation is complete before the focus moves, so the old window hears that it is inactive
  // before it loses the focus.
  EXPECT_TRUE(traceMatches("focus into another window",
                           {"deactivate #1", "activate #2", "focus-lost #1", "focus #3"}, trace));
  EXPECT_EQ(windows.activeWindow(), second);
}

TEST_F(FocusActivationTest, ShowMaximizedActivatesAndCoversTheScreen) {
  windows.setScreenSize({800, 600});
  WindowSpec spec = topLevelSpec(nullptr);
  spec.styles.style |= style::kThickFrame;
  const WindowHandle main = windows.createWindow(spec);

  windows.show(main, ShowCommand::ShowMaximized);

  EXPECT_EQ(windows.activeWindow(), main);
  EXPECT_EQ(windows.focus(), main);
  EXPECT_NE(windows.stylesOf(main).style & style::kMaximize, 0u);
  // The window takes exactly the screen size set above, from the corner at 0, 0, with no allowance
  // for the frame.
  EXPECT_EQ(windows.rectOf(main), (Rect{0, 0, 800, 600}));
}

}  // namespace
}  // namespace platform::headless
