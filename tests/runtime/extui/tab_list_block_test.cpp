/*
 * Checks the stored form of a tab list by comparing the bytes of writeTabList and the records of
 * readTabList with values built by hand. A block opens with two dwords, the format and the tab
 * count, and the tabs follow one after another. writeTabList writes format 3, so writeTab lays
 * tabs out field by field to let the reader be tested at other formats, with extra entries and
 * with cut data.
 */
#include <gtest/gtest.h>

#include "runtime/extui/tab_list_block.h"

namespace runtime {
namespace {

// Apart from the -1 in imageList2, every value differs from a new tab's, so a field the reader
// skips shows up as a failed comparison.
TabRecord changedTab(std::string caption) {
  TabRecord tab;
  tab.caption = std::move(caption);
  tab.imageList1 = {1, 2, 3};
  tab.secondTriple = {4, 5, 6};
  tab.imageList2 = {7, -1, 8};
  tab.ownFillColours = {0x00000011, 0x00000022, 0x00000033};
  tab.visible = false;
  tab.enabled = false;
  tab.hint = "hint";
  tab.tabValue = 99;
  return tab;
}

// A tab as an older format stores it, with nExtra extra entries of 16 bytes.
void writeTab(ByteWriter& out, const TabRecord& tab, std::uint32_t format, std::uint32_t nExtra) {
  out.writeLengthPrefixedText(tab.caption);
  out.writeI32LE(tab.imageList1.ordinary);
  out.writeI32LE(tab.imageList1.hover);
  out.writeI32LE(tab.imageList1.current);
  // The 0xAAAAAAAA dwords stand where TabRecord has no field. The expected records hold no trace
  // of them, so a reader that takes one for a field fails.
  out.writeU32LE(0xAAAAAAAA);
  for (std::uint32_t value : tab.secondTriple) out.writeU32LE(value);
  out.writeU32LE(0xAAAAAAAA);
  out.writeI32LE(tab.imageList2.ordinary);
  out.writeI32LE(tab.imageList2.hover);
  out.writeI32LE(tab.imageList2.current);
  out.writeU32LE(0xAAAAAAAA);
  // The colours are stored current first and ordinary last, the reverse of the image indices.
  out.writeU32LE(tab.ownFillColours.current);
  out.writeU32LE(tab.ownFillColours.hover);
  out.writeU32LE(tab.ownFillColours.ordinary);
  out.writeU32LE(0xAAAAAAAA);
  out.writeU32LE(tab.visible);
  out.writeU32LE(tab.enabled);
  out.writeU32LE(0xAAAAAAAA);
  out.writeU32LE(0xAAAAAAAA);
  if (format >= 2) out.writeLengthPrefixedText(tab.hint);
  if (format >= 3) out.writeU32LE(tab.tabValue);
  out.writeU32LE(nExtra);
  out.writeBytes(Bytes(16 * nExtra, 0xEE));
}

TEST(TabListBlock, NewTabWritesTheNewTabValues) {
  const TabRecord tab;
  ByteWriter expected;
  expected.writeU32LE(3);
  expected.writeU32LE(1);
  expected.writeLengthPrefixedText("");
  // These 23 dwords and the caption length make up the 96 bytes of a tab without texts. The last
  // three zeros are the hint length, the tab value and the count of extra entries.
  for (std::int32_t value :
       {-1, -1, -1, -1, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, 0, 1, 1, 0, 0, 0, 0, 0}) {
    expected.writeI32LE(value);
  }
  EXPECT_EQ(writeTabList(std::span(&tab, 1)), expected.bytes());
}

TEST(TabListBlock, WrittenSizeIs8Plus96PerTabAndTheCaptions) {
  std::vector<TabRecord> tabs(2);
  tabs[0].caption = "abcd";
  tabs[1].caption = "efghij";
  EXPECT_EQ(writeTabList(tabs).size(), 8u + 96u * 2 + 10u);
  EXPECT_EQ(writeTabList({}).size(), 8u);
}

TEST(TabListBlock, RoundTripsEveryField) {
  const std::vector<TabRecord> tabs{changedTab("one"), TabRecord{}, changedTab("three")};
  const Bytes block = writeTabList(tabs);
  EXPECT_EQ(readTabList(block), tabs);
}

TEST(TabListBlock, FormatGatesHintAndTabValue) {
  struct Case {
    std::uint32_t format;
    bool hint, tabValue;
  };
  for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{2, true, false},
                        Case{3, true, true}, Case{8, true, true}}) {
    ByteWriter out;
    out.writeU32LE(c.format);
    out.writeU32LE(2);
    // The 32 extra bytes lie between the two tabs, so the second tab compares equal only if the
    // reader skips exactly that many.
    writeTab(out, changedTab("a"), c.format, 2);
    writeTab(out, changedTab("b"), c.format, 0);
    TabRecord expected = changedTab("a");
    if (!c.hint) expected.hint.clear();
    if (!c.tabValue) expected.tabValue = 0;
    TabRecord second = expected;
    second.caption = "b";
    EXPECT_EQ(readTabList(out.bytes()), (std::vector<TabRecord>{expected, second})) << c.format;
  }
}

TEST(TabListBlock, TabsEndingBeforeTheCountKeepWhatWasRead) {
  ByteWriter out;
  out.writeU32LE(3);
  out.writeU32LE(5);
  writeTab(out, changedTab("a"), 3, 0);
  const std::size_t firstEnd = out.size();
  writeTab(out, changedTab("b"), 3, 0);
  const Bytes full = out.take();

  // Cut inside the second tab's image indices: its caption was read, the rest keeps the
  // new-tab values.
  auto tabs = readTabList(ByteSpan(full).first(firstEnd + 4 + 1 + 6));
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[0], changedTab("a"));
  TabRecord partial;
  partial.caption = "b";
  // The last 6 bytes before the cut hold the first index and half of the second, so ordinary is
  // read while hover keeps its new-tab value.
  partial.imageList1.ordinary = 1;
  EXPECT_EQ(tabs[1], partial);

  // The count says 5, but the data ends after two tabs. A third tab is begun, finds no bytes and
  // stays in the list with new-tab values; no fourth or fifth follows.
  tabs = readTabList(full);
  EXPECT_EQ(tabs, (std::vector<TabRecord>{changedTab("a"), changedTab("b"), TabRecord{}}));
}

TEST(TabListBlock, ExtraEntriesRunningPastTheEndStopTheReading) {
  ByteWriter out;
  out.writeU32LE(3);
  out.writeU32LE(2);
  writeTab(out, changedTab("a"), 3, 0);
  Bytes block = out.take();
  // Without extra entries their count is the block's last dword. At 0xFFFFFFFF, 16 bytes each come
  // to more than 32 bits can hold. The finished tab is kept and, unlike at a plain end of data, no
  // new-tab record follows it.
  block[block.size() - 4] = 0xFF;
  block[block.size() - 3] = 0xFF;
  block[block.size() - 2] = 0xFF;
  block[block.size() - 1] = 0xFF;
  EXPECT_EQ(readTabList(block), std::vector<TabRecord>{changedTab("a")});
}

TEST(TabListBlock, AHeaderCutShortReadsNoTab) {
  const Bytes block = writeTabList(std::vector<TabRecord>{changedTab("a")});
  // From 4 to 7 bytes the format is whole but the count is not, and the list is still empty.
  for (std::size_t length = 0; length < 8; ++length) {
    EXPECT_TRUE(readTabList(ByteSpan(block).first(length)).empty()) << length;
  }
}

}  // namespace
}  // namespace runtime
