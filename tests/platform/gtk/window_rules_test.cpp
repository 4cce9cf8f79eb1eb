/*
 * Checks the order of activation, focus, capture and destruction across one top-level window and
 * its two children, with real pointer events from xdotool. The clients write to one shared trace
 * and act on the window system from inside their callbacks, so nested messages are covered as
 * well. The fixture builds the windows, and a test then calls showAndSettle before it provokes
 * anything. A separate test compares client sizes for several frame styles without showing a
 * window.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/gtk/gtk_window_system.h"
#include "platform/window_style.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

// One trace for every window, so that the order across windows shows; the top-level behaves as
// the runtime's window kind does: on activation it takes the focus and passes it to its child.
struct Road {
  std::vector<std::string> trace;
  // The fixture's constructor sets this before a window exists; the callbacks use it without a
  // check.
  WindowSystem* windows = nullptr;
};

class RoadClient : public WindowClient {
 public:
  RoadClient(Road& road, std::string name) : road_(road), name_(std::move(name)) {}
  // Filled in after createWindow returns, so a callback that runs during creation still sees an
  // empty handle.
  WindowHandle handle;
  // An empty handle keeps the focus where it is.
  WindowHandle passesFocusTo;
  bool capturesOnMove = false;
  std::vector<InputMessage> inputs;

  void onActivate(bool active) override {
    add(active ? "activate" : "deactivate");
    if (active) road_.windows->setFocus(handle);
  }
  void onFocusReceived() override {
    add("focus");
    if (passesFocusTo) road_.windows->setFocus(passesFocusTo);
  }
  void onFocusLost() override { add("focus-lost"); }
  void onDestroy() override {
    // The capture is looked up while the message runs, so the trace shows whether it was dropped
    // before the destruction began.
    add(std::string("destroy, capture ") + (road_.windows->capture() ? "held" : "none"));
  }
  void onFinalDestroy() override { add("final-destroy"); }
  void onInput(const InputMessage& message) override {
    // Recorded before the filter below, so tests see presses and moves even from a client that
    // doesn't capture.
    inputs.push_back(message);
    if (!capturesOnMove || message.kind != InputKind::MouseMove) return;
    const Size client = road_.windows->clientSizeOf(handle);
    // As a hyperlink label does: the pointer is held while it is over the window.
    if (Rect{0, 0, client.width, client.height}.contains(message.position)) {
      // Asked for again on each move inside the window, also when the client already holds the
      // capture.
      road_.windows->setCapture(handle);
    } else if (road_.windows->capture() == handle) {
      road_.windows->releaseCapture();
    }
  }
  bool pressed() const {
    return std::any_of(inputs.begin(), inputs.end(), [](const InputMessage& m) {
      // Presses of two rounds in quick succession make a double click.
      return m.kind == InputKind::ButtonDown || m.kind == InputKind::ButtonDoubleClick;
    });
  }

 private:
  void add(const std::string& what) { road_.trace.push_back(what + " " + name_); }
  Road& road_;
  std::string name_;
};

class GtkWindowRules : public ::testing::Test {
 protected:
  GtkWindowRules() { road_.windows = &windows_; }
  void SetUp() override {
    top_.handle = windows_.createWindow(topLevelSpec("rules", {100, 100, 406, 325}, top_));
    left_.handle = windows_.createWindow(childSpec(top_.handle, {20, 20, 150, 100}, left_));
    right_.handle = windows_.createWindow(childSpec(top_.handle, {220, 20, 150, 100}, right_));
    // From here on, focus that reaches the top-level goes on to the left child.
    top_.passesFocusTo = left_.handle;
    // The children are made visible without activation, so the trace is still empty when the
    // top-level is shown.
    windows_.show(left_.handle, ShowCommand::ShowNoActivate);
    windows_.show(right_.handle, ShowCommand::ShowNoActivate);
  }
  void TearDown() override {
    // A test may have destroyed the top-level itself; its children go with it.
    if (windows_.isWindow(top_.handle)) windows_.destroyWindow(top_.handle);
  }
  void showAndSettle() {
    windows_.show(top_.handle, ShowCommand::Show);
    ASSERT_TRUE(pumpUntil([&] { return gtk_window_is_active(windows_.gtkWindowOf(top_.handle)); }));
    pumpFor(300);
  }
  Point onScreen(const RoadClient& child, Point client) {
    return screenPointOf(windows_.clientWidgetOf(child.handle), client);
  }

  // Declared first and so destroyed last. The clients go away earlier, which is why TearDown
  // destroys the windows while the clients still exist.
  GtkWindowSystem windows_;
  // Stands before the clients because they keep a reference to it.
  Road road_;
  RoadClient top_{road_, "top"};
  RoadClient left_{road_, "left"};
  RoadClient right_{road_, "right"};
};

TEST_F(GtkWindowRules, ShowPassesTheFocusOnceAndTheWindowManagersAnswerChangesNothing) {
  showAndSettle();
  // The calls are nested: activation sets the focus to top, whose focus message passes it to left.
  // One entry of each kind after the settling time means that the window manager's answer added
  // nothing.
  const std::vector<std::string> expected = {"activate top", "focus top", "focus-lost top",
                                             "focus left"};
  EXPECT_EQ(road_.trace, expected);
  EXPECT_EQ(windows_.focus(), left_.handle);
}

TEST_F(GtkWindowRules, DestroyDeactivatesAndDropsFocusAndCaptureBeforeTheDestroyMessages) {
  showAndSettle();
  windows_.setCapture(right_.handle);
  road_.trace.clear();
  windows_.destroyWindow(top_.handle);
  // The destroy messages go from the parent down, and the final ones come from the children up. In
  // both rounds the right child, created last, comes before the left one.
  const std::vector<std::string> expected = {"deactivate top",
                                             "focus-lost left",
                                             "destroy, capture none top",
                                             "destroy, capture none right",
                                             "destroy, capture none left",
                                             "final-destroy right",
                                             "final-destroy left",
                                             "final-destroy top"};
  EXPECT_EQ(road_.trace, expected);
  EXPECT_FALSE(windows_.capture());
  EXPECT_FALSE(windows_.activeWindow());
  EXPECT_FALSE(windows_.focus());
}

TEST_F(GtkWindowRules, APressRightAfterAJumpFromTheCaptureHolderGoesWhereThePointerIs) {
  showAndSettle();
  left_.capturesOnMove = true;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    // Otherwise a press from an earlier round would satisfy the wait below at once.
    right_.inputs.clear();
    const Point holder = onScreen(left_, {75, 50});
    ASSERT_TRUE(runTool(
        {"xdotool", "mousemove", "--sync", std::to_string(holder.x), std::to_string(holder.y)}));
    ASSERT_TRUE(pumpUntil([&] { return windows_.capture() == left_.handle; }));
    const Point target = onScreen(right_, {75, 50});
    // Move and click are one xdotool run, so the press follows the jump closely. In the holder's
    // coordinates the target is at x = 75 + 200 = 275, outside its width of 150, so the move has
    // to release the capture before the press is delivered.
    ASSERT_TRUE(runTool({"xdotool", "mousemove", "--sync", std::to_string(target.x),
                         std::to_string(target.y), "click", "1"}));
    ASSERT_TRUE(pumpUntil([&] { return right_.pressed(); }));
    EXPECT_FALSE(windows_.capture());
  }
}

TEST_F(GtkWindowRules, LeavingTheTopLevelIsAMoveOutsideTheHolder) {
  showAndSettle();
  left_.capturesOnMove = true;
  const Point holder = onScreen(left_, {75, 50});
  ASSERT_TRUE(runTool(
      {"xdotool", "mousemove", "--sync", std::to_string(holder.x), std::to_string(holder.y)}));
  ASSERT_TRUE(pumpUntil([&] { return windows_.capture() == left_.handle; }));
  // The window spans x from 100 to 506, so x = 5 is outside it, and no other window of this test
  // gets the move.
  ASSERT_TRUE(runTool({"xdotool", "mousemove", "--sync", "5", "740"}));
  EXPECT_TRUE(pumpUntil([&] { return !windows_.capture(); }));
  const Size size = windows_.clientSizeOf(left_.handle);
  ASSERT_FALSE(left_.inputs.empty());
  const Rect client{0, 0, size.width, size.height};
  EXPECT_FALSE(client.contains(left_.inputs.back().position));
}

TEST_F(GtkWindowRules, CapturedPointerEventsComeInTheHoldersCoordinatesFromOverAnotherWindow) {
  showAndSettle();
  // capturesOnMove stays false here, so the client doesn't release the capture when the pointer is
  // outside it.
  windows_.setCapture(left_.handle);
  const Point over = onScreen(right_, {10, 10});
  ASSERT_TRUE(runTool({"xdotool", "mousemove", "--sync", std::to_string(over.x),
                       std::to_string(over.y), "click", "1"}));
  ASSERT_TRUE(pumpUntil([&] { return left_.pressed(); }));
  EXPECT_TRUE(right_.inputs.empty());
  const auto press = std::find_if(left_.inputs.begin(), left_.inputs.end(),
                                  [](const auto& m) { return m.kind == InputKind::ButtonDown; });
  // The right child starts 220 - 20 = 200 pixels further right at the same height, so its point
  // (10, 10) is (210, 10) for the left one.
  EXPECT_EQ(press->position, (Point{210, 10}));
  windows_.releaseCapture();
}

TEST(GtkClientArea, EachFrameStyleLeavesTheClientAreaTheHeadlessPlatformDoes) {
  struct Case {
    const char* name;
    std::uint32_t style;
    Size client;
  };
  // Taken from 678 x 476: a dialog frame costs 6 each way, a caption 6 and 25, and a thick frame
  // adds nothing to the caption's cost. A border alone costs nothing.
  const Case cases[] = {
      {"border alone", style::kBorder, {678, 476}},
      {"dialog frame", style::kDialogFrame, {672, 470}},
      {"caption", style::kCaption, {672, 451}},
      {"caption and thick frame", style::kCaption | style::kThickFrame, {672, 451}},
      {"no frame", 0, {678, 476}},
  };
  for (const Case& c : cases) {
    GtkWindowSystem windows;
    RecordingClient client;
    WindowSpec spec = topLevelSpec("frame", {10, 10, 678, 476}, client);
    // Replaces both style words from topLevelSpec, so that the case's style is the only one at
    // work.
    spec.styles = {c.style, 0};
    const WindowHandle window = windows.createWindow(spec);
    EXPECT_EQ(windows.clientSizeOf(window), c.client) << c.name;
    windows.destroyWindow(window);
  }
}

}  // namespace
}  // namespace platform::gtk::testing
