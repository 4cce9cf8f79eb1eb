/*
 * Pins down the stored form of the browser box settings by writing blocks, loading them back and
 * comparing both with bytes built by hand. A block is five dwords, namely version, zoom, offline,
 * silent and address length, followed by the address bytes. The shared block laws run through a
 * codec type, and the tests after them cover sizes, older versions and surplus bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/browserbox/browser_box_block.h"
#include "tests/support/block_laws.h"
#include "tests/support/block_text_law.h"
#include "tests/support/block_version_law.h"
#include "tests/support/stored_dwords.h"

namespace runtime {
namespace {

using testing::dwords;

BrowserBoxSettings changedSettings() {
  return BrowserBoxSettings{.zoom = 4, .offline = true, .silent = true, .address = "http://a/"};
}

struct BrowserBoxCodec {
  using Settings = BrowserBoxSettings;
  static constexpr std::uint32_t kVersion = kBrowserBoxBlockVersion;
  static Settings defaults() { return {}; }
  static Settings changed() { return changedSettings(); }
  // Built without the writer, so a change of layout shows up here: version 1, zoom 2, both flags
  // off, address length 0.
  static Bytes defaultBlock() { return dwords({1, 2, 0, 0, 0}); }
  static Bytes changedBlock() {
    ByteWriter out;
    out.writeBytes(dwords({1, 4, 1, 1}));
    out.writeLengthPrefixedText("http://a/");
    return out.take();
  }
  static bool load(ByteSpan block, Settings& settings) {
    return loadBrowserBoxBlock(block, settings);
  }
  static Bytes write(const Settings& settings) { return writeBrowserBoxBlock(settings); }
  static void setText(Settings& settings, std::string text) { settings.address = std::move(text); }
};

}  // namespace

namespace testing {
// Typed suites have to be instantiated in the namespace that defines them, hence the switch to
// testing.
INSTANTIATE_TYPED_TEST_SUITE_P(BrowserBox, BlockLaws, BrowserBoxCodec);
INSTANTIATE_TYPED_TEST_SUITE_P(BrowserBox, VersionedBlockLaws, BrowserBoxCodec);
INSTANTIATE_TYPED_TEST_SUITE_P(BrowserBox, TextBlockLaws, BrowserBoxCodec);
}  // namespace testing

namespace {

TEST(BrowserBoxBlock, WrittenSizeIs20PlusTheAddress) {
  EXPECT_EQ(writeBrowserBoxBlock(BrowserBoxSettings{}).size(), 20u);
  // The address adds its 9 characters and no terminator.
  EXPECT_EQ(writeBrowserBoxBlock(changedSettings()).size(), 20u + 9u);
}

TEST(BrowserBoxBlock, VersionsZeroAndOneAreRead) {
  for (const std::uint32_t version : {0u, 1u}) {
    Bytes block = writeBrowserBoxBlock(changedSettings());
    // Overwrites only the version dword; the other fields stay as written.
    std::copy_n(dwords({version}).begin(), 4, block.begin());
    BrowserBoxSettings settings;
    ASSERT_TRUE(loadBrowserBoxBlock(block, settings)) << version;
    EXPECT_EQ(settings, changedSettings()) << version;
  }
}

TEST(BrowserBoxBlock, ExtraBytesAreIgnoredAndAZeroByteEndsTheAddress) {
  // Length 4 covers a, b, the zero byte and c, so both 0xEE bytes lie beyond the address.
  Bytes block = dwords({1, 3, 1, 0, 4});
  block.insert(block.end(), {'a', 'b', 0, 'c', 0xEE, 0xEE});
  BrowserBoxSettings settings;
  ASSERT_TRUE(loadBrowserBoxBlock(block, settings));
  EXPECT_EQ(settings,
            (BrowserBoxSettings{.zoom = 3, .offline = true, .silent = false, .address = "ab"}));
}

}  // namespace
}  // namespace runtime
