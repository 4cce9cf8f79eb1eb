#pragma once

#include <cstdint>
#include <span>

#include "runtime/core/description/event_handler.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/support_library.h"

namespace runtime {

// The program's header as the runtime takes it over: its settings, the constant texts, the
// window description, the library list and the handlers that stored offsets name.
struct ProgramHeader {
  std::int32_t buildKind = 0;
  std::uint32_t reserved = 0;
  std::uint32_t highestUnitSerial = 0;
  HandlerTable handlers;  // stands for the code base
  ByteSpan constants;
  ByteSpan windowData;
  std::span<SupportLibrary* const> libraries;
};

}  // namespace runtime
