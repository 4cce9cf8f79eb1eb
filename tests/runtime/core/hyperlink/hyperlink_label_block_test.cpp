/*
 * Checks the stored property block of a hyperlink label in both directions, from settings to bytes
 * and back. HyperLinkerCodec plugs the loader and writer into three shared typed suites and gives
 * them hand-built expected blocks, so the layout is not judged by the writer's own output alone.
 * The remaining tests cover what is particular to this block: the hover colour passed in by the
 * caller, the accepted versions, the font length and the written size.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/core/hyperlink/hyperlink_label_block.h"
#include "tests/support/block_laws.h"
#include "tests/support/block_text_law.h"
#include "tests/support/block_version_law.h"
#include "tests/support/stored_dwords.h"

namespace runtime {
namespace {

constexpr platform::Colour kHighlight = 0x00D77800;

using testing::dwords;

HyperLinkerSettings defaultsWith(platform::Colour hover) {
  HyperLinkerSettings settings;
  settings.hoverColour = hover;
  return settings;
}

// The size must be at least 18, because bytes 16 and 17 are written without a check. The height is
// little-endian F4 FF FF FF, which is -12, and the weight is 0x0190, which is 400.
Bytes fontBytes(std::size_t size) {
  Bytes bytes(size, 0);
  bytes[0] = 0xF4;  // height -12
  std::fill(bytes.begin() + 1, bytes.begin() + 4, 0xFF);
  bytes[16] = 0x90;  // weight 400
  bytes[17] = 0x01;
  if (size > 28) bytes[28] = 'A';
  return bytes;
}

// Each field differs from the default block, so a field that the loader skips or swaps shows up in
// the comparison.
HyperLinkerSettings changedSettings() {
  HyperLinkerSettings s;
  s.caption = "caption";
  s.linkKind = 1;
  s.emailAddress = "a@b";
  s.webAddress = "http://x/";
  s.textColour = 0x000000FF;
  s.visitedColour = 0x00010203;
  s.hoverColour = 0x00C56A31;
  s.backgroundColour = 0x00445566;
  s.border = 5;
  s.font = fontBytes(60);
  return s;
}

struct HyperLinkerCodec {
  using Settings = HyperLinkerSettings;
  static constexpr std::uint32_t kVersion = kHyperLinkerBlockVersion;
  static Settings defaults() { return defaultsWith(kHighlight); }
  static Settings changed() { return changedSettings(); }
  static Bytes defaultBlock() {
    // Seven fixed dwords come first, then four zero lengths for the font and the three texts,
    // which makes 44 bytes.
    return dwords({1, 0, 0x00FF0000, 0x00000080, kHighlight, 0xFF000000, 0, 0, 0, 0, 0});
  }
  static Bytes changedBlock() {
    ByteWriter out;
    out.writeBytes(dwords({1, 1, 0x000000FF, 0x00010203, 0x00C56A31, 0x00445566, 5}));
    out.writeByteBlock(fontBytes(60));
    out.writeLengthPrefixedText("caption");
    out.writeLengthPrefixedText("a@b");
    out.writeLengthPrefixedText("http://x/");
    return out.take();
  }
  static bool load(ByteSpan block, Settings& settings) {
    return loadHyperLinkerBlock(block, kHighlight, settings);
  }
  static Bytes write(const Settings& settings) { return writeHyperLinkerBlock(settings); }
  static void setText(Settings& settings, std::string text) { settings.caption = std::move(text); }
};

}  // namespace

namespace testing {
INSTANTIATE_TYPED_TEST_SUITE_P(HyperLinker, BlockLaws, HyperLinkerCodec);
INSTANTIATE_TYPED_TEST_SUITE_P(HyperLinker, VersionedBlockLaws, HyperLinkerCodec);
INSTANTIATE_TYPED_TEST_SUITE_P(HyperLinker, TextBlockLaws, HyperLinkerCodec);
}  // namespace testing

namespace {

TEST(HyperLinkerBlock, HoverColourDefaultIsTheHighlightWhenTheDefaultsAreSet) {
  HyperLinkerSettings settings = changedSettings();
  // The settings start out changed, so this also proves that an empty block resets each field
  // instead of leaving old values behind.
  ASSERT_TRUE(loadHyperLinkerBlock({}, kHighlight, settings));
  EXPECT_EQ(settings, defaultsWith(kHighlight));

  const Bytes stored = writeHyperLinkerBlock(changedSettings());
  ASSERT_TRUE(loadHyperLinkerBlock(stored, kHighlight, settings));
  EXPECT_EQ(settings.hoverColour, 0x00C56A31u);
}

TEST(HyperLinkerBlock, VersionsZeroAndOneHaveTheSameFields) {
  for (std::uint32_t version : {0u, 1u}) {
    Bytes block = writeHyperLinkerBlock(changedSettings());
    // The version is the first dword. The temporary vector lives until the end of the statement,
    // so its iterator is still valid during the copy.
    std::copy_n(dwords({version}).begin(), 4, block.begin());
    HyperLinkerSettings settings;
    ASSERT_TRUE(loadHyperLinkerBlock(block, kHighlight, settings)) << version;
    EXPECT_EQ(settings, changedSettings()) << version;
  }
}

TEST(HyperLinkerBlock, OnlyASixtyByteFontIsUsableAndEveryFontRoundTrips) {
  struct Case {
    std::size_t size;
    bool usable;
  };
  for (const Case& c : {Case{0, false}, Case{59, false}, Case{60, true}, Case{61, false}}) {
    HyperLinkerSettings stored = changedSettings();
    // fontBytes cannot build an empty font, so size 0 gets its own branch.
    stored.font = c.size == 0 ? Bytes{} : fontBytes(c.size);
    const Bytes block = writeHyperLinkerBlock(stored);
    HyperLinkerSettings settings;
    ASSERT_TRUE(loadHyperLinkerBlock(block, kHighlight, settings)) << c.size;
    EXPECT_EQ(settings.font, stored.font) << c.size;
    // A font of the wrong length is kept byte for byte and is only refused by usableFont.
    EXPECT_EQ(writeHyperLinkerBlock(settings), block) << c.size;
    EXPECT_EQ(settings.usableFont().has_value(), c.usable) << c.size;
  }
  const auto font = changedSettings().usableFont();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->height, -12);
  EXPECT_EQ(font->weight, 400);
  EXPECT_EQ(font->faceName[0], 'A');
}

TEST(HyperLinkerBlock, WrittenSizeIs44PlusTheTexts) {
  HyperLinkerSettings settings = defaultsWith(kHighlight);
  settings.caption = "abc";
  settings.emailAddress = "d";
  settings.webAddress = "ef";
  // The texts add 3 + 1 + 2 bytes to 44, so they are stored without a terminator. The 60 font
  // bytes then give 110.
  EXPECT_EQ(writeHyperLinkerBlock(settings).size(), 50u);
  settings.font = fontBytes(60);
  EXPECT_EQ(writeHyperLinkerBlock(settings).size(), 110u);
}

}  // namespace
}  // namespace runtime
