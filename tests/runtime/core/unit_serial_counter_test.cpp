/*
 * Checks that serial numbers start two above the highest given identifier, then rise by one.
 */
#include "runtime/core/unit_serial_counter.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

TEST(UnitSerialCounter, FirstAddedUnitGetsHighestPlusTwo) {
  UnitSerialCounter counter(0x00010036);
  EXPECT_EQ(counter.next(), 0x00010038u);
  EXPECT_EQ(counter.next(), 0x00010039u);
}

}  // namespace
}  // namespace runtime
