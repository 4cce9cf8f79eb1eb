#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/colour.h"
#include "platform/log_font.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"

namespace runtime {

// The hyperlink label's settings, unit properties 8 to 17, with the kind's defaults but for the
// hover colour, whose default is the system highlight colour when the defaults are set.
struct HyperLinkerSettings {
  std::string caption;                             // 8
  std::int32_t linkKind = 0;                       // 9: 0 e-mail link, any other value web link
  std::string emailAddress;                        // 10
  std::string webAddress;                          // 11
  platform::Colour textColour = 0x00FF0000;        // 12
  platform::Colour visitedColour = 0x00000080;     // 13
  platform::Colour hoverColour = 0;                // 14
  platform::Colour backgroundColour = 0xFF000000;  // 15, the button face when 0xFF000000
  std::int32_t border = 0;                         // 16
  // 17, kept as stored: only a block of exactly 60 bytes is a font, any other draws with the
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

}  // namespace runtime
