#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"

namespace runtime {

// -1 in an image index means no image; for hover and current the ordinary image shows instead.
struct TabImageIndices {
  std::int32_t ordinary = -1;
  std::int32_t hover = -1;
  std::int32_t current = -1;

  friend bool operator==(const TabImageIndices&, const TabImageIndices&) = default;
};

inline constexpr platform::Colour kContainerFillColour = 0xFFFFFFFF;

// A tab's own head fills, in stored order; kContainerFillColour takes the container's.
struct TabFillColours {
  platform::Colour current = kContainerFillColour;
  platform::Colour hover = kContainerFillColour;
  platform::Colour ordinary = kContainerFillColour;

  friend bool operator==(const TabFillColours&, const TabFillColours&) = default;
};

// One tab of the tab container; a value-initialised record is a newly added tab.
struct TabRecord {
  std::string caption;
  TabImageIndices imageList1;
  std::array<std::uint32_t, 3> secondTriple{};
  TabImageIndices imageList2;
  TabFillColours ownFillColours;
  bool visible = true;
  bool enabled = true;
  std::string hint;
  std::uint32_t tabValue = 0;

  friend bool operator==(const TabRecord&, const TabRecord&) = default;
};

inline constexpr std::uint32_t kTabListFormat = 3;

// The tabs of a tab-list block, of any format. When the tabs end before the stored count, the
// reading stops there: the tabs read so far stay, the last one with the fields it got.
std::vector<TabRecord> readTabList(ByteSpan block);
Bytes writeTabList(std::span<const TabRecord> tabs);

}  // namespace runtime
