/*
 * Rewrites a single member of a serialised font record. The current bytes are decoded into a font,
 * the sub-index picks the member to overwrite, and the whole record is encoded again, so the input
 * bytes stay untouched and the caller stores the returned copy.
 */
#include "runtime/core/font_member.h"

#include <algorithm>
#include <cstring>

#include "runtime/core/stored/log_font_bytes.h"

namespace runtime {

std::optional<Bytes> fontWithMember(const Bytes& current, const platform::LogFont& fallback,
                                    std::int32_t subIndex, PropertyWord word) {
  ByteReader reader(current);
  auto font = readLogFont(reader).value_or(fallback);
  // The word is read both ways up front: 0xFFFFFFF4 gives a height of -12, while the one-byte
  // members keep the low eight bits, so 0x186 is stored as 0x86.
  const auto number = static_cast<std::int32_t>(word.value);
  const auto byte = static_cast<std::uint8_t>(word.value);
  switch (static_cast<FontMember>(subIndex)) {
    case FontMember::Height:
      font.height = number;
      break;
    case FontMember::Width:
      font.width = number;
      break;
    case FontMember::Escapement:
      font.escapement = number;
      break;
    case FontMember::Orientation:
      font.orientation = number;
      break;
    case FontMember::Weight:
      font.weight = number;
      break;
    case FontMember::Italic:
      font.italic = byte;
      break;
    case FontMember::Underline:
      font.underline = byte;
      break;
    case FontMember::StrikeOut:
      font.strikeOut = byte;
      break;
    case FontMember::CharSet:
      font.charSet = byte;
      break;
    case FontMember::OutPrecision:
      font.outPrecision = byte;
      break;
    case FontMember::ClipPrecision:
      font.clipPrecision = byte;
      break;
    case FontMember::Quality:
      font.quality = byte;
      break;
    case FontMember::PitchAndFamily:
      font.pitchAndFamily = byte;
      break;
    case FontMember::FaceName: {
      const auto* text = static_cast<const char*>(word.pointer());
      // One place stays reserved for the terminator, and a null pointer counts as an empty name.
      const std::size_t length = text ? strnlen(text, font.faceName.size() - 1) : std::size_t{0};
      // Clearing first removes the tail of a longer old name and supplies the terminating zero.
      font.faceName.fill('\0');
      std::copy_n(text ? text : "", length, font.faceName.begin());
      break;
    }
    default:
      return std::nullopt;
  }
  ByteWriter writer;
  writeLogFont(writer, font);
  return writer.take();
}

}  // namespace runtime
