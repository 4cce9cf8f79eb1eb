#pragma once

#include <gtest/gtest.h>

#include <string>

#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"

// A law of the blocks that hold texts, stated once; the codec is the one of
// tests/support/block_laws.h with
//   static void setText(Settings&, std::string);  sets one of its texts
namespace runtime::testing {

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
