/*
 * Checks that an address range includes its first address, leaves out its end and is compared as
 * unsigned numbers.
 */
#include "runtime/core/static_memory.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

TEST(StaticMemoryRanges, FirstIncludedEndExcludedUnsigned) {
  StaticMemoryRanges ranges;
  ranges.add(0x1000, 0x1341);
  // Begin and end coincide, so 0x2000 itself lies outside.
  ranges.add(0x2000, 0x2000);
  // This range sits in the top 256 addresses, where a signed comparison would see negative
  // numbers.
  const std::uintptr_t high = ~std::uintptr_t{0} - 0xFF;
  ranges.add(high, high + 0x10);
  struct Case {
    std::uintptr_t address;
    bool inside;
  };
  const Case cases[] = {
      {0x0FFF, false},   {0x1000, true}, {0x1340, true},      {0x1341, false},      {0x2000, false},
      {high - 1, false}, {high, true},   {high + 0x0F, true}, {high + 0x10, false}, {0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ranges.contains(c.address), c.inside) << std::hex << c.address;
}

}  // namespace
}  // namespace runtime
