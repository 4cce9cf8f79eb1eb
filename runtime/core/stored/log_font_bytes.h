#pragma once

#include <optional>

#include "platform/log_font.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"

namespace runtime {

// The font record as stored: its 60 bytes field by field, little-endian, with no count in front.
std::optional<platform::LogFont> readLogFont(ByteReader& reader);
void writeLogFont(ByteWriter& writer, const platform::LogFont& font);

}  // namespace runtime
