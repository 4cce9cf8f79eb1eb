#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/core/setting_table.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"

namespace runtime {

// The browser box's unit properties.
enum class BrowserBoxProperty : int {
  Zoom = 8,
  Offline = 9,
  Silent = 10,
  Address = 11,
  StatusText = 12,
  Title = 13,
};

inline constexpr std::int32_t kZoomSmallest = 0;
inline constexpr std::int32_t kZoomLargest = 4;

// The browser box's stored settings with the kind's defaults.
struct BrowserBoxSettings {
  std::int32_t zoom = 2;
  bool offline = false;
  bool silent = false;
  std::string address;

  friend bool operator==(const BrowserBoxSettings&, const BrowserBoxSettings&) = default;
};

inline constexpr std::uint32_t kBrowserBoxBlockVersion = 1;

using BrowserBoxField = SettingField<BrowserBoxSettings, BrowserBoxProperty>;

// In block order; the status text and the title come from the live control alone.
inline constexpr auto kBrowserBoxFields = [] {
  using S = BrowserBoxSettings;
  using P = BrowserBoxProperty;
  using T = PropertyType;
  return std::to_array<BrowserBoxField>({
      {.member = &S::zoom,
       .property = P::Zoom,
       .type = T::Choice,
       .lowest = kZoomSmallest,
       .highest = kZoomLargest},
      {.member = &S::offline, .property = P::Offline, .type = T::Boolean},
      {.member = &S::silent, .property = P::Silent, .type = T::Boolean},
      {.member = &S::address, .property = P::Address, .type = T::FileName},
      {.member = NotStored{}, .property = P::StatusText, .type = T::Text},
      {.member = NotStored{}, .property = P::Title, .type = T::Text},
  });
}();

// Sets the defaults and reads the block over them; an empty block keeps the defaults. A version
// above 1 or a block that ends inside a field fails and leaves the defaults.
bool loadBrowserBoxBlock(ByteSpan block, BrowserBoxSettings& settings);
Bytes writeBrowserBoxBlock(const BrowserBoxSettings& settings);

}  // namespace runtime
