#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/core/stored/byte_reader.h"

// The stored description, packed at build time from startup_window.cpp with the configured
// hosts: the program header's values, the constant texts and the window data, read-only.
namespace reader::window {

extern const std::int32_t kBuildKind;
extern const std::uint32_t kReservedDword;
extern const std::uint32_t kHighestUnitSerial;

extern const std::uint8_t kConstantsBlock[];
extern const std::size_t kConstantsBlockSize;

extern const std::uint8_t kWindowData[];
extern const std::size_t kWindowDataSize;

inline runtime::ByteSpan storedConstantsBlock() {
  return {kConstantsBlock, kConstantsBlockSize};
}
inline runtime::ByteSpan storedWindowData() {
  return {kWindowData, kWindowDataSize};
}

}  // namespace reader::window
