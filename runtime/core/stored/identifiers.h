#pragma once

#include <cstdint>

namespace runtime {

// Library number (1-based position in the library list) × 0x10000 + 1-based type number.
using DataTypeId = std::uint32_t;

constexpr DataTypeId dataTypeId(std::uint32_t libraryNumber, std::uint32_t typeNumber) {
  return (libraryNumber << 16) | typeNumber;
}
constexpr std::uint32_t libraryNumber(DataTypeId type) {
  return type >> 16;
}
constexpr std::uint32_t typeNumber(DataTypeId type) {
  return type & 0xFFFFu;
}

// Window and unit identifiers: a serial in bits 0 to 23 and two class digits above it. Beyond
// the rules below they are keys compared for equality.
using WindowId = std::uint32_t;
using UnitId = std::uint32_t;

constexpr std::uint32_t identifierSerial(std::uint32_t id) {
  return id & 0x00FFFFFFu;
}
// Bits 24 to 27.
constexpr std::uint32_t lowClassDigit(std::uint32_t id) {
  return (id >> 24) & 0xFu;
}
// Bits 28 to 31.
constexpr std::uint32_t highClassDigit(std::uint32_t id) {
  return id >> 28;
}

constexpr bool isValidIdentifier(std::uint32_t id) {
  return identifierSerial(id) != 0 && lowClassDigit(id) != 0;
}

constexpr bool isMenuItemIdentifier(UnitId id) {
  return highClassDigit(id) == 2 && lowClassDigit(id) == 6;
}

// The identifier of a unit added to a loaded window while the program runs.
constexpr UnitId makeRuntimeUnitId(std::uint32_t serial) {
  return (6u << 24) | identifierSerial(serial);
}

}  // namespace runtime
