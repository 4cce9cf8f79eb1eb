/*
 * Converts the label's settings to and from their stored block, using one field table for both
 * directions so that the order stays the same.
 */
#include "runtime/core/hyperlink/hyperlink_label_block.h"

#include "runtime/core/stored/log_font_bytes.h"

namespace runtime {

std::optional<platform::LogFont> HyperLinkerSettings::usableFont() const {
  // The exact size is required up front, so a longer block is not read as a font by its first
  // bytes.
  if (font.size() != platform::kLogFontBytes) return std::nullopt;
  ByteReader reader(font);
  return readLogFont(reader);
}

bool loadHyperLinkerBlock(ByteSpan block, platform::Colour systemHighlight,
                          HyperLinkerSettings& settings) {
  settings = HyperLinkerSettings{};
  // Must follow the reset, which sets the hover colour to 0.
  settings.hoverColour = systemHighlight;
  return loadSettingsBlock(block, kHyperLinkerFields, kHyperLinkerBlockVersion,
                           NewerBlocks::Refused, settings);
}

Bytes writeHyperLinkerBlock(const HyperLinkerSettings& settings) {
  return writeSettingsBlock(kHyperLinkerFields, kHyperLinkerBlockVersion, settings);
}

}  // namespace runtime
