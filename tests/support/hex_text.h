#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace runtime::testing {

// An identifier as traces and messages show it: 0x and eight upper-case hex digits.
inline std::string hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

}  // namespace runtime::testing
