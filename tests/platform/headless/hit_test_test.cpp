#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/headless/headless_input.h"
#include "platform/headless/headless_window_system.h"
#include "platform/headless/trace_matchers.h"
#include "tests/platform/headless/scripted_client.h"

namespace platform::headless {
namespace {

// The startup window's overlapping units, in client coordinates: a wide container with boxes,
// a long label over its bottom rows, and a row of short labels over that label.
class HitTestTest : public ::testing::Test {
 protected:
  HitTestTest() {
    main = windows.createWindow(topLevelSpec(&clients["main"]));
    names[main.value] = "main";
    // Created bottom first: each new child goes on top.
    container = add("container", main, {-8, 0, 688, 400});
    add("box", container, {8, 24, 552, 376});
    add("overhang", container, {540, 380, 200, 100});  // runs past the container and the window
    add("hidden", container, {0, 0, 688, 400}, false);
    longLabel = add("long", main, {-8, 392, 672, 32});
    add("label2", main, {160, 416, 112, 24});
    shortLabel = add("label3", main, {8, 416, 136, 24});
    windows.show(main, ShowCommand::Show);
  }

  WindowHandle add(const std::string& name, WindowHandle parent, Rect rect, bool shown = true) {
    const WindowHandle w = windows.createWindow(childSpec(parent, rect, 0, &clients[name]));
    if (shown) windows.show(w, ShowCommand::ShowNoActivate);
    names[w.value] = name;
    return w;
  }

  std::string hit(Point p) const {
    const WindowHandle w = windows.hitTest(main, p);
    return w ? names.at(w.value) : "none";
  }

  Trace trace;
  HeadlessWindowSystem windows{trace};
  HeadlessInput input{windows, HeadlessInput::Delivery::Now};
  std::map<std::string, ScriptedClient> clients;
  std::map<std::uint32_t, std::string> names;  // by handle value
  WindowHandle main, container, longLabel, shortLabel;
};

TEST_F(HitTestTest, TheTopmostShownEnabledWindowContainingThePointIsHit) {
  struct Case {
    Point point;
    const char* expected;
  };
  const Case cases[] = {
      {{100, 100}, "box"},       // the hidden sibling on top is passed over
      {{100, 396}, "long"},      // the label lies above the container's bottom rows
      {{20, 420}, "label3"},     // the short labels lie above the long one
      {{150, 420}, "long"},      // gap between the short labels
      {{470, 430}, "main"},      // below the long label, between short ones
      {{595, 390}, "overhang"},  // the part of the overhang inside the container
      {{540, 390}, "overhang"},  // the overhang lies above the box
      {{670, 405}, "main"},      // the overhang is clipped to the container
      {{0, 10}, "container"},    // container around the box
      {{671, 450}, "main"},      // last client pixel
      {{672, 450}, "none"},      // right of the client area: the frame
      {{10, -1}, "none"},        // the caption
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hit(c.point), c.expected) << c.point.x << "," << c.point.y;
  }
}

TEST_F(HitTestTest, StackingAndStateChangesMoveTheHit) {
  windows.placeBelow(longLabel, container);
  windows.setEnabled(shortLabel, false);
  const WindowHandle box = windows.childrenOf(container)[2];
  windows.placeOnTop(box);

  const struct {
    Point point;
    const char* expected;
  } cases[] = {
      {{100, 396}, "box"},   // the long label went below the container
      {{20, 420}, "long"},   // the disabled label is passed over
      {{540, 390}, "box"},   // the box rose above the overhang
      {{100, 410}, "long"},  // below the container the long label still shows
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hit(c.point), c.expected) << c.point.x << "," << c.point.y;
  }

  windows.show(main, ShowCommand::Hide);
  EXPECT_EQ(hit({100, 100}), "none");
}

TEST_F(HitTestTest, PointerInputArrivesInTheTargetsClientCoordinates) {
  trace.clear();
  input.pointerMove(main, {20, 420});
  input.buttonDown(main, {100, 100}, MouseButton::Right, {.ctrl = true});
  input.wheel(main, {100, 100}, -120);

  ASSERT_EQ(clients["label3"].inputs.size(), 1u);
  EXPECT_EQ(clients["label3"].inputs[0].position, (Point{12, 4}));
  ASSERT_EQ(clients["box"].inputs.size(), 2u);
  EXPECT_EQ(clients["box"].inputs[0].position, (Point{100, 76}));
  EXPECT_EQ(clients["box"].inputs[0].button, MouseButton::Right);
  EXPECT_EQ(clients["box"].inputs[1].wheelDelta, -120);
  EXPECT_TRUE(traceMatches("pointer input",
                           {
                               "mouse-move #8 12,4",
                               "button-down #3 right 100,76 ctrl",
                               "wheel #3 -120 100,76",
                           },
                           trace));
}

TEST_F(HitTestTest, TheCaptureGetsPointerInputEverywhereInItsOwnCoordinates) {
  ScriptedClient otherClient;
  const WindowHandle other = windows.createWindow(topLevelSpec(&otherClient, {0, 0, 100, 100}));
  windows.show(other, ShowCommand::ShowNoActivate);
  windows.setCapture(shortLabel);
  trace.clear();

  input.pointerMove(main, {100, 396});  // over the long label
  input.buttonDown(main, {-50, -30});   // on the frame, outside the client area
  input.buttonUp(other, {10, 10});      // over another window
  windows.releaseCapture();
  input.buttonDown(main, {100, 396});

  // The short label's client origin on the screen: (173 + 3 + 8, 146 + 22 + 416).
  EXPECT_TRUE(traceMatches("capture routing",
                           {
                               "mouse-move #8 92,-20",
                               "button-down #8 left -58,-446",
                               "button-up #8 left -171,-552",
                               "release-capture #8",
                               "button-down #6 left 108,4",
                           },
                           trace));
  EXPECT_EQ(clients["label3"].inputs.size(), 3u);
  EXPECT_TRUE(otherClient.inputs.empty());
}

TEST_F(HitTestTest, APressOnAnInactiveWindowActivatesItBeforeThePress) {
  ScriptedClient otherClient;
  const WindowHandle other = windows.createWindow(topLevelSpec(&otherClient, {0, 0, 100, 100}));
  windows.show(other, ShowCommand::Show);
  trace.clear();

  input.buttonDown(main, {100, 100});
  input.buttonDown(main, {-1, -1});

  EXPECT_TRUE(traceMatches("click activation",
                           {
                               "deactivate #9",
                               "activate #1",
                               "focus-lost #9",
                               "focus #1",
                               "button-down #3 left 100,76",
                               "dropped button-down #1 -1,-1",
                           },
                           trace));
}

}  // namespace
}  // namespace platform::headless
