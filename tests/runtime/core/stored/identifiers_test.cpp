/*
 * Checks how 32-bit identifiers split into library and type numbers, or into class digits and a
 * 24-bit serial, and which count as valid or as menu items.
 */
#include "runtime/core/stored/identifiers.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

TEST(Identifiers, DataTypeIdParts) {
  EXPECT_EQ(libraryNumber(0x0001001D), 1u);
  EXPECT_EQ(typeNumber(0x0001001D), 29u);
  EXPECT_EQ(libraryNumber(0x00030001), 3u);
  EXPECT_EQ(typeNumber(0x00030001), 1u);
}

TEST(Identifiers, ValidityAndMenuItems) {
  struct Case {
    std::uint32_t id;
    bool valid;
    bool menuItem;
  };
  // Neither answer implies the other: 0x26000000 is a menu item with serial 0 and not valid, while
  // 0x16010005 is valid and no menu item.
  const Case cases[] = {
      {0x52010001, true, false},  {0x06010000, true, false},  {0x16010036, true, false},
      {0x52000000, false, false}, {0x50010001, false, false}, {0x00000000, false, false},
      {0x26000000, false, true},  {0x26010005, true, true},   {0x16010005, true, false},
      {0x25010005, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isValidIdentifier(c.id), c.valid) << std::hex << c.id;
    EXPECT_EQ(isMenuItemIdentifier(c.id), c.menuItem) << std::hex << c.id;
  }
}

TEST(Identifiers, Parts) {
  EXPECT_EQ(identifierSerial(0x16010036), 0x010036u);
  EXPECT_EQ(lowClassDigit(0x52010001), 2u);
  EXPECT_EQ(highClassDigit(0x52010001), 5u);
  EXPECT_EQ(makeRuntimeUnitId(0x010038), 0x06010038u);
  // The top byte 0x7F is dropped before the class byte 0x06 is set.
  EXPECT_EQ(makeRuntimeUnitId(0x7F010038), 0x06010038u);
}

}  // namespace
}  // namespace runtime
