#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"
#include "tests/support/stored_dwords.h"

// The laws every kind's property block keeps, stated once for all of them. A kind's test names
// its block to them through a codec:
//   using Settings;
//   static Settings defaults();       what a load sets before it reads the block
//   static Settings changed();        every setting away from its default
//   static Bytes defaultBlock();      the defaults as written
//   static Bytes changedBlock();      the changed settings as written
//   static bool load(ByteSpan block, Settings&);
//   static Bytes write(const Settings&);
// The laws of blocks that refuse newer versions and of blocks with texts have headers of their
// own, so that a kind instantiates just the laws that hold for it.
namespace runtime::testing {

template <typename Codec>
class BlockLaws : public ::testing::Test {};
TYPED_TEST_SUITE_P(BlockLaws);

TYPED_TEST_P(BlockLaws, DefaultsWriteAsTheKindsDefaults) {
  EXPECT_EQ(TypeParam::write(TypeParam::defaults()), TypeParam::defaultBlock());
}

// Every field in its own place: a round trip alone would not show two fields swapped.
TYPED_TEST_P(BlockLaws, ChangedSettingsWriteAndReadInTheKindsLayout) {
  EXPECT_EQ(TypeParam::write(TypeParam::changed()), TypeParam::changedBlock());
  typename TypeParam::Settings settings;
  ASSERT_TRUE(TypeParam::load(TypeParam::changedBlock(), settings));
  EXPECT_EQ(settings, TypeParam::changed());
}

TYPED_TEST_P(BlockLaws, EmptyBlockGivesTheDefaults) {
  auto settings = TypeParam::changed();
  ASSERT_TRUE(TypeParam::load({}, settings));
  EXPECT_EQ(settings, TypeParam::defaults());
}

TYPED_TEST_P(BlockLaws, RoundTripsEverySetting) {
  const Bytes block = TypeParam::write(TypeParam::changed());
  typename TypeParam::Settings settings;
  ASSERT_TRUE(TypeParam::load(block, settings));
  EXPECT_EQ(settings, TypeParam::changed());
  EXPECT_EQ(TypeParam::write(settings), block);
}

TYPED_TEST_P(BlockLaws, EveryCutFailsAndLeavesTheDefaults) {
  const Bytes block = TypeParam::write(TypeParam::changed());
  for (std::size_t length = 1; length < block.size(); ++length) {
    auto settings = TypeParam::changed();
    EXPECT_FALSE(TypeParam::load(ByteSpan(block).first(length), settings)) << length;
    EXPECT_EQ(settings, TypeParam::defaults()) << length;
  }
}

TYPED_TEST_P(BlockLaws, BytesAfterTheLastFieldAreIgnored) {
  for (const Bytes& tail : {Bytes{7, 7, 7}, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 9}}) {
    Bytes block = TypeParam::write(TypeParam::changed());
    block.insert(block.end(), tail.begin(), tail.end());
    typename TypeParam::Settings settings;
    ASSERT_TRUE(TypeParam::load(block, settings)) << tail.size();
    EXPECT_EQ(settings, TypeParam::changed()) << tail.size();
  }
}

REGISTER_TYPED_TEST_SUITE_P(BlockLaws, DefaultsWriteAsTheKindsDefaults,
                            ChangedSettingsWriteAndReadInTheKindsLayout, EmptyBlockGivesTheDefaults,
                            RoundTripsEverySetting, EveryCutFailsAndLeavesTheDefaults,
                            BytesAfterTheLastFieldAreIgnored);

}  // namespace runtime::testing
