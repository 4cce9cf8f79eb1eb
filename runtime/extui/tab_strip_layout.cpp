/*
 * Turns the tab records into head rectangles, and a point back into a tab. The layout first
 * measures the heads that take part, which settles the row height, then places them in wrapped
 * rows or in one scrolled row. Each head keeps its index in the full tab list, so hidden tabs do
 * not shift what tabAt returns.
 */
#include "runtime/extui/tab_strip_layout.h"

#include <algorithm>

namespace runtime {

std::optional<std::size_t> TabStripLayout::tabAt(platform::Point point) const {
  for (const TabHead& head : heads) {
    if (head.rect.contains(point)) return head.tab;
  }
  return std::nullopt;
}

TabStripLayout layoutTabStrip(std::span<const TabRecord> tabs, const TabStripShape& shape,
                              const CaptionMeasure& measure) {
  struct Sized {
    std::size_t tab;
    int width;
  };
  std::vector<Sized> sized;
  TabStripLayout layout;
  layout.rowHeight = std::max(shape.rowHeight, 0);
  int totalWidth = 0;
  for (std::size_t tab = 0; tab < tabs.size(); ++tab) {
    if (!tabs[tab].visible && !shape.showHiddenTabs) continue;
    const platform::Size extent = measure(tabs[tab].caption);
    layout.rowHeight = std::max(layout.rowHeight, extent.height);
    sized.push_back({tab, extent.width + kHeadCaptionMargin});
    totalWidth += sized.back().width;
  }
  layout.rowCount = 1;
  const int h = layout.rowHeight;

  if (shape.multiRow) {
    int x = 0;
    int row = 0;
    for (const Sized& head : sized) {
      // The x > 0 test lets a head wider than the strip keep a row to itself. In a width of 100,
      // heads of 60, 50 and 30 give 60 on row 0, then 50 and 30 on row 1.
      if (x > 0 && x + head.width > shape.width) {
        ++row;
        x = 0;
      }
      layout.heads.push_back({head.tab, {x, row * h, head.width, h}});
      x += head.width;
    }
    layout.rowCount = row + 1;
    return layout;
  }

  layout.scrollButtons = totalWidth > shape.width;
  // Two square buttons come off the right end: width 200 and height 20 leave 160 for heads.
  const int room = layout.scrollButtons ? shape.width - 2 * h : shape.width;
  if (layout.scrollButtons) {
    layout.scrollBackButton = {shape.width - 2 * h, 0, h, h};
    layout.scrollForwardButton = {shape.width - h, 0, h, h};
  }
  const std::size_t first = std::min(shape.scrolledHeads, sized.size());
  int x = 0;
  for (std::size_t i = first; i < sized.size(); ++i) {
    if (x > 0 && x + sized[i].width > room) {
      layout.canScrollForward = true;
      break;
    }
    layout.heads.push_back({sized[i].tab, {x, 0, sized[i].width, h}});
    x += sized[i].width;
  }
  return layout;
}

}  // namespace runtime
