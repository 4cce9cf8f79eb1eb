#pragma once

#include <cstdint>
#include <initializer_list>

#include "runtime/core/stored/byte_writer.h"

namespace runtime::testing {

// Stored bytes written as the little-endian dwords they are made of.
inline Bytes dwords(std::initializer_list<std::uint32_t> values) {
  ByteWriter out;
  for (std::uint32_t value : values) out.writeU32LE(value);
  return out.take();
}

}  // namespace runtime::testing
