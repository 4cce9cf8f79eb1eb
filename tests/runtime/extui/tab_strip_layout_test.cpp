/*
 * Checks where layoutTabStrip puts the heads of a tab strip, using a fixed text measure so that
 * every rectangle can be worked out by hand. The tests build tab records from captions, lay them
 * out in a strip 688 pixels wide and compare the heads, row height, hit testing and scroll state.
 * A head is its caption's width plus 12 pixels: "AAAA" measures 24 and takes 36.
 */
#include "runtime/extui/tab_strip_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "window_captions.h"

namespace runtime {
namespace {

using platform::Rect;
using platform::Size;

// As wide as the headless painter measures: 6 pixels a byte, 12 high.
Size sixPerByte(std::string_view caption) {
  // The size counts bytes, not characters. The four-character captions behind the 60-pixel heads
  // measure 48, which is 8 bytes or two per character.
  return {static_cast<int>(caption.size()) * 6, 12};
}

std::vector<TabRecord> tabsWith(const std::vector<std::string>& captions) {
  std::vector<TabRecord> tabs(captions.size());
  for (std::size_t i = 0; i < captions.size(); ++i) tabs[i].caption = captions[i];
  return tabs;
}

TEST(TabStripLayoutTest, NineteenCaptionsWrapIntoTwoRowsInTabOrder) {
  const auto tabs = tabsWith(windowCaptions());
  const TabStripLayout layout = layoutTabStrip(tabs, {.width = 688}, sixPerByte);

  // Four characters make a head of 60 pixels; 黄粉虫养殖 (tab 8) has five and takes 72.
  const std::vector<TabHead> expected = {
      {0, {0, 0, 60, 20}},     {1, {60, 0, 60, 20}},    {2, {120, 0, 60, 20}},
      {3, {180, 0, 60, 20}},   {4, {240, 0, 60, 20}},   {5, {300, 0, 60, 20}},
      {6, {360, 0, 60, 20}},   {7, {420, 0, 60, 20}},   {8, {480, 0, 72, 20}},
      {9, {552, 0, 60, 20}},   {10, {612, 0, 60, 20}},  {11, {0, 20, 60, 20}},
      {12, {60, 20, 60, 20}},  {13, {120, 20, 60, 20}}, {14, {180, 20, 60, 20}},
      {15, {240, 20, 60, 20}}, {16, {300, 20, 60, 20}}, {17, {360, 20, 60, 20}},
      {18, {420, 20, 60, 20}},
  };
  // Tab 10 ends at 672 and another 60 would reach 732, past the width of 688, so tab 11 opens the
  // second row.
  EXPECT_EQ(layout.heads, expected);
  EXPECT_EQ(layout.rowCount, 2);
  EXPECT_EQ(layout.height(), 40);
  EXPECT_FALSE(layout.scrollButtons);
  EXPECT_EQ(layout.tabAt({30, 30}), 11u);
  // This point is inside the strip but to the right of the first row's last head, which ends at
  // 672.
  EXPECT_EQ(layout.tabAt({680, 10}), std::nullopt);
}

TEST(TabStripLayoutTest, HiddenHeadsTakeNoRoomUnlessShown) {
  auto tabs = tabsWith({"AAAA", "BBBB", "CCCC"});
  tabs[1].visible = false;
  const TabStripLayout hidden = layoutTabStrip(tabs, {.width = 688}, sixPerByte);
  // A head keeps its tab's index in the full list, so the one after the hidden tab is 2, although
  // it stands second and moves left to 36.
  EXPECT_EQ(hidden.heads, (std::vector<TabHead>{{0, {0, 0, 36, 20}}, {2, {36, 0, 36, 20}}}));

  const TabStripLayout shown =
      layoutTabStrip(tabs, {.width = 688, .showHiddenTabs = true}, sixPerByte);
  EXPECT_EQ(shown.heads.size(), 3u);
}

TEST(TabStripLayoutTest, TallerCaptionRaisesTheRowHeight) {
  const auto tabs = tabsWith({"AAAA"});
  const auto tall = [](std::string_view) { return Size{24, 26}; };
  // The caption's 26 pixels exceed the 20 that a 12-pixel caption gets, and no margin is added to
  // them. A requested height of 30 already has room and stays.
  EXPECT_EQ(layoutTabStrip(tabs, {.width = 688}, tall).rowHeight, 26);
  EXPECT_EQ(layoutTabStrip(tabs, {.width = 688, .rowHeight = 30}, tall).rowHeight, 30);
}

TEST(TabStripLayoutTest, OneRowScrollsBehindTwoButtonsAtItsRightEnd) {
  const auto tabs = tabsWith(windowCaptions());
  struct Case {
    std::size_t scrolled;
    std::size_t firstTab;
    std::size_t lastTab;
    bool canScrollForward;
  };
  // Room for 648 pixels of heads left of the two 20-pixel buttons.
  const Case cases[] = {{0, 0, 9, true}, {1, 1, 10, true}, {9, 9, 18, false}};
  // Unscrolled, tabs 0 to 9 end at 612 and tab 10 would end at 672, past 648. With nine heads
  // scrolled away, the remaining ten need 600 and all fit, so nothing is left to scroll to.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scrolled);
    const TabStripLayout layout = layoutTabStrip(
        tabs, {.width = 688, .multiRow = false, .scrolledHeads = c.scrolled}, sixPerByte);
    ASSERT_FALSE(layout.heads.empty());
    EXPECT_TRUE(layout.scrollButtons);
    EXPECT_EQ(layout.scrollBackButton, (Rect{648, 0, 20, 20}));
    EXPECT_EQ(layout.scrollForwardButton, (Rect{668, 0, 20, 20}));
    EXPECT_EQ(layout.heads.front().tab, c.firstTab);
    // Scrolling drops whole heads, so the first one left starts at the strip's edge and is never
    // cut.
    EXPECT_EQ(layout.heads.front().rect.x, 0);
    EXPECT_EQ(layout.heads.back().tab, c.lastTab);
    EXPECT_LE(layout.heads.back().rect.right(), 648);
    EXPECT_EQ(layout.canScrollForward, c.canScrollForward);
    EXPECT_EQ(layout.rowCount, 1);
  }
}

}  // namespace
}  // namespace runtime
