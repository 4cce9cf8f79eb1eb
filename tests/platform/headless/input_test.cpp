/*
 * Drives keyboard, pointer, composition and end-of-session input into a headless window system and
 * checks both the trace and what the clients received. The fixture builds a main window with a
 * focused box in it, delivers the messages this causes and clears the trace, so a test's expected
 * lines begin with its own first action. Two input objects share the window system: one delivers
 * during the call, the other leaves its messages waiting until the window system is told to
 * deliver them. The trace numbers windows in order of creation, so main is #1 and the box is #2.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_input.h"
#include "platform/headless/headless_window_system.h"
#include "platform/headless/trace_matchers.h"
#include "tests/platform/headless/scripted_client.h"

namespace platform::headless {
namespace {

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    main = windows.createWindow(topLevelSpec(&mainClient));
    // The box's origin at 8,24 inside main is what turns a point such as 20,30 in main into 12,6
    // for the box.
    box = windows.createWindow(childSpec(main, {8, 24, 552, 376}, 100, &boxClient));
    windows.show(box, ShowCommand::ShowNoActivate);
    windows.show(main, ShowCommand::Show);
    // Showing main makes it the active window, so the focus is moved to the box after that.
    windows.setFocus(box);
    // Paints still owed for the two windows are delivered here; left waiting, they would turn up
    // among a test's own lines.
    windows.deliverPendingMessages();
    trace.clear();
  }

  // The window system is built on the trace and both inputs on the window system, so this order of
  // declaration must stay.
  Trace trace;
  HeadlessWindowSystem windows{trace};
  HeadlessInput now{windows, HeadlessInput::Delivery::Now};
  HeadlessInput queued{windows, HeadlessInput::Delivery::Queued};
  ScriptedClient mainClient, boxClient;
  WindowHandle main, box;
};

TEST_F(InputTest, TheFilterSeesInputFirstAndWhatItTakesGoesNoFurther) {
  std::vector<InputMessage> offered;
  // Returning true consumes the message. Shift+Escape has the right key but fails the modifier
  // check, so it is passed on like the other keys.
  windows.setInputFilter([&](const InputMessage& message) {
    offered.push_back(message);
    if (message.virtualKey != vk::kEscape || message.modifiers != Modifiers{}) return false;
    windows.requestClose(main);
    return true;
  });

  now.keyDown(vk::kEscape);
  now.keyDown(vk::kEscape, {.shift = true});
  now.keyUp('A', {.ctrl = true, .alt = true});
  now.character(0x41);

  EXPECT_TRUE(traceMatches("filtered keys",
                           {
                               "key-down #2 0x1B",
                               "close-request #1",
                               "consumed key-down #2 0x1B",
                               "key-down #2 0x1B shift",
                               "key-up #2 0x41 ctrl alt",
                               "char #2 0x41",
                           },
                           trace));
  // Four messages were offered and one was taken, which leaves three for the box, beginning with
  // Shift+Escape.
  ASSERT_EQ(offered.size(), 4u);
  EXPECT_EQ(offered[0].target, box);
  ASSERT_EQ(boxClient.inputs.size(), 3u);
  EXPECT_EQ(boxClient.inputs[0].modifiers, (Modifiers{.shift = true}));
  EXPECT_EQ(boxClient.inputs[1].kind, InputKind::KeyUp);
  EXPECT_EQ(boxClient.inputs[2].character, 0x41u);
}

TEST_F(InputTest, KeysGoToTheFocusElseTheActiveWindowElseNowhere) {
  now.keyDown(vk::kTab);
  // Hiding the box ends its focus without giving it to main, so the next Tab falls back to the
  // active window.
  windows.show(box, ShowCommand::Hide);
  now.keyDown(vk::kTab);
  // This also deactivates main. The last Tab then has no target, and its dropped line carries no
  // handle.
  windows.show(main, ShowCommand::Hide);
  now.keyDown(vk::kTab);

  EXPECT_TRUE(traceMatches("key targets",
                           {
                               "key-down #2 0x09",
                               "show #2 hide",
                               "hiding #2",
                               "focus-lost #2",
                               "key-down #1 0x09",
                               "show #1 hide",
                               "hiding #1",
                               "deactivate #1",
                               "dropped key-down",
                           },
                           trace));
  EXPECT_EQ(mainClient.inputs.size(), 1u);
}

TEST_F(InputTest, QueuedInputIsRoutedWhenTheLoopFetchesIt) {
  const WindowHandle other = windows.createWindow(childSpec(main, {0, 0, 8, 8}, 110, nullptr));
  windows.show(other, ShowCommand::ShowNoActivate);
  trace.clear();
  // The target is chosen on delivery, not on queueing: A still finds the focus on #2, then the
  // task moves it, so B goes to #3 although it was queued before the task ran.
  queued.keyStroke('A');
  windows.postTask([&] { windows.setFocus(other); });
  queued.keyDown('B');
  queued.closeRequest(main);
  EXPECT_TRUE(trace.lines().empty());

  windows.deliverPendingMessages();

  // The paint owed since #3 was shown comes last, after everything that was posted.
  EXPECT_TRUE(traceMatches("queued input",
                           {
                               "key-down #2 0x41",
                               "key-up #2 0x41",
                               "focus-lost #2",
                               "focus #3",
                               "key-down #3 0x42",
                               "close-request #1",
                               "paint #3",
                           },
                           trace));
}

TEST_F(InputTest, ADoubleClickArrivesAsTheDesktopReportsIt) {
  now.doubleClick(main, {20, 30});

  EXPECT_TRUE(traceMatches("double click",
                           {
                               "button-down #2 left 12,6",
                               "button-up #2 left 12,6",
                               "double-click #2 left 12,6",
                               "button-up #2 left 12,6",
                           },
                           trace));
}

TEST_F(InputTest, AComposingInputMethodTakesEveryKeyUntilEscOrEnterEndsIt) {
  for (const int ending : {vk::kEscape, vk::kReturn}) {
    trace.clear();
    now.startComposition();
    now.keyStroke('N');
    now.keyDown(vk::kTab, {.shift = true});
    // The key that ends the composition is itself still reported as 0xE5; its release and the next
    // press carry the real code.
    now.keyDown(ending);
    EXPECT_FALSE(now.composing());
    now.keyUp(ending);
    now.keyDown(ending);

    const std::string code = ending == vk::kEscape ? "0x1B" : "0x0D";
    EXPECT_TRUE(traceMatches("composition ended by " + code,
                             {
                                 "key-down #2 0xE5",
                                 "key-up #2 0xE5",
                                 "key-down #2 0xE5 shift",
                                 "key-down #2 0xE5",
                                 "key-up #2 " + code,
                                 "key-down #2 " + code,
                             },
                             trace));
  }
}

TEST_F(InputTest, EndOfSessionAsksEveryTopLevelWindowUntilOneRefuses) {
  ScriptedClient secondClient, thirdClient;
  const WindowHandle second = windows.createWindow(topLevelSpec(&secondClient));
  windows.createWindow(topLevelSpec(&thirdClient));
  secondClient.queryEndSession = [] { return false; };
  trace.clear();

  // The round stops at the refusal of #3, so #4 is not asked until #3 is destroyed. The box #2 is
  // a child window and is not asked in either round.
  now.endSession();
  windows.destroyWindow(second);
  EXPECT_TRUE(windows.queryEndSession());

  EXPECT_TRUE(traceMatches("end of session",
                           {
                               "query-end-session #1",
                               "query-end-session #3",
                               "end-session refused #3",
                               "destroy #3",
                               "final-destroy #3",
                               "query-end-session #1",
                               "query-end-session #4",
                           },
                           trace));
}

}  // namespace
}  // namespace platform::headless
