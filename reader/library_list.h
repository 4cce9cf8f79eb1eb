#pragma once

#include <cstdint>

#include "runtime/core/stored/identifiers.h"

namespace reader {

// Positions in the program's library list (the order Program hands them over in), by which the
// library commands name a library; the stored data type ids count the same list from 1.
enum LibraryPosition : std::uint32_t {
  kCoreLib = 0,
  kExtUiLib = 1,
  kBrowserBoxLib = 2,
  kAppApiLib = 3,
  kLibraryCount = 4,
};

constexpr runtime::DataTypeId dataTypeIn(LibraryPosition library, std::uint32_t typeNumber) {
  return runtime::dataTypeId(library + 1, typeNumber);
}

}  // namespace reader
