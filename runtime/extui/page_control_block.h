#pragma once

#include <cstdint>

#include "platform/colour.h"
#include "platform/log_font.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"

namespace runtime {

// The tab container's stored settings with the kind's defaults but for the caption font, whose
// default is the system's default GUI font when the defaults are set. Unit property indices in
// the comments; the block's reserved dwords are not kept.
struct PageControlSettings {
  std::int32_t tabPosition = 0;   // 8
  bool multiRow = true;           // 9
  std::int32_t currentPage = 0;   // 12
  bool hideTabHeads = false;      // 13
  platform::LogFont captionFont;  // 10
  // 11, the tab-list block as held: the one read, or the one last written or built.
  Bytes tabList;
  std::int32_t tabRowHeight = 20;                        // 18
  std::int32_t headStyle = 1;                            // 19
  std::int32_t slantedHeads = 0;                         // 20
  std::int32_t headContentPlacement = 0;                 // 21
  Bytes headImageList1;                                  // 22
  Bytes headImageList2;                                  // 23
  Bytes scrollButtonImages;                              // 24
  Bytes containerPicture;                                // 25
  bool shadedHeads = false;                              // 28
  platform::Colour ordinaryHeadFillColour = 0xFF000000;  // 29, the button face when 0xFF000000
  platform::Colour hoverHeadFillColour = 0xFF000000;     // 30
  platform::Colour currentHeadFillColour = 0xFF000000;   // 31
  platform::Colour ordinaryCaptionColour = 0x00000000;   // 38
  platform::Colour hoverCaptionColour = 0x000000FF;      // 39
  platform::Colour currentCaptionColour = 0x00FF0000;    // 40
  platform::Colour pageBackgroundColour = 0xFF000000;    // 34
  platform::Colour headOutlineColour = 0x00B4A791;       // 35
  platform::Colour stripBackgroundColour = 0xFF000000;   // 44
  bool showHiddenTabs = false;                           // 48
  bool pickDisabledTabs = false;                         // 49
  bool fixedShadingColours = false;                      // 53
  platform::Colour ordinaryShadingColour = 0x00ECECEC;   // 54
  platform::Colour hoverShadingColour = 0x00ECECEC;      // 55
  platform::Colour currentShadingColour = 0x00ECECEC;    // 56
  bool headsIgnoreMouse = false;                         // 14
  bool sideCaptionLayout = false;                        // 47
  // Set when no caption font was chosen; the default GUI font then stands in.
  bool noFont = false;
  bool noHoverOnCurrentHead = false;  // 62

  friend bool operator==(const PageControlSettings&, const PageControlSettings&) = default;
};

inline constexpr std::uint32_t kPageControlBlockVersion = 7;

// Sets the defaults, the caption font to the given default GUI font, and reads the block over
// them; an empty block keeps the defaults. Every version is read, one above 7 as 7. A block
// that ends inside a field fails and leaves the defaults.
bool loadPageControlBlock(ByteSpan block, const platform::LogFont& defaultGuiFont,
                          PageControlSettings& settings);
Bytes writePageControlBlock(const PageControlSettings& settings);

}  // namespace runtime
