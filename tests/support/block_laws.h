#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "runtime/core/byte_reader.h"
#include "runtime/core/byte_writer.h"
#include "tests/support/stored_dwords.h"

// The laws every kind's property block keeps, stated once for all of them. A kind's test names
// its block to them through a codec:
//   using Settings;
//   static Settings defaults();       what a load sets before it reads the block
//   static Settings changed();        every setting away from its default
//   static Bytes defaultBlock();      the defaults as written
//   static bool load(ByteSpan block, Settings&);
//   static Bytes write(const Settings&);
// and, for the laws of blocks that refuse newer versions or hold texts,
//   static constexpr std::uint32_t kVersion;      the newest version it reads
//   static void setText(Settings&, std::string);  sets one of its texts
namespace runtime::testing {

template <typename Codec>
class BlockLaws : public ::testing::Test {};
TYPED_TEST_SUITE_P(BlockLaws);

TYPED_TEST_P(BlockLaws, DefaultsWriteAsTheKindsDefaults) {
  EXPECT_EQ(TypeParam::write(TypeParam::defaults()), TypeParam::defaultBlock());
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

REGISTER_TYPED_TEST_SUITE_P(BlockLaws, DefaultsWriteAsTheKindsDefaults, EmptyBlockGivesTheDefaults,
                            RoundTripsEverySetting, EveryCutFailsAndLeavesTheDefaults,
                            BytesAfterTheLastFieldAreIgnored);

// Blocks that cannot know the fields of a newer version refuse it.
template <typename Codec>
class VersionedBlockLaws : public ::testing::Test {};
TYPED_TEST_SUITE_P(VersionedBlockLaws);

TYPED_TEST_P(VersionedBlockLaws, TooHighAVersionFailsAndLeavesTheDefaults) {
  for (const std::uint32_t version : {TypeParam::kVersion + 1, 0x80000000u, 0xFFFFFFFFu}) {
    Bytes block = TypeParam::write(TypeParam::changed());
    std::copy_n(dwords({version}).begin(), 4, block.begin());
    auto settings = TypeParam::changed();
    EXPECT_FALSE(TypeParam::load(block, settings)) << version;
    EXPECT_EQ(settings, TypeParam::defaults()) << version;
  }
}

REGISTER_TYPED_TEST_SUITE_P(VersionedBlockLaws, TooHighAVersionFailsAndLeavesTheDefaults);

template <typename Codec>
class TextBlockLaws : public ::testing::Test {};
TYPED_TEST_SUITE_P(TextBlockLaws);

TYPED_TEST_P(TextBlockLaws, TextEndsAtItsFirstZeroByte) {
  for (const std::string& text : {std::string("ab\0cd", 5), std::string("ab\0c", 4)}) {
    auto stored = TypeParam::changed();
    TypeParam::setText(stored, text);
    auto expected = TypeParam::changed();
    TypeParam::setText(expected, "ab");
    typename TypeParam::Settings settings;
    ASSERT_TRUE(TypeParam::load(TypeParam::write(stored), settings)) << text.size();
    EXPECT_EQ(settings, expected) << text.size();
  }
}

REGISTER_TYPED_TEST_SUITE_P(TextBlockLaws, TextEndsAtItsFirstZeroByte);

}  // namespace runtime::testing
