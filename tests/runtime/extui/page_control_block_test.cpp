/*
 * Pins the byte layout in which page control settings are stored, in both directions. Hand-built
 * blocks for default and changed settings go with a codec to the shared block laws, and separate
 * tests cover size, reserved dwords, version gates and a bad length. The offsets used there follow
 * from the field order in defaultBlock and changedBlock, so a change to that order must be carried
 * into them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "runtime/core/stored/log_font_bytes.h"
#include "runtime/extui/page_control_block.h"
#include "runtime/extui/tab_list_block.h"
#include "tests/support/block_laws.h"
#include "tests/support/stored_dwords.h"

namespace runtime {
namespace {

using testing::dwords;

platform::LogFont font(const char* face, std::int32_t height) {
  platform::LogFont f;
  f.height = height;
  f.weight = 400;
  f.charSet = 1;
  // Copies at most one byte less than the array holds, which leaves the last byte for the
  // terminator.
  std::strncpy(f.faceName.data(), face, f.faceName.size() - 1);
  return f;
}

const platform::LogFont kGuiFont = font("gui", -11);

PageControlSettings defaults() {
  PageControlSettings settings;
  settings.captionFont = kGuiFont;
  return settings;
}

// Neighbouring fields get different values where their type allows it, so that two swapped colours
// or images show up. Head style 3 and slanted heads stand together here: the block keeps both,
// although writing these properties on a live control makes them exclude each other.
PageControlSettings changedSettings() {
  PageControlSettings s;
  s.tabPosition = 2;
  s.multiRow = false;
  s.currentPage = 18;
  s.hideTabHeads = true;
  s.captionFont = font("face", -12);
  TabRecord tab;
  tab.caption = "tab";
  s.tabList = writeTabList(std::span(&tab, 1));
  s.tabRowHeight = 30;
  s.headStyle = 3;
  s.slantedHeads = 1;
  s.headContentPlacement = 1;
  s.headImageList1 = {1};
  s.headImageList2 = {2, 2};
  s.scrollButtonImages = {3, 3, 3};
  s.containerPicture = {4};
  s.shadedHeads = true;
  s.ordinaryHeadFillColour = 0x01;
  s.hoverHeadFillColour = 0x02;
  s.currentHeadFillColour = 0x03;
  s.ordinaryCaptionColour = 0x04;
  s.hoverCaptionColour = 0x05;
  s.currentCaptionColour = 0x06;
  s.pageBackgroundColour = 0x07;
  s.headOutlineColour = 0x08;
  s.stripBackgroundColour = 0x09;
  s.showHiddenTabs = true;
  s.pickDisabledTabs = true;
  s.fixedShadingColours = true;
  s.ordinaryShadingColour = 0x0A;
  s.hoverShadingColour = 0x0B;
  s.currentShadingColour = 0x0C;
  s.headsIgnoreMouse = true;
  s.sideCaptionLayout = true;
  s.noFont = true;
  s.noHoverOnCurrentHead = true;
  return s;
}

// The defaults as written, the caption font the default GUI font.
Bytes defaultBlock() {
  // Five dwords fill bytes 0 to 19, and the font the next 60: five dwords, eight single bytes and
  // a 32 byte face name. The tab list length therefore lies at offset 80.
  Bytes expected = dwords({7, 0, 1, 0, 0});
  ByteWriter fontBytes;
  fontBytes.writeI32LE(-11);
  fontBytes.writeBytes(dwords({0, 0, 0, 400}));
  fontBytes.writeBytes(Bytes{0, 0, 0, 1, 0, 0, 0, 0, 'g', 'u', 'i'});
  fontBytes.writeBytes(Bytes(29, 0));
  expected.insert(expected.end(), fontBytes.bytes().begin(), fontBytes.bytes().end());
  // These 35 dwords run from offset 80 to 220. The zero at 80 is the length of an empty tab list,
  // and the four zeros from 100 on are the lengths of empty image blocks.
  const Bytes rest = dwords(
      {0,          20,         1,          0,          0, 0,          0,          0,          0,
       0,          0xFF000000, 0xFF000000, 0xFF000000, 0, 0x00000000, 0x000000FF, 0x00FF0000, 0,
       0xFF000000, 0x00B4A791, 0xFF000000, 0,          0, 0,          0,          0,          0,
       0,          0x00ECECEC, 0x00ECECEC, 0x00ECECEC, 0, 0,          0,          0});
  expected.insert(expected.end(), rest.begin(), rest.end());
  return expected;
}

// The changed settings as written: reserved dwords 0, the shading colours from version 2 on.
Bytes changedBlock() {
  ByteWriter out;
  out.writeBytes(dwords({7, 2, 0, 18, 1}));
  writeLogFont(out, font("face", -12));
  // A byte block is written as a length dword followed by its bytes, so each field after it moves
  // with its size.
  out.writeByteBlock(changedSettings().tabList);
  out.writeBytes(dwords({30, 3, 1, 1}));
  out.writeByteBlock(Bytes{1});
  out.writeByteBlock(Bytes{2, 2});
  out.writeByteBlock(Bytes{3, 3, 3});
  out.writeByteBlock(Bytes{4});
  out.writeBytes(dwords({1, 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 1, 1, 0, 0, 0}));
  out.writeBytes(dwords({1, 0x0A, 0x0B, 0x0C, 1, 1, 1, 1}));
  return out.take();
}

// Gives the shared block laws one set of names to call. The runtime:: qualifier is needed in the
// functions that share a name with a free one: without it, defaults() would find the member and
// call itself.
struct PageControlCodec {
  using Settings = PageControlSettings;
  static Settings defaults() { return runtime::defaults(); }
  static Settings changed() { return changedSettings(); }
  static Bytes defaultBlock() { return runtime::defaultBlock(); }
  static Bytes changedBlock() { return runtime::changedBlock(); }
  static bool load(ByteSpan block, Settings& settings) {
    return loadPageControlBlock(block, kGuiFont, settings);
  }
  static Bytes write(const Settings& settings) { return writePageControlBlock(settings); }
};

}  // namespace

namespace testing {
// The suite has to be instantiated in the namespace that defines it, hence the step out of the
// unnamed namespace.
INSTANTIATE_TYPED_TEST_SUITE_P(PageControl, BlockLaws, PageControlCodec);
}  // namespace testing

namespace {

TEST(PageControlBlock, WrittenSizeIs220PlusTheTabList) {
  EXPECT_EQ(writePageControlBlock(defaults()).size(), 220u);
  // The length dwords of the tab list and the four image blocks are already within the 220, so
  // just their contents add to it.
  EXPECT_EQ(writePageControlBlock(changedSettings()).size(),
            220u + changedSettings().tabList.size() + 1 + 2 + 3 + 1);
}

TEST(PageControlBlock, ReservedDwordsAreNotRead) {
  Bytes block = writePageControlBlock(defaults());
  // The offsets follow the groups of fields: the head fills take 120 to 131, so 132 is reserved,
  // and the captions take 136 to 147, so 148 is. Writing puts zeros back, whatever was loaded.
  for (std::size_t offset : {132u, 148u, 164u, 176u, 180u, 184u}) {
    std::copy_n(dwords({0xDEADBEEF}).begin(), 4, block.begin() + offset);
  }
  PageControlSettings settings;
  ASSERT_TRUE(loadPageControlBlock(block, kGuiFont, settings));
  EXPECT_EQ(settings, defaults());
  EXPECT_EQ(writePageControlBlock(settings), writePageControlBlock(defaults()));
}

// The gated fields are the last eight dwords of a version-7 block, so an older block is the
// same block cut after the fields of its version.
TEST(PageControlBlock, VersionGates) {
  struct Case {
    std::uint32_t version;
    std::size_t gatedDwords;
    bool shading, ignoreMouse, sideCaption, noFont, noHover;
  };
  // Versions 1 and 4 add no field to the one before. Versions above 7 read like 7, and 0xFFFFFFFF
  // shows that the version is compared as unsigned; as a signed -1 it would open no gate.
  const Case cases[] = {
      {0, 0, false, false, false, false, false}, {1, 0, false, false, false, false, false},
      {2, 4, true, false, false, false, false},  {3, 5, true, true, false, false, false},
      {4, 5, true, true, false, false, false},   {5, 6, true, true, true, false, false},
      {6, 7, true, true, true, true, false},     {7, 8, true, true, true, true, true},
      {9, 8, true, true, true, true, true},      {0xFFFFFFFF, 8, true, true, true, true, true},
  };
  const PageControlSettings changed = changedSettings();
  const Bytes full = writePageControlBlock(changed);
  const std::size_t ungated = full.size() - 32;
  for (const Case& c : cases) {
    Bytes block(full.begin(), full.begin() + ungated + 4 * c.gatedDwords);
    std::copy_n(dwords({c.version}).begin(), 4, block.begin());
    // Four stray bytes follow the cut. A loader that read one gated field too many would take
    // 0xABABABAB from them instead of the default, and the block must still load with bytes left
    // over.
    block.insert(block.end(), 4, 0xAB);
    PageControlSettings expected = changed;
    // Below version 2 the shading colours fall back to their defaults, not to zero.
    if (!c.shading) {
      expected.fixedShadingColours = false;
      expected.ordinaryShadingColour = expected.hoverShadingColour = expected.currentShadingColour =
          0x00ECECEC;
    }
    if (!c.ignoreMouse) expected.headsIgnoreMouse = false;
    if (!c.sideCaption) expected.sideCaptionLayout = false;
    if (!c.noFont) expected.noFont = false;
    if (!c.noHover) expected.noHoverOnCurrentHead = false;
    PageControlSettings settings;
    ASSERT_TRUE(loadPageControlBlock(block, kGuiFont, settings)) << c.version;
    EXPECT_EQ(settings, expected) << c.version;
  }
}

TEST(PageControlBlock, ATabListRunningPastTheEndFails) {
  Bytes block = writePageControlBlock(defaults());
  // Offset 80 holds the tab list length. After it 136 bytes remain, so a length of 200 runs past
  // the end.
  std::copy_n(dwords({200}).begin(), 4, block.begin() + 80);
  PageControlSettings settings;
  EXPECT_FALSE(loadPageControlBlock(block, kGuiFont, settings));
}

}  // namespace
}  // namespace runtime
