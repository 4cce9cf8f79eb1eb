/*
 * Records half-open address ranges and finds an address by scanning them in turn; overlapping
 * ranges are kept as given.
 */
#include "runtime/core/static_memory.h"

#include <algorithm>

namespace runtime {

void StaticMemoryRanges::add(std::uintptr_t first, std::uintptr_t end) {
  if (first < end) ranges_.push_back({first, end});
}

bool StaticMemoryRanges::contains(std::uintptr_t address) const {
  return std::any_of(ranges_.begin(), ranges_.end(), [address](const Range& range) {
    return address >= range.first && address < range.end;
  });
}

}  // namespace runtime
