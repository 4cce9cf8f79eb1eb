/*
 * Checks the reader's packed start-up description byte by byte and field by field. The description
 * is packed once with fixed hosts, split into records, and parsed by the runtime's own readers, so
 * packer and readers are held against each other. One test packs again with the build's hosts and
 * compares the result with the data stored in the program. The others work on the shared
 * fixed-host copy and pick records by their stored index, so a change in the order of the units
 * touches many of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "reader/window/description_packer.h"
#include "reader/window/gbk_encoder.h"
#include "reader/window/startup_window.h"
#include "reader/window/stored_description_data.h"
#include "runtime/browserbox/browser_box_block.h"
#include "runtime/core/description/unit_record.h"
#include "runtime/core/hyperlink/hyperlink_label_block.h"
#include "runtime/core/window/window_block.h"
#include "runtime/extui/page_control_block.h"
#include "runtime/extui/tab_list_block.h"
#include "tests/reader/window/stored_bytes.h"

namespace reader::window {
namespace {

// Fixed hosts keep the sizes and addresses below the same, whatever hosts a build is configured
// with.
const HostNames kDefaultHosts{"www.zelvara.com.cn", "zelvara.com.cn", "bbs.zelvara.com.cn",
                              "qun.zelvara.com.cn", "nongbbs.net"};
// These come from the build's own definitions and serve only to repeat the packing that the build
// did.
const HostNames kConfiguredHosts{READER_WEB_HOST, READER_SITE_HOST, READER_FORUM_HOST,
                                 READER_GROUP_HOST, READER_PARTNER_HOST};

// Packed on the first call and kept until the program ends, so references and spans into it stay
// good for all tests.
const PackedDescription& packedWithDefaultHosts() {
  static const PackedDescription packed =
      packDescription(describeStartup(kDefaultHosts, utf8ToGbk));
  return packed;
}

const StoredWindowData& defaultWindow() {
  // The spans in the result point into the packed bytes, which is why those must be static too.
  // Data that does not split throws here and fails the test that asked.
  static const StoredWindowData data = splitWindowData(packedWithDefaultHosts().windowData).value();
  return data;
}

runtime::UnitRecordView recordView(std::size_t index) {
  // An index past the last record throws, and so does a record that does not parse, so a caller
  // never gets a half-read view.
  return runtime::parseUnitRecord(defaultWindow().records.at(index)).value();
}

// Copies the span into a vector, which can be compared by content.
runtime::Bytes bytesOf(runtime::ByteSpan span) {
  return {span.begin(), span.end()};
}

std::string textAt(runtime::ByteSpan block, std::size_t index) {
  auto position = block.begin();
  // Steps over one closing zero for each text before the wanted one: in "ab", 0, "cd", 0 the index
  // 1 moves past the first zero and yields "cd". The index must be below the number of texts, or
  // the step would go past the block's end.
  for (std::size_t i = 0; i < index; ++i) position = std::find(position, block.end(), 0) + 1;
  return std::string(position, std::find(position, block.end(), 0));
}

TEST(StoredDescription, SizesWithTheDefaultHosts) {
  const StoredWindowData& window = defaultWindow();
  EXPECT_EQ(packedWithDefaultHosts().constantsBlock.size(), 833u);
  // This is 36 bytes more than the unit block below: 4 + 8 for the window index, 8 for the two
  // dwords, 4 + 4 for the two empty texts, 4 for the unit count and 4 for the unit block's length.
  EXPECT_EQ(packedWithDefaultHosts().windowData.size(), 6627u);
  EXPECT_EQ(window.unitData.size(), 6591u);
  // An ASSERT, because the lines below index into the records.
  ASSERT_EQ(window.records.size(), 27u);
  EXPECT_EQ(window.records[26].size(), 2476u);
  // One byte more than record 17 below, since this box's name ends in two digits and that one's in
  // a single digit.
  EXPECT_EQ(window.records[5].size(), 117u);   // 超文本浏览框20
  EXPECT_EQ(window.records[17].size(), 116u);  // 超文本浏览框9
  const runtime::UnitRecordView container = recordView(26);
  EXPECT_EQ(container.propertyBlock.size(), 2206u);
  runtime::PageControlSettings settings;
  ASSERT_TRUE(runtime::loadPageControlBlock(container.propertyBlock, {}, settings));
  EXPECT_EQ(settings.tabList.size(), 1986u);
  EXPECT_EQ(window.unreadBytes, 0u);
}

TEST(StoredDescription, TheBuildPackedTheSameDataWithItsHosts) {
  // No sizes are checked here, because the lengths of the configured hosts change them.
  const PackedDescription packed = packDescription(describeStartup(kConfiguredHosts, utf8ToGbk));
  EXPECT_EQ(bytesOf(storedConstantsBlock()), packed.constantsBlock);
  EXPECT_EQ(bytesOf(storedWindowData()), packed.windowData);
  EXPECT_EQ(kBuildKind, 3);
  EXPECT_EQ(kReservedDword, 0u);
  EXPECT_EQ(kHighestUnitSerial, 0x00010036u);
}

TEST(StoredDescription, WindowIndexAndWindowRecord) {
  const StoredWindowData& window = defaultWindow();
  EXPECT_EQ(bytesOf(window.windowIndex),
            (runtime::Bytes{0x01, 0x00, 0x01, 0x52, 0xA0, 0xBF, 0xB9, 0x00}));
  EXPECT_EQ(window.dwordA, 0x00008056u);
  EXPECT_EQ(window.dwordB, 0x1901000Cu);
  EXPECT_EQ(window.text1, "");
  EXPECT_EQ(window.text2, "");
  EXPECT_EQ(window.unitCount, 27u);
  EXPECT_EQ(window.unitIds.front(), 0x06010000u);
  EXPECT_EQ(window.unitIds[1], 0x16010036u);
  EXPECT_EQ(window.unitIds.back(), 0x16010002u);
  const std::uint32_t highest = *std::max_element(
      window.unitIds.begin(), window.unitIds.end(),
      [](auto a, auto b) { return runtime::identifierSerial(a) < runtime::identifierSerial(b); });
  EXPECT_EQ(runtime::identifierSerial(highest), kHighestUnitSerial);
}

TEST(StoredDescription, OnlyRecordZeroBindsItsCreationAndDestroyEvents) {
  const runtime::UnitRecordView window = recordView(0);
  // An ASSERT, because both bindings are read by index below.
  ASSERT_EQ(window.bindings.size(), 2u);
  EXPECT_EQ(window.bindings[0].eventIndex, 0);
  EXPECT_EQ(window.bindings[0].handlerOffset, 0x0000);
  EXPECT_EQ(window.bindings[1].eventIndex, 2);
  EXPECT_EQ(window.bindings[1].handlerOffset, 0x022E);
  // Goes on from record 1, so the window's own record is the one left out.
  for (std::size_t index = 1; index < 27; ++index) {
    EXPECT_TRUE(recordView(index).bindings.empty()) << index;
  }
}

TEST(StoredDescription, TheTabContainersPageChildList) {
  const runtime::UnitRecordView container = recordView(26);
  // Each page lists its children and closes with a zero. 19 pages give 19 zeros, and 20 boxes fill
  // the other places: one on each page but page 14, which has two.
  ASSERT_EQ(container.pageChildList.size(), 39u);
  EXPECT_EQ(std::count(container.pageChildList.begin(), container.pageChildList.end(), 0u), 19);
  EXPECT_EQ(std::vector(container.pageChildList.begin(), container.pageChildList.begin() + 4),
            (std::vector<runtime::UnitId>{0x1601001A, 0, 0x1601001B, 0}));
  // Page 9 is 超文本浏览框11's, page 10 超文本浏览框10's; page 14 holds 16 above 15.
  EXPECT_EQ(std::vector(container.pageChildList.begin() + 18, container.pageChildList.begin() + 22),
            (std::vector<runtime::UnitId>{0x16010027, 0, 0x16010023, 0}));
  // Page 14 starts at 2 * 14 = 28 and takes three places, so the pages after it are shifted by
  // one.
  EXPECT_EQ(std::vector(container.pageChildList.begin() + 28, container.pageChildList.begin() + 31),
            (std::vector<runtime::UnitId>{0x1601002E, 0x1601002C, 0}));
  // The zero that closes page 18's list.
  EXPECT_EQ(container.pageChildList.back(), 0u);
}

TEST(StoredDescription, EveryStoredBlockRoundTrips) {
  int blocks = 0;
  for (std::size_t index = 0; index < 27; ++index) {
    const runtime::UnitRecordView unit = recordView(index);
    // Only a browser box may come without a block; an empty one on another kind fails here.
    if (unit.propertyBlock.empty()) {
      EXPECT_EQ(unit.kind, kHtmlViewerKind) << index;
      continue;
    }
    ++blocks;
    runtime::Bytes written;
    // There is no default case: an unknown kind leaves the written bytes empty, and the comparison
    // after the switch then fails, as the stored block is not empty.
    switch (unit.kind) {
      case kWindowKind: {
        runtime::WindowSettings settings;
        ASSERT_TRUE(runtime::loadWindowBlock(unit.propertyBlock, settings)) << index;
        written = runtime::writeWindowBlock(settings);
        break;
      }
      case kHyperLinkerKind: {
        runtime::HyperLinkerSettings settings;
        ASSERT_TRUE(runtime::loadHyperLinkerBlock(unit.propertyBlock, 0, settings)) << index;
        written = runtime::writeHyperLinkerBlock(settings);
        break;
      }
      case kHtmlViewerKind: {
        runtime::BrowserBoxSettings settings;
        ASSERT_TRUE(runtime::loadBrowserBoxBlock(unit.propertyBlock, settings)) << index;
        written = runtime::writeBrowserBoxBlock(settings);
        break;
      }
      case kPageControlKind: {
        runtime::PageControlSettings settings;
        ASSERT_TRUE(runtime::loadPageControlBlock(unit.propertyBlock, {}, settings)) << index;
        written = runtime::writePageControlBlock(settings);
        // The block's round trip carries the tab list as plain bytes, so the list is also parsed
        // and written again by itself.
        EXPECT_EQ(runtime::writeTabList(runtime::readTabList(settings.tabList)), settings.tabList);
        break;
      }
    }
    EXPECT_EQ(written, bytesOf(unit.propertyBlock)) << index;
  }
  // One window, five labels, one page control and a single browser box make 8; the other 19 boxes
  // have no block. The count keeps the loop from passing by skipping too much.
  EXPECT_EQ(blocks, 8);
}

TEST(StoredDescription, TheWindowsBlockHoldsItsTitle) {
  runtime::WindowSettings settings;
  ASSERT_TRUE(runtime::loadWindowBlock(recordView(0).propertyBlock, settings));
  // Starts from default settings and sets only the title, so the comparison also shows that every
  // other field is at its default.
  runtime::WindowSettings expected;
  expected.title = utf8ToGbk("Zelvara网农业技术阅读工具");
  EXPECT_EQ(settings, expected);
  EXPECT_EQ(recordView(0).propertyBlock.size(), 125u);
}

TEST(StoredDescription, TheCottonPagesBoxIsOffline) {
  const runtime::UnitRecordView box = recordView(16);
  // The name is checked first, so that a shifted record order shows up as such and not as wrong
  // bytes.
  EXPECT_EQ(box.name, utf8ToGbk("超文本浏览框10"));
  EXPECT_EQ(bytesOf(box.propertyBlock),
            (runtime::Bytes{1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(StoredDescription, TheGroupLabelIsAWebLinkToTheGroupHost) {
  const runtime::UnitRecordView label = recordView(3);
  EXPECT_EQ(label.name, utf8ToGbk("超级链接框3"));
  runtime::HyperLinkerSettings settings;
  ASSERT_TRUE(runtime::loadHyperLinkerBlock(label.propertyBlock, 0, settings));
  EXPECT_EQ(settings.linkKind, 1);
  EXPECT_EQ(settings.webAddress, "http://qun.zelvara.com.cn");
  EXPECT_EQ(settings.emailAddress, "");
  EXPECT_EQ(settings.caption, utf8ToGbk("企业群免费创建推广"));
  EXPECT_EQ(settings.hoverColour, 0x00C56A31u);
  EXPECT_EQ(settings.textColour, 0x00FF0000u);
}

TEST(StoredDescription, TheTabContainersSettings) {
  runtime::PageControlSettings settings;
  ASSERT_TRUE(runtime::loadPageControlBlock(recordView(26).propertyBlock, {}, settings));
  // Counted from zero: with 19 tabs this is the last one, the page that is current after the
  // start.
  EXPECT_EQ(settings.currentPage, 18);
  EXPECT_EQ(settings.captionFont.height, -12);
  EXPECT_EQ(settings.captionFont.weight, 400);
  EXPECT_EQ(settings.captionFont.charSet, 0x86);
  // Written as GBK bytes, so this check does not depend on utf8ToGbk. Building the string from the
  // pointer stops at the first zero of the name's array.
  EXPECT_EQ(std::string(settings.captionFont.faceName.data()), "\xCB\xCE\xCC\xE5");  // 宋体
  const auto tabs = runtime::readTabList(settings.tabList);
  // An ASSERT, because tabs up to index 18 are read below.
  ASSERT_EQ(tabs.size(), 19u);
  // Four characters of two bytes each, spelled out here while the next two captions go through the
  // encoder; a fault in the encoder would therefore not hide itself.
  EXPECT_EQ(tabs[0].caption, "\xD1\xF8\xBC\xA6\xBC\xBC\xCA\xF5");  // 养鸡技术
  EXPECT_EQ(tabs[8].caption, utf8ToGbk("黄粉虫养殖"));
  EXPECT_EQ(tabs[18].caption, utf8ToGbk("菠菜种植"));
  for (const runtime::TabRecord& tab : tabs) {
    // A new record with only the caption copied must equal the stored one, so no tab changes any
    // other field.
    runtime::TabRecord fresh;
    fresh.caption = tab.caption;
    EXPECT_EQ(tab, fresh);
  }
}

TEST(StoredDescription, ConstantTextsInWriteOrderThenTheHomePage) {
  const runtime::ByteSpan constants = packedWithDefaultHosts().constantsBlock;
  // Each text ends in one zero, so 20 zeros mean 20 texts: 19 page addresses and the home page.
  EXPECT_EQ(std::count(constants.begin(), constants.end(), 0), 20);
  // The last text is closed as well, which textAt needs to find its end inside the block.
  EXPECT_EQ(constants.back(), 0);
  EXPECT_EQ(textAt(constants, 0), "http://www.zelvara.com.cn/yangzhi/yangji/");
  EXPECT_EQ(textAt(constants, 3), "http://www.zelvara.com.cn/yangzhi/yangyanng/");
  // Write order is not page order: the cotton address stands at index 9, while its box, 超文本浏览框10,
  // is on page 10.
  EXPECT_EQ(textAt(constants, 9), "http://www.zelvara.com.cn/zhongzhi/mianhua/");
  EXPECT_EQ(textAt(constants, 10), "http://www.zelvara.com.cn/yangzhi/qiuyin/");
  EXPECT_EQ(textAt(constants, 18), "http://www.zelvara.com.cn/shucai/bocai/");
  EXPECT_EQ(textAt(constants, 19), "http://zelvara.com.cn");
}

TEST(StoredDescription, RecordsInStoredOrder) {
  // A sample of the 27 records, with the first and the last among them. Values that are the same
  // in every sampled row have no column and are checked in the loop.
  const struct {
    std::size_t index;
    runtime::UnitId id;
    runtime::DataTypeId kind;
    const char* name;
    std::int32_t left, top, width, height;
    runtime::UnitId parent;
    std::uint32_t flags;
  } rows[] = {
      {0, 0x06010000, kWindowKind, "", 50, 50, 678, 476, 0, 1},
      {1, 0x16010036, kHyperLinkerKind, "超级链接框5", 480, 416, 184, 24, 0, 1},
      {5, 0x16010032, kHtmlViewerKind, "超文本浏览框20", 8, 48, 672, 352, kTabContainerId, 5},
      {10, 0x1601002C, kHtmlViewerKind, "超文本浏览框15", 8, 48, 100, 100, kTabContainerId, 5},
      {15, 0x16010024, kHyperLinkerKind, "超级链接框1", -8, 392, 672, 32, 0, 1},
      {22, 0x1601001D, kHtmlViewerKind, "超文本浏览框4", 24, 40, 560, 376, kTabContainerId, 5},
      {26, 0x16010002, kPageControlKind, "高级选择夹1", -8, 0, 688, 400, 0, 1},
  };
  for (const auto& row : rows) {
    const runtime::UnitRecordView unit = recordView(row.index);
    // The id comes from the table in front of the records and the rest from the record itself, so
    // this also ties the two orders together.
    EXPECT_EQ(defaultWindow().unitIds[row.index], row.id) << row.index;
    EXPECT_EQ(unit.kind, row.kind) << row.index;
    EXPECT_EQ(unit.name, utf8ToGbk(row.name)) << row.index;
    // Compared as one array, so a mismatch shows all four numbers of the rectangle at once.
    EXPECT_EQ((std::array{unit.left, unit.top, unit.width, unit.height}),
              (std::array{row.left, row.top, row.width, row.height}))
        << row.index;
    EXPECT_EQ(unit.parent, row.parent) << row.index;
    EXPECT_EQ(unit.flags, row.flags) << row.index;
    EXPECT_EQ(unit.focusOrderKey, 0) << row.index;
    EXPECT_EQ(bytesOf(unit.mousePointerBlock), (runtime::Bytes{0, 0, 0, 0})) << row.index;
    EXPECT_EQ(unit.tagText, "") << row.index;
  }
}

}  // namespace
}  // namespace reader::window
