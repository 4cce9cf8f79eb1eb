#pragma once

#include <cstdint>
#include <vector>

namespace runtime {

// Address ranges the runtime's memory operations must treat as not theirs, such as the
// program's constant texts: never freed, never changed in place.
class StaticMemoryRanges {
 public:
  // From first up to end, end excluded; an empty range is not recorded.
  void add(std::uintptr_t first, std::uintptr_t end);
  bool contains(std::uintptr_t address) const;

 private:
  struct Range {
    std::uintptr_t first;
    std::uintptr_t end;
  };
  std::vector<Range> ranges_;
};

}  // namespace runtime
