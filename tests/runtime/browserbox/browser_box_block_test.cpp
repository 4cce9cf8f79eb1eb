#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/browserbox/browser_box_block.h"
#include "tests/support/stored_dwords.h"

namespace runtime {
namespace {

using testing::dwords;

BrowserBoxSettings changedSettings() {
  return BrowserBoxSettings{.zoom = 4, .offline = true, .silent = true, .address = "http://a/"};
}

TEST(BrowserBoxBlock, DefaultsWriteAsTheKindsDefaultsIn20Bytes) {
  EXPECT_EQ(writeBrowserBoxBlock(BrowserBoxSettings{}), dwords({1, 2, 0, 0, 0}));
  EXPECT_EQ(writeBrowserBoxBlock(changedSettings()).size(), 20u + 9u);
}

TEST(BrowserBoxBlock, EmptyBlockGivesTheDefaults) {
  BrowserBoxSettings settings = changedSettings();
  ASSERT_TRUE(loadBrowserBoxBlock({}, settings));
  EXPECT_EQ(settings, BrowserBoxSettings{});
}

TEST(BrowserBoxBlock, VersionsZeroAndOneAreReadAndHigherOnesFail) {
  struct Case {
    std::uint32_t version;
    bool loads;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{0xFFFFFFFF, false}}) {
    Bytes block = writeBrowserBoxBlock(changedSettings());
    std::copy_n(dwords({c.version}).begin(), 4, block.begin());
    BrowserBoxSettings settings;
    EXPECT_EQ(loadBrowserBoxBlock(block, settings), c.loads) << c.version;
    EXPECT_EQ(settings, c.loads ? changedSettings() : BrowserBoxSettings{}) << c.version;
  }
}

TEST(BrowserBoxBlock, EveryCutFailsAndLeavesTheDefaults) {
  const Bytes block = writeBrowserBoxBlock(changedSettings());
  for (std::size_t length = 1; length < block.size(); ++length) {
    BrowserBoxSettings settings = changedSettings();
    EXPECT_FALSE(loadBrowserBoxBlock(ByteSpan(block).first(length), settings)) << length;
    EXPECT_EQ(settings, BrowserBoxSettings{}) << length;
  }
}

TEST(BrowserBoxBlock, ExtraBytesAreIgnoredAndAZeroByteEndsTheAddress) {
  Bytes block = dwords({1, 3, 1, 0, 4});
  block.insert(block.end(), {'a', 'b', 0, 'c', 0xEE, 0xEE});
  BrowserBoxSettings settings;
  ASSERT_TRUE(loadBrowserBoxBlock(block, settings));
  EXPECT_EQ(settings,
            (BrowserBoxSettings{.zoom = 3, .offline = true, .silent = false, .address = "ab"}));
}

}  // namespace
}  // namespace runtime
