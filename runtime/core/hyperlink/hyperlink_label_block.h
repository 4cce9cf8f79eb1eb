#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/colour.h"
#include "platform/log_font.h"
#include "runtime/core/setting_table.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"
#include "runtime/core/stored_colour.h"

namespace runtime {

// The hyperlink label's unit properties.
enum class HyperLinkerProperty : int {
  Caption = 8,
  LinkKind = 9,
  EmailAddress = 10,
  WebAddress = 11,
  TextColour = 12,
  VisitedColour = 13,
  HoverColour = 14,
  BackgroundColour = 15,
  Border = 16,
  Font = 17,
};

// A stored link kind other than the e-mail link acts as a web link.
enum LinkKind : std::int32_t { kEmailLink = 0, kWebLink = 1 };

// The frame around the label; a stored value outside these gives none.
enum LabelBorder : std::int32_t {
  kNoBorder = 0,
  kSunkenBorder = 1,
  kRaisedBorder = 2,
  kThinSunkenBorder = 3,
  kSunkenInRaisedBorder = 4,
  kLineBorder = 5,
};

// The hyperlink label's settings with the kind's defaults but for the hover colour, whose
// default is the system highlight colour when the defaults are set.
struct HyperLinkerSettings {
  std::string caption;
  std::int32_t linkKind = kEmailLink;
  std::string emailAddress;
  std::string webAddress;
  platform::Colour textColour = 0x00FF0000;
  platform::Colour visitedColour = 0x00000080;
  platform::Colour hoverColour = 0;
  platform::Colour backgroundColour = kButtonFaceColour;
  std::int32_t border = kNoBorder;
  // Kept as stored: only a block of exactly 60 bytes is a font, any other draws with the
  // default GUI font, and both are written back unchanged.
  Bytes font;

  std::optional<platform::LogFont> usableFont() const;

  friend bool operator==(const HyperLinkerSettings&, const HyperLinkerSettings&) = default;
};

inline constexpr std::uint32_t kHyperLinkerBlockVersion = 1;

// Sets the defaults, the hover colour to the given system highlight colour, and reads the block
// over them; an empty block keeps the defaults. A version above 1 or a block that ends inside a
// field fails and leaves the defaults.
bool loadHyperLinkerBlock(ByteSpan block, platform::Colour systemHighlight,
                          HyperLinkerSettings& settings);
Bytes writeHyperLinkerBlock(const HyperLinkerSettings& settings);

using HyperLinkerField = SettingField<HyperLinkerSettings, HyperLinkerProperty>;

// In block order.
inline constexpr auto kHyperLinkerFields = [] {
  using S = HyperLinkerSettings;
  using P = HyperLinkerProperty;
  using T = PropertyType;
  return std::to_array<HyperLinkerField>({
      {.member = &S::linkKind,
       .property = P::LinkKind,
       .type = T::Choice,
       .lowest = kEmailLink,
       .highest = kWebLink},
      {.member = &S::textColour, .property = P::TextColour, .type = T::Colour},
      {.member = &S::visitedColour, .property = P::VisitedColour, .type = T::Colour},
      {.member = &S::hoverColour, .property = P::HoverColour, .type = T::Colour},
      {.member = &S::backgroundColour,
       .property = P::BackgroundColour,
       .type = T::BackgroundColour},
      {.member = &S::border,
       .property = P::Border,
       .type = T::Choice,
       .lowest = kNoBorder,
       .highest = kLineBorder},
      {.member = &S::font, .property = P::Font, .type = T::Font},
      {.member = &S::caption, .property = P::Caption, .type = T::Text},
      {.member = &S::emailAddress, .property = P::EmailAddress, .type = T::Text},
      {.member = &S::webAddress, .property = P::WebAddress, .type = T::Text},
  });
}();

}  // namespace runtime
