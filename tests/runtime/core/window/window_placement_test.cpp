/*
 * Checks how stored window settings, creation flags, a stored rectangle and a screen size become a
 * final rectangle and style bits. Every test passes its settings to placeWindow and compares the
 * returned value, with no window created. The stored size comes through unchanged, while the
 * corner and the styles depend on the settings.
 */
#include <gtest/gtest.h>

#include "runtime/core/window/window_placement.h"

namespace runtime {
namespace {

TEST(WindowPlacement, CentresOnTheFullScreenTruncatingTowardZero) {
  struct Case {
    platform::Size screen;
    platform::Point topLeft;
  };
  // The stored 678 by 476 size is subtracted from the screen and halved: (1024 - 678) / 2 = 173. A
  // 639 wide screen gives -39 / 2 = -19, where rounding down would give -20.
  const Case cases[] = {
      {{1024, 768}, {173, 146}},
      {{800, 600}, {61, 62}},
      {{1023, 767}, {172, 145}},
      {{639, 479}, {-19, 1}},
  };
  WindowSettings settings;
  for (const auto& c : cases) {
    const auto placed = placeWindow(settings, 1, {50, 50, 678, 476}, c.screen);
    EXPECT_EQ(placed.rect, (platform::Rect{c.topLeft.x, c.topLeft.y, 678, 476}))
        << c.screen.width << "x" << c.screen.height;
  }
}

TEST(WindowPlacement, StylesFollowTheFrameAndBoxSettings) {
  namespace st = platform::style;
  namespace ex = platform::exstyle;
  struct Case {
    const char* name;
    void (*change)(WindowSettings&);
    std::uint32_t flags;
    platform::WindowStyles styles;
  };
  // Position 3 adds the maximise bit when the frame style also brings a thick frame; flags of 3
  // instead of 1 add the disabled bit.
  const Case cases[] = {
      {"this window", [](WindowSettings& s) { s.title = "t"; }, 1, {0x02C80000, 0}},
      {"no title, no control box",
       [](WindowSettings& s) { s.controlBox = false; },
       1,
       {st::kClipChildren | st::kDialogFrame, 0}},
      {"no frame", [](WindowSettings& s) { s.frameStyle = 0; }, 1, {st::kClipChildren, 0}},
      {"resizable tool window",
       [](WindowSettings& s) { s.frameStyle = 3; },
       1,
       {0x02C80000 | st::kThickFrame, ex::kToolWindow}},
      {"sunken fixed",
       [](WindowSettings& s) { s.frameStyle = 6; },
       1,
       {0x02C80000, ex::kClientEdge}},
      {"boxes",
       [](WindowSettings& s) { s.maximiseBox = s.minimiseBox = true; },
       1,
       {0x02C80000 | st::kMaximizeBox | st::kMinimizeBox, 0}},
      {"disabled", [](WindowSettings&) {}, 3, {0x02C80000 | st::kDisabled, 0}},
      {"maximised without a thick frame stays plain",
       [](WindowSettings& s) { s.position = 3; },
       1,
       {0x02C80000, 0}},
      {"maximised resizable",
       [](WindowSettings& s) { s.position = 3, s.frameStyle = 1; },
       1,
       {0x02C80000 | st::kThickFrame | st::kMaximize, 0}},
  };
  for (const auto& c : cases) {
    // Fresh settings for each case keep one change from leaking into the next.
    WindowSettings settings;
    c.change(settings);
    EXPECT_EQ(placeWindow(settings, c.flags, {5, 6, 678, 476}, {1024, 768}).styles, c.styles)
        << c.name;
  }
}

TEST(WindowPlacement, PositionZeroKeepsTheStoredCorner) {
  WindowSettings settings;
  // With position 0 the centring is skipped; it would have moved the corner to 173,146.
  settings.position = 0;
  EXPECT_EQ(placeWindow(settings, 1, {50, 40, 678, 476}, {1024, 768}).rect,
            (platform::Rect{50, 40, 678, 476}));
}

}  // namespace
}  // namespace runtime
