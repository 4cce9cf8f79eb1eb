#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "runtime/extui/tab_list_block.h"

namespace runtime {

// The extent of a caption as one line in the caption font.
using CaptionMeasure = std::function<platform::Size(std::string_view)>;

// Room left and right of a caption inside its head, together.
inline constexpr int kHeadCaptionMargin = 12;

// One laid-out head, in the strip's own coordinates.
struct TabHead {
  std::size_t tab = 0;
  platform::Rect rect;

  friend bool operator==(const TabHead&, const TabHead&) = default;
};

// What decides where the heads go.
struct TabStripShape {
  int width = 0;
  int rowHeight = 20;  // the setting; a taller caption raises it
  bool multiRow = true;
  bool showHiddenTabs = false;
  // One row only: how many of the laid-out heads are scrolled out at its left end.
  std::size_t scrolledHeads = 0;
};

struct TabStripLayout {
  std::vector<TabHead> heads;  // in tab order, rows from the strip's top
  int rowHeight = 0;
  int rowCount = 0;
  // One row that does not fit: the two buttons at its right end, and what they can do.
  bool scrollButtons = false;
  platform::Rect scrollBackButton;
  platform::Rect scrollForwardButton;
  bool canScrollForward = false;

  int height() const { return rowHeight * rowCount; }
  std::optional<std::size_t> tabAt(platform::Point point) const;

  friend bool operator==(const TabStripLayout&, const TabStripLayout&) = default;
};

// Heads as wide as their captions and the margin, filled into rows left to right in tab order;
// a head that does not fit on a row starts the next one. Tabs whose heads are hidden take no
// room.
TabStripLayout layoutTabStrip(std::span<const TabRecord> tabs, const TabStripShape& shape,
                              const CaptionMeasure& measure);

}  // namespace runtime
