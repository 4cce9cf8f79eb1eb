/*
 * Checks that the stacking order of two overlapping children decides both what is drawn and what
 * is clicked. Each child fills itself with its own colour and records its input, so one point in
 * the overlap tells which is on top: screenPixel reads its colour, and an xdotool click shows
 * whose client got the press. It needs a real display and time for painting, which is why the
 * fixture pumps after each change.
 */
#include <gtest/gtest.h>

#include "platform/gtk/gtk_window_system.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

constexpr Colour kUpperColour = rgb(200, 30, 30);
constexpr Colour kLowerColour = rgb(30, 30, 200);

// Two children that overlap, the first created lying below the second, then restacked so
// that the one created first is on top.
class GtkStacking : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = windows_.createWindow(topLevelSpec("stacking", {100, 100, 406, 325}, topClient_));
    upperClient_.fillColour = kUpperColour;
    lowerClient_.fillColour = kLowerColour;
    upper_ = windows_.createWindow(childSpec(top_, {20, 20, 150, 100}, upperClient_));
    lower_ = windows_.createWindow(childSpec(top_, {100, 60, 150, 100}, lowerClient_));
    // Restacked while both are still hidden, so the order has to survive their first showing.
    windows_.placeOnTop(upper_);
    windows_.show(lower_, ShowCommand::ShowNoActivate);
    windows_.show(upper_, ShowCommand::ShowNoActivate);
    windows_.show(top_, ShowCommand::Show);
    ASSERT_TRUE(pumpUntil([&] {
      GtkWidget* client = windows_.clientWidgetOf(top_);
      return gtk_widget_get_mapped(client) && gdk_window_is_viewable(gtk_widget_get_window(client));
    }));
    // A viewable window may not be painted yet, and the tests read pixels from the screen.
    pumpFor(300);
  }
  void TearDown() override { windows_.destroyWindow(top_); }

  // Clicks the overlap and answers which child the press reached.
  WindowHandle clickOverlap() {
    // Without this, press() could return a press from an earlier click.
    upperClient_.inputs.clear();
    lowerClient_.inputs.clear();
    const Point at = screenPointOf(windows_.clientWidgetOf(top_), kOverlap);
    EXPECT_TRUE(runTool(
        {"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}));
    pumpUntil([&] { return press() != nullptr; });
    return press() ? press()->target : WindowHandle{};
  }
  // The pointer leads into a client's inputs and is valid until that list changes.
  const InputMessage* press() const {
    for (auto* client : {&upperClient_, &lowerClient_}) {
      for (const InputMessage& message : client->inputs) {
        if (message.kind == InputKind::ButtonDown) return &message;
      }
    }
    return nullptr;
  }
  std::optional<Colour> overlapColour() {
    const Point at = screenPointOf(windows_.clientWidgetOf(top_), kOverlap);
    return screenPixel(at.x, at.y);
  }

  // In the client coordinates of top_. It lies 110, 70 from the corner of upper_ and 30, 30 from
  // that of lower_, so a press position also shows whose coordinates it is in.
  static constexpr Point kOverlap{130, 90};
  GtkWindowSystem windows_;
  RecordingClient topClient_;
  RecordingClient upperClient_;
  RecordingClient lowerClient_;
  WindowHandle top_;
  WindowHandle upper_;
  WindowHandle lower_;
};

TEST_F(GtkStacking, TheUpperChildIsDrawnAndClickedWhereTheyOverlap) {
  EXPECT_EQ(windows_.childrenOf(top_), (std::vector<WindowHandle>{upper_, lower_}));
  EXPECT_EQ(overlapColour(), kUpperColour);
  EXPECT_EQ(clickOverlap(), upper_);
}

TEST_F(GtkStacking, ShowingTheLowerChildAgainKeepsItBelow) {
  // Hiding and showing maps the window anew, which must not raise it above its sibling.
  windows_.show(lower_, ShowCommand::Hide);
  pumpFor(100);
  windows_.show(lower_, ShowCommand::ShowNoActivate);
  pumpFor(300);
  EXPECT_EQ(overlapColour(), kUpperColour);
  EXPECT_EQ(clickOverlap(), upper_);
}

TEST_F(GtkStacking, PlacingBelowTurnsTheOrderRound) {
  windows_.placeBelow(upper_, lower_);
  pumpFor(300);
  EXPECT_EQ(overlapColour(), kLowerColour);
  EXPECT_EQ(clickOverlap(), lower_);
}

TEST_F(GtkStacking, PressPositionsAreInTheTargetsClientCoordinates) {
  ASSERT_EQ(clickOverlap(), upper_);
  EXPECT_EQ(press()->position, (Point{kOverlap.x - 20, kOverlap.y - 20}));
}

}  // namespace
}  // namespace platform::gtk::testing
