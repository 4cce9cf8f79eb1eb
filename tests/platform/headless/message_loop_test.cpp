/*
 * Checks the order in which the headless message loop handles posted tasks, a posted quit, paints
 * and idle calls, and what its painter records. The loop delivers what is waiting, then calls the
 * idle handler until that answers Done, then blocks. On blocking it runs an action registered with
 * whenBlocked, and if none is left it gives up with kLoopStalled. Time comes from a clock the
 * tests move themselves, so the idle times in the trace are exact.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_window_system.h"
#include "platform/headless/trace_matchers.h"
#include "tests/platform/headless/scripted_client.h"

namespace platform::headless {
namespace {

class MessageLoopTest : public ::testing::Test {
 protected:
  Trace trace;
  HeadlessWindowSystem windows{trace};
};

TEST_F(MessageLoopTest, IdleRunsUntilDoneWithTheTimeSinceIdleBeganThenTheLoopStalls) {
  // Starting the clock at 500 shows that idle time counts from the start of the idle period: the
  // first call still gets 0.
  windows.advanceClock(500);
  // The clock moves on by 10 for each idle call, hence 0, 10 and 20. The third call answers Done,
  // and with nothing left to wake the loop it stalls.
  windows.setIdleTick(10);
  int calls = 0;
  const int code = windows.runMessageLoop(
      [&](std::uint32_t) { return ++calls < 3 ? IdleAnswer::WantsMore : IdleAnswer::Done; });

  EXPECT_EQ(code, kLoopStalled);
  EXPECT_TRUE(
      traceMatches("idle until done", {"idle 0", "idle 10", "idle 20", "loop stalled"}, trace));
}

TEST_F(MessageLoopTest, AMessageEndsTheIdlePeriodAndTheNextOneStartsAtZero) {
  std::vector<std::uint32_t> seen;
  // One action is used up each time the loop blocks: the first block only adds a trace line, the
  // second posts the quit.
  windows.whenBlocked([&] { trace.add("user acts"); });
  windows.whenBlocked([&] { windows.postQuit(7); });
  const int code = windows.runMessageLoop([&](std::uint32_t ms) {
    seen.push_back(ms);
    // The first call of a period moves the clock by 25 and asks for another; that one sees 25 and
    // ends the period. A second 0 in the list shows that the count began again.
    if (ms == 0) {
      windows.advanceClock(25);
      return IdleAnswer::WantsMore;
    }
    return IdleAnswer::Done;
  });

  EXPECT_EQ(code, 7);
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{0, 25, 0, 25}));
  EXPECT_TRUE(traceMatches("two idle periods",
                           {"idle 0", "idle 25", "user acts", "idle 0", "idle 25", "quit 7"},
                           trace));
}

TEST_F(MessageLoopTest, WaitingMessagesComeBeforeTheQuitAndPaintsAfterIt) {
  const WindowHandle main = windows.createWindow(topLevelSpec(nullptr));
  // The paint this leaves owing is missing from the expected trace, because the loop returns on
  // the quit before it gets to paints.
  windows.show(main, ShowCommand::ShowNoActivate);
  trace.clear();
  windows.postTask([&] { trace.add("task 1"); });
  windows.postQuit(3);
  windows.postTask([&] { trace.add("task 2"); });

  // Both tasks run, even the one posted after the quit, and the quit line is written at the moment
  // of posting. A null idle handler is accepted.
  EXPECT_EQ(windows.runMessageLoop(nullptr), 3);
  EXPECT_TRUE(traceMatches("quit", {"quit 3", "task 1", "task 2"}, trace));
}

TEST_F(MessageLoopTest, DeliverPendingMessagesLeavesTheQuitForTheLoop) {
  windows.postTask([&] { trace.add("task"); });
  windows.postQuit(0);
  windows.deliverPendingMessages();
  EXPECT_TRUE(traceMatches("pending before the loop", {"quit 0", "task"}, trace));

  bool idleCalled = false;
  // The quit kept back earlier ends the loop at once with code 0, before the idle handler gets a
  // call.
  EXPECT_EQ(windows.runMessageLoop([&](std::uint32_t) {
    idleCalled = true;
    return IdleAnswer::Done;
  }),
            0);
  EXPECT_FALSE(idleCalled);
}

TEST_F(MessageLoopTest, InvalidationsCoalesceIntoOnePaintPerVisibleWindow) {
  ScriptedClient mainClient, labelClient;
  const WindowHandle main = windows.createWindow(topLevelSpec(&mainClient));
  const WindowHandle label =
      windows.createWindow(childSpec(main, {8, 416, 136, 24}, 100, &labelClient));
  WindowSpec whiteSpec = childSpec(main, {0, 0, 20, 10}, 110, nullptr);
  whiteSpec.paintsWhite = true;
  const WindowHandle white = windows.createWindow(whiteSpec);
  const WindowHandle hidden = windows.createWindow(childSpec(main, {0, 0, 5, 5}, 120, nullptr));
  mainClient.paint = [](Painter& painter, const Rect& dirty) { painter.fill(dirty, 0x00F0F0F0); };
  labelClient.paint = [](Painter& painter, const Rect& dirty) {
    painter.drawCentredLine(dirty, "link", std::nullopt, 0x00FF0000);
  };
  // The children are shown before their parent, yet no paint happens until messages are delivered.
  windows.show(label, ShowCommand::ShowNoActivate);
  windows.show(white, ShowCommand::ShowNoActivate);
  windows.show(main, ShowCommand::ShowNoActivate);
  windows.invalidate(label);
  windows.invalidate(main);
  // A window that was not shown leaves neither an invalidate line nor a paint line.
  windows.invalidate(hidden);
  windows.deliverPendingMessages();
  // Two invalidations before one delivery give a single paint, and the other windows are not
  // painted again.
  windows.invalidate(white);
  windows.invalidate(white);
  windows.deliverPendingMessages();

  EXPECT_TRUE(traceMatches("paints",
                           {
                               "create #1",
                               "create #2 parent #1 id 100",
                               "create #3 parent #1 id 110",
                               "create #4 parent #1 id 120",
                               "show #2 noactivate",
                               "showing #2",
                               "show #3 noactivate",
                               "showing #3",
                               "show #1 noactivate",
                               "showing #1",
                               "invalidate #2",
                               "invalidate #1",
                               "paint #1",
                               "paint #2",
                               "paint #3",
                               "invalidate #3",
                               "invalidate #3",
                               "paint #3",
                           },
                           trace));
  const LogFont guiFont = windows.defaultGuiFont();
  using Kind = PaintOp::Kind;
  // Main's client area is its 678 by 476 rectangle less the frame, which gives 672 by 451. White
  // is painted twice in the trace but has one fill here.
  EXPECT_EQ(windows.paintOps(),
            (std::vector<PaintOp>{
                {main, Kind::Fill, {0, 0, 672, 451}, 0x00F0F0F0, "", {}},
                {label, Kind::Text, {0, 0, 136, 24}, 0x00FF0000, "link", guiFont},
                {white, Kind::Fill, {0, 0, 20, 10}, 0x00FFFFFF, "", {}},  // the class background
            }));
}

TEST_F(MessageLoopTest, TheRecordingPainterMeasuresSixPixelsPerByte) {
  std::vector<PaintOp> ops;
  RecordingPainter painter(WindowHandle{1}, windows.defaultGuiFont(), ops);
  LogFont big;
  // A negative height counts by its size, so -20 measures 20 high; a height of zero falls back to
  // 12, as does no font at all.
  big.height = -20;
  LogFont zero;

  EXPECT_EQ(painter.measureText("abc", std::nullopt), (Size{18, 12}));
  // Two bytes make 12 pixels, even where they form one double-byte character.
  EXPECT_EQ(painter.measureText("\xD6\xD0", big), (Size{12, 20}));
  EXPECT_EQ(painter.measureText("", zero), (Size{0, 12}));
}

}  // namespace
}  // namespace platform::headless
