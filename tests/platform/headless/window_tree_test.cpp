/*
 * Drives the headless window system through creation, stacking, re-parenting, resizing, showing
 * and destruction, then checks both what its getters answer and the text lines it leaves in a
 * Trace. Those lines name a window by # and its handle's number, which counts up from 1 in
 * creation order, so swapping two createWindow calls changes the expected lines. Where setup would
 * add lines of its own, the test clears the trace just before the calls it examines. Paints wait
 * until deliverPendingMessages runs, whereas destroy messages arrive during destroyWindow itself.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_window_system.h"
#include "platform/headless/trace_matchers.h"
#include "tests/platform/headless/scripted_client.h"

namespace platform::headless {
namespace {

// googletest builds a new fixture object for each test, so handle numbers, stacking and desktop
// metrics start afresh. The trace has to stay declared ahead of the window system, which is
// constructed from it.
class WindowTreeTest : public ::testing::Test {
 protected:
  Trace trace;
  HeadlessWindowSystem windows{trace};
};

// By creation order main is #1, page #2, box #3 and label #4. Label was created after page, so it
// lies on top and is visited first: destroy runs 1, 4, 2, 3 and final-destroy runs 4, 3, 2, 1.
// Activation, focus and capture are taken away before the first destroy message.
TEST_F(WindowTreeTest, DestroyDeliversDestroyParentsFirstThenFinalDestroyChildrenFirst) {
  ScriptedClient mainClient, pageClient, boxClient, labelClient;
  const WindowHandle main = windows.createWindow(topLevelSpec(&mainClient));
  const WindowHandle page =
      windows.createWindow(childSpec(main, {0, 0, 600, 400}, 100, &pageClient));
  const WindowHandle box =
      windows.createWindow(childSpec(page, {8, 24, 500, 300}, 110, &boxClient));
  const WindowHandle label =
      windows.createWindow(childSpec(main, {8, 416, 136, 24}, 120, &labelClient));
  // After these calls main is active, box has the focus and label, though never shown, holds the
  // capture, so the destroy has all three to take away.
  windows.show(box, ShowCommand::ShowNoActivate);
  windows.show(page, ShowCommand::ShowNoActivate);
  windows.show(main, ShowCommand::Show);
  windows.setFocus(box);
  windows.setCapture(label);

  // While the destroy messages run, every window of the tree still exists.
  std::vector<bool> boxExistedAtEachDestroy;
  // Each client that hears its destroy adds one entry, so the vector's length tells how many were
  // called and its values tell whether box was still a window.
  const auto noteBox = [&] { boxExistedAtEachDestroy.push_back(windows.isWindow(box)); };
  mainClient.destroy = noteBox;
  pageClient.destroy = [&] {
    noteBox();
    windows.destroyWindow(box);  // already under way: the box's client is called no more
  };
  boxClient.destroy = noteBox;
  labelClient.destroy = noteBox;
  bool boxGoneAtPageFinalDestroy = false;
  // Final-destroy reaches children first, so box's handle is already dead when page gets its turn.
  pageClient.finalDestroy = [&] { boxGoneAtPageFinalDestroy = !windows.isWindow(box); };
  // A client that acts on a window being destroyed gets nothing more.
  boxClient.finalDestroy = [&] { windows.setFocus(label); };

  trace.clear();
  windows.destroyWindow(main);

  EXPECT_TRUE(traceMatches("destroy of a nested tree",
                           {
                               "deactivate #1",
                               "focus-lost #3",
                               "capture-dropped #4",
                               "destroy #1",
                               "destroy #4",
                               "destroy #2",
                               "destroy #3",
                               "final-destroy #4",
                               "final-destroy #3",
                               "final-destroy #2",
                               "final-destroy #1",
                           },
                           trace));
  EXPECT_EQ(boxExistedAtEachDestroy, std::vector<bool>(3, true))
      << "main, label, page; not the box";
  EXPECT_TRUE(boxGoneAtPageFinalDestroy);
  for (const WindowHandle w : {main, page, box, label}) EXPECT_FALSE(windows.isWindow(w));
  EXPECT_FALSE(windows.focus());
  EXPECT_FALSE(windows.activeWindow());
  EXPECT_FALSE(windows.capture());
  EXPECT_TRUE(windows.topLevelWindows().empty());
}

// Only a and main are shown; b stays hidden and must still be listed as a child afterwards. The
// parent's paint comes from the second delivery, after both destroy messages.
TEST_F(WindowTreeTest, DestroyingAChildRepaintsItsParentAndLeavesSiblings) {
  const WindowHandle main = windows.createWindow(topLevelSpec(nullptr));
  const WindowHandle a = windows.createWindow(childSpec(main, {0, 0, 10, 10}, 100, nullptr));
  const WindowHandle b = windows.createWindow(childSpec(main, {0, 0, 10, 10}, 110, nullptr));
  windows.show(a, ShowCommand::ShowNoActivate);
  windows.show(main, ShowCommand::ShowNoActivate);
  // Delivers the paints left over from showing the windows. If they were still pending, the paint
  // #1 expected below would not prove that destroying the child caused it.
  windows.deliverPendingMessages();
  trace.clear();

  windows.destroyWindow(a);
  windows.deliverPendingMessages();

  EXPECT_TRUE(
      traceMatches("destroy of a child", {"destroy #2", "final-destroy #2", "paint #1"}, trace));
  EXPECT_EQ(windows.childrenOf(main), std::vector<WindowHandle>{b});
}

// childrenOf lists the topmost window first, so creating a, b, c gives c, b, a. The rectangles are
// all empty, as stacking does not depend on area.
TEST_F(WindowTreeTest, NewChildrenGoOnTopAndStackingCallsReorderSiblings) {
  const WindowHandle main = windows.createWindow(topLevelSpec(nullptr));
  const WindowHandle a = windows.createWindow(childSpec(main, {}, 100, nullptr));
  const WindowHandle b = windows.createWindow(childSpec(main, {}, 110, nullptr));
  const WindowHandle c = windows.createWindow(childSpec(main, {}, 120, nullptr));
  using List = std::vector<WindowHandle>;
  EXPECT_EQ(windows.childrenOf(main), (List{c, b, a}));

  windows.placeOnTop(a);
  EXPECT_EQ(windows.childrenOf(main), (List{a, c, b}));
  // placeBelow puts its first window directly under its second: a leaves the front of a, c, b and
  // lands after b, giving c, b, a.
  windows.placeBelow(a, b);
  EXPECT_EQ(windows.childrenOf(main), (List{c, b, a}));
  windows.placeBelow(c, a);
  EXPECT_EQ(windows.childrenOf(main), (List{b, a, c}));

  const WindowHandle other = windows.createWindow(topLevelSpec(nullptr));
  const WindowHandle stranger = windows.createWindow(childSpec(other, {}, 100, nullptr));
  trace.clear();
  // Stranger is a child of other, so it has no place in main's stack. Both this call and placing a
  // window below itself must change nothing and write no trace line.
  windows.placeBelow(a, stranger);  // not a sibling
  windows.placeBelow(a, a);
  EXPECT_EQ(windows.childrenOf(main), (List{b, a, c}));
  EXPECT_TRUE(trace.lines().empty());
}

// The rectangle's four numbers come through setParent unchanged; they are not adjusted for the
// container's own left edge of -8. Resident is there first so that the list can show box arriving
// above it.
TEST_F(WindowTreeTest, SetParentKeepsTheRectangleAndPutsTheWindowOnTopOfItsNewSiblings) {
  const WindowHandle main = windows.createWindow(topLevelSpec(nullptr));
  const WindowHandle container =
      windows.createWindow(childSpec(main, {-8, 0, 688, 400}, 100, nullptr));
  const WindowHandle resident =
      windows.createWindow(childSpec(container, {0, 0, 5, 5}, 1, nullptr));
  const WindowHandle box = windows.createWindow(childSpec(main, {8, 24, 552, 376}, 110, nullptr));

  windows.setParent(box, container);
  // Box is already inside container here, so accepting this call would leave the two as each
  // other's parent, cut off from main.
  windows.setParent(container, box);  // would make a cycle: ignored

  EXPECT_EQ(windows.parentOf(box), container);
  EXPECT_EQ(windows.parentOf(container), main);
  EXPECT_EQ(windows.childrenOf(container), (std::vector<WindowHandle>{box, resident}));
  EXPECT_EQ(windows.childrenOf(main), std::vector<WindowHandle>{container});
  EXPECT_EQ(windows.rectOf(box), (Rect{8, 24, 552, 376}));
}

TEST_F(WindowTreeTest, ClientAreaFollowsFrameAndCaptionStyles) {
  struct Case {
    std::uint32_t style;
    Size client;
  };
  // The top-level windows measure 678x476 outside. A dialog or thick frame takes 3 from each side,
  // giving 672x470, and a caption takes another 19 from the height, giving 451. The caption case
  // names no separate frame style yet loses the frame as well. A plain border takes nothing.
  const Case cases[] = {
      {style::kCaption | style::kSystemMenu | style::kClipChildren, {672, 451}},
      {style::kDialogFrame, {672, 470}},
      {style::kThickFrame, {672, 470}},
      {style::kBorder, {678, 476}},
      {0, {678, 476}},
  };
  for (const Case& c : cases) {
    WindowSpec spec = topLevelSpec(nullptr);
    spec.styles.style = c.style;
    const WindowHandle w = windows.createWindow(spec);
    EXPECT_EQ(windows.clientSizeOf(w), c.client) << std::hex << c.style;
    // The child keeps its full 688x400 as client area, whatever its parent's style and despite
    // starting at -8.
    const WindowHandle child = windows.createWindow(childSpec(w, {-8, 0, 688, 400}, 1, nullptr));
    EXPECT_EQ(windows.clientSizeOf(child), (Size{688, 400}));
  }
}

TEST_F(WindowTreeTest, RectAndStyleChangesReportMovesAndSizes) {
  ScriptedClient client;
  const WindowHandle main = windows.createWindow(topLevelSpec(&client, {0, 0, 678, 476}));
  trace.clear();

  // Only the origin differs from the rectangle given at creation, so a move is reported and no
  // resize.
  windows.setRect(main, {173, 146, 678, 476});
  // The resize reports the client size, not the outer one: 700 - 6 = 694 and 500 - 6 - 19 = 475.
  windows.setRect(main, {173, 146, 700, 500});
  // An unchanged rectangle still writes its set-rect line, but neither a move nor a resize
  // follows.
  windows.setRect(main, {173, 146, 700, 500});
  // Dropping the caption gives its 19 rows back to the client area, 475 to 494, so a style change
  // alone can cause a resize.
  windows.setStyles(main, {style::kDialogFrame, 0});
  // The visible bit is traced as it was passed in, but it neither resizes the window nor shows it.
  windows.setStyles(main, {style::kDialogFrame | style::kVisible, 0});

  EXPECT_TRUE(traceMatches("moves and sizes",
                           {
                               "set-rect #1 173,146 678x476",
                               "moved #1 173,146",
                               "set-rect #1 173,146 700x500",
                               "resized #1 694x475",
                               "set-rect #1 173,146 700x500",
                               "set-styles #1 0x00400000 0x00000000",
                               "resized #1 694x494",
                               "set-styles #1 0x10400000 0x00000000",
                           },
                           trace));
  EXPECT_EQ(windows.stylesOf(main).style, style::kDialogFrame);  // hidden: no visible bit
}

// The visible style bit and isVisible answer different questions. The bit follows the window's own
// shown state, so the child has it while main is still hidden; isVisible also needs main to be
// shown, and turns false again when main is hidden.
TEST_F(WindowTreeTest, VisibilityNeedsEveryAncestorShownAndStylesReportIt) {
  WindowSpec spec = topLevelSpec(nullptr);
  spec.styles.style |= style::kVisible;  // ignored: every window starts hidden
  const WindowHandle main = windows.createWindow(spec);
  const WindowHandle child = windows.createWindow(childSpec(main, {}, 100, nullptr));
  EXPECT_FALSE(windows.isVisible(main));

  windows.show(child, ShowCommand::ShowNoActivate);
  EXPECT_FALSE(windows.isVisible(child));
  EXPECT_NE(windows.stylesOf(child).style & style::kVisible, 0u);

  windows.show(main, ShowCommand::ShowNoActivate);
  EXPECT_TRUE(windows.isVisible(child));
  windows.show(main, ShowCommand::Hide);
  EXPECT_FALSE(windows.isVisible(child));
}

TEST_F(WindowTreeTest, StaleHandlesNameNoWindowAndAreNeverReused) {
  ScriptedClient client;
  const WindowHandle first = windows.createWindow(topLevelSpec(&client));
  windows.setText(first, "title");
  windows.destroyWindow(first);
  // Created after the destroy, when a system that recycled handles could hand out the first one
  // again.
  const WindowHandle second = windows.createWindow(topLevelSpec(nullptr));
  trace.clear();

  // Calls on a dead handle must be silent no-ops: no line in the trace, and getters that answer
  // false, empty text or an empty rectangle. The text set earlier makes sure that the old title is
  // not what comes back.
  windows.show(first, ShowCommand::Show);
  windows.setText(first, "again");
  windows.setRect(first, {1, 2, 3, 4});
  windows.invalidate(first);
  windows.setCapture(first);
  windows.destroyWindow(first);
  EXPECT_NE(second, first);
  EXPECT_FALSE(windows.isWindow(first));
  EXPECT_FALSE(windows.isVisible(first));
  EXPECT_FALSE(windows.isEnabled(first));
  EXPECT_EQ(windows.textOf(first), "");
  EXPECT_EQ(windows.rectOf(first), Rect{});
  EXPECT_TRUE(windows.childrenOf(first).empty());
  EXPECT_TRUE(trace.lines().empty());
}

TEST_F(WindowTreeTest, RefusedCreationsAnswerNoHandle) {
  const WindowHandle main = windows.createWindow(topLevelSpec(nullptr));
  // The predicate sees the spec of a window about to be created, and returning true refuses it.
  // Here only id 150 matches.
  windows.refuseCreation([](const WindowSpec& spec) { return spec.childId == 150; });

  EXPECT_TRUE(windows.createWindow(childSpec(main, {}, 140, nullptr)));
  EXPECT_FALSE(windows.createWindow(childSpec(main, {}, 150, nullptr)));
  // Id 160 passes the predicate; this one is refused because no window has handle 99. Both
  // refusals give a handle that tests false and leave a line with the parent and id.
  EXPECT_FALSE(windows.createWindow(childSpec(WindowHandle{99}, {}, 160, nullptr)));

  EXPECT_TRUE(traceMatches("refusals",
                           {
                               "create #1",
                               "create #2 parent #1 id 140",
                               "create refused parent #1 id 150",
                               "create refused parent #99 id 160",
                           },
                           trace));
}

// Enabling, capturing and releasing write a line only on a real change: enabling an enabled
// window, capturing twice and releasing twice add nothing. Text is different, since setting an
// empty one is traced, with brackets to keep it readable.
TEST_F(WindowTreeTest, SettersAreTracedOnlyWhenTheyChangeSomethingAndReadBack) {
  WindowSpec spec = topLevelSpec(nullptr);
  spec.windowClass = "FormWindow";
  const WindowHandle main = windows.createWindow(spec);
  trace.clear();

  windows.setText(main, "");
  windows.setCursor(main, Cursor::Hand);
  windows.setIcons(main, windows.defaultIcon(32), windows.defaultIcon(16));
  windows.setEnabled(main, true);
  windows.setEnabled(main, false);
  windows.setCapture(main);
  windows.setCapture(main);
  windows.releaseCapture();
  windows.releaseCapture();

  EXPECT_TRUE(traceMatches("setters",
                           {
                               "set-text #1 []",
                               "set-cursor #1 hand",
                               "set-icons #1 32 16",
                               "enable #1 0",
                               "capture #1",
                               "release-capture #1",
                           },
                           trace));
  EXPECT_EQ(windows.textOf(main), "");
  EXPECT_EQ(windows.classOf(main), "FormWindow");
  EXPECT_EQ(windows.cursorOf(main), Cursor::Hand);
  // The enabled state has no separate store as far as callers see: disabling shows up as a bit in
  // the reported styles.
  EXPECT_NE(windows.stylesOf(main).style & style::kDisabled, 0u);
}

// The frame width of 3 and caption height of 19 are the amounts that the client area tests
// subtract, so changing either default breaks their expected sizes too.
TEST_F(WindowTreeTest, DesktopMetricsAreFixedUnlessATestSetsThem) {
  EXPECT_EQ(windows.screenSize(), (Size{1024, 768}));
  EXPECT_EQ(windows.dialogFrameWidth(), 3);
  EXPECT_EQ(windows.captionHeight(), 19);
  EXPECT_EQ(windows.systemColour(SystemColour::ButtonFace), 0x00F0F0F0u);
  EXPECT_EQ(windows.systemColour(SystemColour::Highlight), 0x00D77800u);
  EXPECT_EQ(windows.defaultGuiFont().height, -12);
  EXPECT_STREQ(windows.defaultGuiFont().faceName.data(), "Tahoma");

  windows.setScreenSize({639, 479});
  // Setting one colour must leave the others at their defaults, which the ButtonFace check
  // confirms.
  windows.setSystemColour(SystemColour::Highlight, 0x00123456);
  EXPECT_EQ(windows.screenSize(), (Size{639, 479}));
  EXPECT_EQ(windows.systemColour(SystemColour::Highlight), 0x00123456u);
  EXPECT_EQ(windows.systemColour(SystemColour::ButtonFace), 0x00F0F0F0u);
}

}  // namespace
}  // namespace platform::headless
