#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"
#include "tests/support/stored_dwords.h"

// A law of the blocks that refuse versions newer than their own, stated once; the codec is the
// one of tests/support/block_laws.h with
//   static constexpr std::uint32_t kVersion;  the newest version it reads
namespace runtime::testing {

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

}  // namespace runtime::testing
