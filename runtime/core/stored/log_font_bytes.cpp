/*
 * Converts a font record between its stored bytes and platform::LogFont field by field, so the
 * struct's layout in memory plays no part. Reader and writer must name the fields in the same
 * order.
 */
#include "runtime/core/stored/log_font_bytes.h"

#include <algorithm>

namespace runtime {

std::optional<platform::LogFont> readLogFont(ByteReader& reader) {
  // Taking the whole record first means a short one consumes nothing, and the unchecked
  // dereferences below cannot fail.
  auto bytes = reader.readBytes(platform::kLogFontBytes);
  if (!bytes) return std::nullopt;
  ByteReader fields(*bytes);
  platform::LogFont font;
  font.height = *fields.readI32LE();
  font.width = *fields.readI32LE();
  font.escapement = *fields.readI32LE();
  font.orientation = *fields.readI32LE();
  font.weight = *fields.readI32LE();
  font.italic = *fields.readU8();
  font.underline = *fields.readU8();
  font.strikeOut = *fields.readU8();
  font.charSet = *fields.readU8();
  font.outPrecision = *fields.readU8();
  font.clipPrecision = *fields.readU8();
  font.quality = *fields.readU8();
  font.pitchAndFamily = *fields.readU8();
  // Five dwords and eight single bytes make 28, so 32 of the 60 bytes remain for the face name;
  // faceName must have room for them all.
  auto face = fields.rest();
  std::transform(face.begin(), face.end(), font.faceName.begin(),
                 [](std::uint8_t byte) { return static_cast<char>(byte); });
  return font;
}

void writeLogFont(ByteWriter& writer, const platform::LogFont& font) {
  writer.writeI32LE(font.height);
  writer.writeI32LE(font.width);
  writer.writeI32LE(font.escapement);
  writer.writeI32LE(font.orientation);
  writer.writeI32LE(font.weight);
  for (std::uint8_t byte :
       {font.italic, font.underline, font.strikeOut, font.charSet, font.outPrecision,
        font.clipPrecision, font.quality, font.pitchAndFamily}) {
    writer.writeU8(byte);
  }
  for (char c : font.faceName) writer.writeU8(static_cast<std::uint8_t>(c));
}

}  // namespace runtime
