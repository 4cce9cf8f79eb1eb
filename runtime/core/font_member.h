#pragma once

#include <cstdint>
#include <optional>

#include "platform/log_font.h"
#include "runtime/core/property_value.h"
#include "runtime/core/stored/byte_writer.h"

namespace runtime {

// A font value's members as a sub-index addresses them, in the order of the font record.
enum class FontMember : std::int32_t {
  Height = 0,
  Width,
  Escapement,
  Orientation,
  Weight,
  Italic,
  Underline,
  StrikeOut,
  CharSet,
  OutPrecision,
  ClipPrecision,
  Quality,
  PitchAndFamily,
  FaceName,  // a GBK text, cut to the record's 31 characters
};

// The font value with one member replaced by the raw word; a current value that is no font
// record counts as the fallback font. None for a sub-index that names no member.
std::optional<Bytes> fontWithMember(const Bytes& current, const platform::LogFont& fallback,
                                    std::int32_t subIndex, PropertyWord word);

}  // namespace runtime
