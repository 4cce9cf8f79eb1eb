#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"

namespace runtime {

// The browser box's stored settings, unit properties 8 to 11, with the kind's defaults.
struct BrowserBoxSettings {
  std::int32_t zoom = 2;  // 8
  bool offline = false;   // 9
  bool silent = false;    // 10
  std::string address;    // 11

  friend bool operator==(const BrowserBoxSettings&, const BrowserBoxSettings&) = default;
};

inline constexpr std::uint32_t kBrowserBoxBlockVersion = 1;

// Sets the defaults and reads the block over them; an empty block keeps the defaults. A version
// above 1 or a block that ends inside a field fails and leaves the defaults.
bool loadBrowserBoxBlock(ByteSpan block, BrowserBoxSettings& settings);
Bytes writeBrowserBoxBlock(const BrowserBoxSettings& settings);

}  // namespace runtime
