#pragma once

#include <array>
#include <cstdint>

#include "platform/colour.h"
#include "platform/log_font.h"
#include "runtime/core/setting_table.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"
#include "runtime/core/stored_colour.h"

namespace runtime {

// The tab container's unit properties.
enum class PageControlProperty : int {
  TabPosition = 8,
  MultiRow = 9,
  CaptionFont = 10,
  TabList = 11,
  CurrentPage = 12,
  HideTabHeads = 13,
  HeadsIgnoreMouse = 14,
  TabRowHeight = 18,
  HeadStyle = 19,
  SlantedHeads = 20,
  HeadContentPlacement = 21,
  HeadImageList1 = 22,
  HeadImageList2 = 23,
  ScrollButtonImages = 24,
  ContainerPicture = 25,
  ShadedHeads = 28,
  OrdinaryHeadFillColour = 29,
  HoverHeadFillColour = 30,
  CurrentHeadFillColour = 31,
  PageBackgroundColour = 34,
  HeadOutlineColour = 35,
  OrdinaryCaptionColour = 38,
  HoverCaptionColour = 39,
  CurrentCaptionColour = 40,
  StripBackgroundColour = 44,
  SideCaptionLayout = 47,
  ShowHiddenTabs = 48,
  PickDisabledTabs = 49,
  FixedShadingColours = 53,
  OrdinaryShadingColour = 54,
  HoverShadingColour = 55,
  CurrentShadingColour = 56,
  NoHoverOnCurrentHead = 62,
};

enum TabPosition : std::int32_t {
  kHeadsAtTheTop = 0,
  kHeadsAtTheBottom = 1,
  kHeadsOnTheLeft = 2,
  kHeadsOnTheRight = 3,
};

// Only under this head style does the page area take the current tab's own fill.
inline constexpr std::int32_t kFlatHeadStyle = 0;
inline constexpr std::int32_t kLastHeadStyle = 3;
enum HeadContentPlacement : std::int32_t { kContentCentred = 0, kContentAtLeadingEdge = 1 };

// The tab container's stored settings with the kind's defaults but for the caption font, whose
// default is the system's default GUI font when the defaults are set.
struct PageControlSettings {
  std::int32_t tabPosition = kHeadsAtTheTop;
  bool multiRow = true;
  std::int32_t currentPage = 0;
  bool hideTabHeads = false;
  platform::LogFont captionFont;
  // The tab-list block as held: the one read, or the one last written or built.
  Bytes tabList;
  std::int32_t tabRowHeight = 20;
  std::int32_t headStyle = 1;
  std::int32_t slantedHeads = 0;
  std::int32_t headContentPlacement = kContentCentred;
  Bytes headImageList1;
  Bytes headImageList2;
  Bytes scrollButtonImages;
  Bytes containerPicture;
  bool shadedHeads = false;
  platform::Colour ordinaryHeadFillColour = kButtonFaceColour;
  platform::Colour hoverHeadFillColour = kButtonFaceColour;
  platform::Colour currentHeadFillColour = kButtonFaceColour;
  platform::Colour ordinaryCaptionColour = 0x00000000;
  platform::Colour hoverCaptionColour = 0x000000FF;
  platform::Colour currentCaptionColour = 0x00FF0000;
  platform::Colour pageBackgroundColour = kButtonFaceColour;
  platform::Colour headOutlineColour = 0x00B4A791;
  platform::Colour stripBackgroundColour = kButtonFaceColour;
  bool showHiddenTabs = false;
  bool pickDisabledTabs = false;
  bool fixedShadingColours = false;
  platform::Colour ordinaryShadingColour = 0x00ECECEC;
  platform::Colour hoverShadingColour = 0x00ECECEC;
  platform::Colour currentShadingColour = 0x00ECECEC;
  bool headsIgnoreMouse = false;
  bool sideCaptionLayout = false;
  // Set when no caption font was chosen; the default GUI font then stands in.
  bool noFont = false;
  bool noHoverOnCurrentHead = false;

