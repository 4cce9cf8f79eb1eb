/*
 * Checks the byte reader, the field reader built for blocks and the writer against small
 * hand-written byte sequences. A ByteReader answers a failed read with an empty optional and keeps
 * its offset, so the caller may try another read. A BlockFieldReader instead fills variables
 * passed to it and remembers the first failure, so a run of reads can be checked once through
 * ok().
 */
#include <gtest/gtest.h>

#include "runtime/core/stored/block_field_reader.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"

namespace runtime {
namespace {

TEST(ByteReader, ReadsLittleEndianAndConsumesNothingOnFailure) {
  const Bytes bytes{0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF};
  ByteReader reader(bytes);
  EXPECT_EQ(reader.readU32LE(), 0x12345678u);
  // Two bytes are left where four are needed. The offset stays at 4, which lets the next readU8()
  // still take the first 0xFF.
  EXPECT_EQ(reader.readU32LE(), std::nullopt);
  EXPECT_EQ(reader.offset(), 4u);
  EXPECT_EQ(reader.readU8(), 0xFF);
}

TEST(ByteReader, LengthPrefixedPrimitives) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::optional<std::string> text;
    std::size_t consumed;
  };
  // The length is signed: 0xFFFFFFFB is -5 and counts as empty, consuming the four prefix bytes. A
  // zero byte ends the text early, yet all three announced bytes are consumed, giving 4 + 3 = 7.
  // On failure the prefix is given back too.
  const Case cases[] = {
      {"plain", {3, 0, 0, 0, 'a', 'b', 'c'}, "abc", 7},
      {"zero length", {0, 0, 0, 0, 'x'}, "", 4},
      {"negative length is empty", {0xFB, 0xFF, 0xFF, 0xFF, 'x'}, "", 4},
      {"stops at a zero byte", {3, 0, 0, 0, 'a', 0, 'c'}, "a", 7},
      {"runs past the end", {5, 0, 0, 0, 'a'}, std::nullopt, 0},
      {"length cut short", {5, 0}, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    ByteReader reader(c.bytes);
    EXPECT_EQ(reader.readLengthPrefixedText(), c.text) << c.name;
    EXPECT_EQ(reader.offset(), c.consumed) << c.name;
  }
}

TEST(ByteReader, ZeroTerminatedTextNeedsItsTerminator) {
  const Bytes bytes{'a', 'b', 0, 'c'};
  ByteReader reader(bytes);
  EXPECT_EQ(reader.readZeroTerminatedText(), "ab");
  EXPECT_EQ(reader.readZeroTerminatedText(), std::nullopt);
  EXPECT_EQ(reader.offset(), 3u);
}

TEST(BlockFieldReader, CountsFitTheRestOfTheBlock) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::size_t itemSize;
    bool fits;
    std::size_t count;
  };
  // A count is accepted if that many items fit behind it: 2 items of 4 bytes need 8 bytes, so 7
  // are refused.
  const Case cases[] = {
      {"two dwords follow", {2, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, 4, true, 2},
      {"none", {0, 0, 0, 0}, 4, true, 0},
      {"one byte short of the items", {2, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2}, 4, false, 9},
      {"negative", {0xFF, 0xFF, 0xFF, 0xFF, 1, 1, 1, 1}, 1, false, 9},
      {"count cut short", {2, 0, 0}, 1, false, 9},
      {"more than any block holds", {0xFF, 0xFF, 0xFF, 0x7F}, 8, false, 9},
  };
  for (const Case& c : cases) {
    BlockFieldReader fields(c.bytes);
    // The 9 is a marker that shows a refused count leaves the variable untouched.
    std::size_t count = 9;
    fields.readCount(count, c.itemSize);
    EXPECT_EQ(fields.ok(), c.fits) << c.name;
    EXPECT_EQ(count, c.count) << c.name;
  }
}

TEST(BlockFieldReader, AfterTheFirstMisfitNothingMoreIsRead) {
  const Bytes bytes{'a', 'b', 0, 'x', 'y', 'z', 0};
  BlockFieldReader fields(bytes);
  std::string text = "kept";
  fields.readZeroTerminated(text);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(fields.offset(), 3u);
  ByteSpan view;
  fields.readView(view, 5);
  EXPECT_FALSE(fields.ok()) << "five bytes do not fit in the four left";
  std::uint32_t dword = 7;
  // Four bytes remain, enough for a dword, but the earlier failure blocks this read.
  fields.read(dword);
  fields.readZeroTerminated(text);
  EXPECT_EQ(dword, 7u);
  EXPECT_EQ(text, "ab");
  EXPECT_TRUE(view.empty());
}

// The stored bytes carry no type marks, so the reads must come in the order of the writes.
TEST(ByteWriter, MirrorsTheReader) {
  ByteWriter writer;
  writer.writeI32LE(-2);
  writer.writeLengthPrefixedText("ab");
  writer.writeByteBlock(Bytes{1, 2});
  writer.writeZeroTerminatedText("z");
  ByteReader reader(writer.bytes());
  EXPECT_EQ(reader.readI32LE(), -2);
  EXPECT_EQ(reader.readLengthPrefixedText(), "ab");
  EXPECT_EQ(reader.readByteBlock()->size(), 2u);
  EXPECT_EQ(reader.readZeroTerminatedText(), "z");
  EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace runtime
