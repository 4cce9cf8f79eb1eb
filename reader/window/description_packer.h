#pragma once

#include <cstdint>

#include "reader/window/startup_window.h"
#include "runtime/core/stored/byte_writer.h"

namespace reader::window {

// The stored description's bytes, as the runtime reads them.
struct PackedDescription {
  std::int32_t buildKind = 0;
  std::uint32_t reservedDword = 0;
  std::uint32_t highestUnitSerial = 0;
  runtime::Bytes constantsBlock;
  runtime::Bytes windowData;
};

// Each record's settings go through their kind's own block writer, so what is stored is what
// the kind reads back.
PackedDescription packDescription(const StartupDescription& description);

}  // namespace reader::window