  friend bool operator==(const PageControlSettings&, const PageControlSettings&) = default;
};

inline constexpr std::uint32_t kPageControlBlockVersion = 7;

using PageControlField = SettingField<PageControlSettings, PageControlProperty>;

// The runtime has no type code of its own for a byte block; the picture code is the one that
// hands a data argument over as its bytes.
inline constexpr PropertyType kByteBlockProperty = PropertyType::Picture;

// In block order.
inline constexpr auto kPageControlFields = [] {
  using S = PageControlSettings;
  using P = PageControlProperty;
  using T = PropertyType;
  return std::to_array<PageControlField>({
      {.member = &S::tabPosition,
       .property = P::TabPosition,
       .type = T::Choice,
       .lowest = kHeadsAtTheTop,
       .highest = kHeadsOnTheRight},
      {.member = &S::multiRow, .property = P::MultiRow, .type = T::Boolean},
      {.member = &S::currentPage, .property = P::CurrentPage, .type = T::Integer},
      {.member = &S::hideTabHeads, .property = P::HideTabHeads, .type = T::Boolean},
      {.member = &S::captionFont, .property = P::CaptionFont, .type = T::Font},
      {.member = &S::tabList, .property = P::TabList, .type = kByteBlockProperty},
      {.member = &S::tabRowHeight, .property = P::TabRowHeight, .type = T::Integer, .lowest = 0},
      {.member = &S::headStyle,
       .property = P::HeadStyle,
       .type = T::Choice,
       .lowest = kFlatHeadStyle,
       .highest = kLastHeadStyle},
      {.member = &S::slantedHeads, .property = P::SlantedHeads, .type = T::Boolean},
      {.member = &S::headContentPlacement,
       .property = P::HeadContentPlacement,
       .type = T::Choice,
       .lowest = kContentCentred,
       .highest = kContentAtLeadingEdge},
      {.member = &S::headImageList1, .property = P::HeadImageList1, .type = kByteBlockProperty},
      {.member = &S::headImageList2, .property = P::HeadImageList2, .type = kByteBlockProperty},
      {.member = &S::scrollButtonImages,
       .property = P::ScrollButtonImages,
       .type = kByteBlockProperty},
      {.member = &S::containerPicture, .property = P::ContainerPicture, .type = T::Picture},
      {.member = &S::shadedHeads, .property = P::ShadedHeads, .type = T::Boolean},
      {.member = &S::ordinaryHeadFillColour,
       .property = P::OrdinaryHeadFillColour,
       .type = T::Colour},
      {.member = &S::hoverHeadFillColour, .property = P::HoverHeadFillColour, .type = T::Colour},
      {.member = &S::currentHeadFillColour,
       .property = P::CurrentHeadFillColour,
       .type = T::Colour},
      {.member = ReservedDword{}},
      {.member = &S::ordinaryCaptionColour,
       .property = P::OrdinaryCaptionColour,
       .type = T::Colour},
      {.member = &S::hoverCaptionColour, .property = P::HoverCaptionColour, .type = T::Colour},
      {.member = &S::currentCaptionColour, .property = P::CurrentCaptionColour, .type = T::Colour},
      {.member = ReservedDword{}},
      {.member = &S::pageBackgroundColour, .property = P::PageBackgroundColour, .type = T::Colour},
      {.member = &S::headOutlineColour, .property = P::HeadOutlineColour, .type = T::Colour},
      {.member = &S::stripBackgroundColour,
       .property = P::StripBackgroundColour,
       .type = T::Colour},
      {.member = ReservedDword{}},
      {.member = &S::showHiddenTabs, .property = P::ShowHiddenTabs, .type = T::Boolean},
      {.member = &S::pickDisabledTabs, .property = P::PickDisabledTabs, .type = T::Boolean},
      {.member = ReservedDword{}},
      {.member = ReservedDword{}},
      {.member = ReservedDword{}},
      {.member = &S::fixedShadingColours,
       .property = P::FixedShadingColours,
       .type = T::Boolean,
       .storedFromVersion = 2},
      {.member = &S::ordinaryShadingColour,
       .property = P::OrdinaryShadingColour,
       .type = T::Colour,
       .storedFromVersion = 2},
      {.member = &S::hoverShadingColour,
       .property = P::HoverShadingColour,
       .type = T::Colour,
       .storedFromVersion = 2},
      {.member = &S::currentShadingColour,
       .property = P::CurrentShadingColour,
       .type = T::Colour,
       .storedFromVersion = 2},
      {.member = &S::headsIgnoreMouse,
       .property = P::HeadsIgnoreMouse,
       .type = T::Boolean,
       .storedFromVersion = 3},
      {.member = &S::sideCaptionLayout,
       .property = P::SideCaptionLayout,
       .type = T::Boolean,
       .storedFromVersion = 5},
      {.member = &S::noFont, .storedFromVersion = 6},
      {.member = &S::noHoverOnCurrentHead,
       .property = P::NoHoverOnCurrentHead,
       .type = T::Boolean,
       .storedFromVersion = 7},
  });
}();

// Sets the defaults, the caption font to the given default GUI font, and reads the block over
// them; an empty block keeps the defaults. Every version is read, one above 7 as 7. A block
// that ends inside a field fails and leaves the defaults.
bool loadPageControlBlock(ByteSpan block, const platform::LogFont& defaultGuiFont,
                          PageControlSettings& settings);
Bytes writePageControlBlock(const PageControlSettings& settings);

}  // namespace runtime
