#include "runtime/core/hyperlink/hyperlink_label_block.h"

#include "runtime/core/stored/block_field_reader.h"
#include "runtime/core/stored/log_font_bytes.h"

namespace runtime {

std::optional<platform::LogFont> HyperLinkerSettings::usableFont() const {
  if (font.size() != platform::kLogFontBytes) return std::nullopt;
  ByteReader reader(font);
  return readLogFont(reader);
}

bool loadHyperLinkerBlock(ByteSpan block, platform::Colour systemHighlight,
                          HyperLinkerSettings& settings) {
  settings = HyperLinkerSettings{};
  settings.hoverColour = systemHighlight;
  if (block.empty()) return true;
  BlockFieldReader fields(block);
  std::uint32_t version = 0;
  fields.read(version);
  if (!fields.ok() || version > kHyperLinkerBlockVersion) return false;

  HyperLinkerSettings loaded = settings;
  fields.read(loaded.linkKind);
  fields.read(loaded.textColour);
  fields.read(loaded.visitedColour);
  fields.read(loaded.hoverColour);
  fields.read(loaded.backgroundColour);
  fields.read(loaded.border);
  fields.read(loaded.font);
  fields.read(loaded.caption);
  fields.read(loaded.emailAddress);
  fields.read(loaded.webAddress);
  if (!fields.ok()) return false;
  settings = std::move(loaded);
  return true;
}

Bytes writeHyperLinkerBlock(const HyperLinkerSettings& settings) {
  ByteWriter out;
  out.writeU32LE(kHyperLinkerBlockVersion);
  out.writeI32LE(settings.linkKind);
  out.writeU32LE(settings.textColour);
  out.writeU32LE(settings.visitedColour);
  out.writeU32LE(settings.hoverColour);
  out.writeU32LE(settings.backgroundColour);
  out.writeI32LE(settings.border);
  out.writeByteBlock(settings.font);
  out.writeLengthPrefixedText(settings.caption);
  out.writeLengthPrefixedText(settings.emailAddress);
  out.writeLengthPrefixedText(settings.webAddress);
  return out.take();
}

}  // namespace runtime
