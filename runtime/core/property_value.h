#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "runtime/core/stored/byte_writer.h"

namespace runtime {

// The properties every unit has, kept in its record rather than by its kind.
enum class CommonProperty : int {
  Left = 0,
  Top = 1,
  Width = 2,
  Height = 3,
  Tag = 4,
  Visible = 5,
  Disabled = 6,
  MousePointer = 7,
};

// The first property index a kind serves.
inline constexpr int kFirstKindProperty = 8;

// Type codes of unit properties, as the kinds' property tables give them.
enum class PropertyType : std::uint32_t {
  Integer = 1001,
  Boolean = 1003,
  Text = 1005,
  Choice = 1006,
  Picture = 1009,
  Icon = 1010,
  Sound = 1012,
  Font = 1013,
  Colour = 1014,
  FileName = 1016,  // also an address text
  BackgroundColour = 1017,
  MousePointer = 1018,
};

// A property value after conversion by its type code: a number, a GBK text, or data bytes.
using PropertyValue = std::variant<std::int32_t, std::string, Bytes>;

// The raw value a caller hands to WriteUnitProperty: a number, or the address of a text or of
// data split over the two words.
struct PropertyWord {
  std::uint32_t value = 0;
  std::uint32_t valueHigh = 0;

  static PropertyWord number(std::int32_t n) { return {static_cast<std::uint32_t>(n), 0}; }
  static PropertyWord address(const void* p) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(std::uint64_t{a} >> 32)};
  }
  const void* pointer() const {
    return reinterpret_cast<const void*>(
        static_cast<std::uintptr_t>((std::uint64_t{valueHigh} << 32) | value));
  }
};

// Data values (pictures, fonts, blocks) are passed as the address of this.
struct DataArgument {
  const std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
};

// Converts a raw value by its type code: a boolean becomes 0 or 1, a negative choice 0, a null
// text the empty text.
PropertyValue convertPropertyWord(PropertyType type, PropertyWord word);

inline std::int32_t asNumber(const PropertyValue& v) {
  const auto* n = std::get_if<std::int32_t>(&v);
  return n ? *n : 0;
}
inline std::string asText(const PropertyValue& v) {
  const auto* s = std::get_if<std::string>(&v);
  return s ? *s : std::string{};
}
inline Bytes asBytes(const PropertyValue& v) {
  const auto* b = std::get_if<Bytes>(&v);
  return b ? *b : Bytes{};
}

}  // namespace runtime
