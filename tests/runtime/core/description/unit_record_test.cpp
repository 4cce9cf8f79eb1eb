/*
 * Checks the parsing of single unit and menu item records, then the functions that change records
 * inside a loaded window. The parsing tests compare fields and stored sizes and cut records short.
 * The LiveRecords tests keep a spec beside the loaded window, make the same change to both and
 * compare the whole unit data with what the writer makes of the spec. This covers the offset table
 * and the neighbouring records as well as the changed field.
 */
#include "runtime/core/description/unit_record.h"

#include <gtest/gtest.h>

#include "runtime/core/description/description_writer.h"
#include "runtime/core/description/stored_description.h"
#include "runtime/core/stored/byte_writer.h"
#include "sample_descriptions.h"

namespace runtime {
namespace {

using namespace samples;

TEST(UnitRecord, ParsesWhatTheWriterStores) {
  // Zeros in the page child list are kept as entries. Parsing uses no handler table, so offset 4,
  // which the sample table lacks, comes back as stored.
  const UnitRecordSpec spec{.kind = kPageControlKind,
                            .sharedBinding = 0x16010099,
                            .name = kTabContainerName,
                            .left = -8,
                            .top = 3,
                            .width = 688,
                            .height = 400,
                            .parent = 0x16010001,
                            .pageChildList = {0x1601001A, 0, 0x1601001B, 0},
                            .mousePointerBlock = {0xFF, 0xFF, 0xFF, 0xFF, 9},
                            .tagText = "tag",
                            .flags = 5,
                            .focusOrderKey = -3,
                            .bindings = {{-7, 4}, {1, -1}},
                            .propertyBlock = {1, 2, 3}};
  const Bytes record = writeUnitRecord(spec);
  auto unit = parseUnitRecord(record);
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->kind, kPageControlKind);
  EXPECT_EQ(unit->sharedBinding, 0x16010099u);
  EXPECT_EQ(unit->name, kTabContainerName);
  // 24 bytes precede the name, the name has 11, and its terminator and that of the empty second
  // text add 2, which gives 37. The cursor slot is then at 37 + 20 = 57.
  EXPECT_EQ(unit->objectSlotPosition, 24u + 11 + 2);
  EXPECT_EQ(unit->cursorSlotPosition, unit->objectSlotPosition + 0x14);
  EXPECT_EQ(unit->left, -8);
  EXPECT_EQ(unit->top, 3);
  EXPECT_EQ(unit->width, 688);
  EXPECT_EQ(unit->height, 400);
  EXPECT_EQ(unit->parent, 0x16010001u);
  EXPECT_EQ(unit->pageChildList, spec.pageChildList);
  EXPECT_EQ(Bytes(unit->mousePointerBlock.begin(), unit->mousePointerBlock.end()),
            spec.mousePointerBlock);
  EXPECT_EQ(unit->tagText, "tag");
  EXPECT_EQ(unit->flags, 5u);
  EXPECT_EQ(unit->focusOrderKey, -3);
  ASSERT_EQ(unit->bindings.size(), 2u);
  EXPECT_EQ(unit->bindings[0].eventIndex, -7);
  EXPECT_EQ(unit->bindings[0].handlerOffset, 4);
  EXPECT_EQ(unit->bindings[1].handlerOffset, -1);
  EXPECT_EQ(Bytes(unit->propertyBlock.begin(), unit->propertyBlock.end()), spec.propertyBlock);
}

TEST(UnitRecord, EveryCutBeforeThePropertyBlockFails) {
  // The spec has no property block, so every cut takes away something the parser needs.
  const Bytes record = writeUnitRecord({.name = kBox20Name,
                                        .pageChildList = {0x1601001A, 0},
                                        .mousePointerBlock = {1, 2},
                                        .tagText = "tag",
                                        .bindings = {{0, 0x22E}}});
  ASSERT_TRUE(parseUnitRecord(record));
  for (std::size_t length = 0; length < record.size(); ++length) {
    EXPECT_EQ(parseUnitRecord(ByteSpan(record).first(length)), std::nullopt) << length;
    // The head is two dwords, the kind and the shared binding, so 8 bytes are enough for it.
    EXPECT_EQ(parseRecordHead(ByteSpan(record).first(length)).has_value(), length >= 8) << length;
  }
}

TEST(UnitRecord, StoredSizes) {
  struct Case {
    const char* name;
    UnitRecordSpec spec;
    std::size_t size;
  };
  // An empty record has 103 bytes. A text byte adds 1, a list entry 4, a binding 8 and a property
  // byte 1: 103 + 14 = 117, 103 + 11 + 156 + 2206 = 2476 and 103 + 2 + 16 = 121.
  const Case cases[] = {
      {"empty record", {}, 103},
      {"box 20", {.name = kBox20Name}, 117},
      {"tab container",
       {.name = kTabContainerName,
        .pageChildList = std::vector<std::uint32_t>(39, 0),
        .propertyBlock = Bytes(2206, 0)},
       2476},
      {"tag and two bindings", {.tagText = "ab", .bindings = {{0, 0}, {2, 0x22E}}}, 121},
  };
  for (const Case& c : cases) EXPECT_EQ(writeUnitRecord(c.spec).size(), c.size) << c.name;
}

TEST(UnitRecord, MenuItemRecord) {
  // Built by hand because the layout departs from a unit record's after the second text and ends
  // in a single handler offset.
  ByteWriter record;
  record.writeU32LE(0x00010003);
  record.writeU32LE(0);
  for (int i = 0; i < 4; ++i) record.writeU32LE(0);
  record.writeZeroTerminatedText("item");
  record.writeZeroTerminatedText("");
  for (int i = 0; i < 3; ++i) record.writeU32LE(0);
  record.writeZeroTerminatedText("Open");
  record.writeI32LE(0x22E);
  auto item = parseMenuItemRecord(record.bytes());
  ASSERT_TRUE(item);
  EXPECT_EQ(item->kind, 0x00010003u);
  EXPECT_EQ(item->name, "item");
  EXPECT_EQ(item->caption, "Open");
  EXPECT_EQ(item->handlerOffset, 0x22E);
  // The handler offset is the last field, so one missing byte leaves it incomplete.
  EXPECT_EQ(parseMenuItemRecord(ByteSpan(record.bytes()).first(record.size() - 1)), std::nullopt);
}

class LiveRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    spec_ = programShapedWindow();
    const WindowRecordSpec specs[] = {spec_};
    auto windows = loadWindowDescription(writeWindowData(specs), handlers_);
    ASSERT_TRUE(windows);
    window_ = std::move(windows->front());
  }
  // Holds as the expected result only while spec_ has received every change made to window_.
  Bytes expectedUnitData() const { return writeUnitData(spec_.records); }

  // Loaded bindings point into this table, so it is declared before window_ and destroyed after
  // it.
  std::vector<HandlerTableEntry> handlers_ = programHandlers();
  WindowRecordSpec spec_;
  std::optional<LoadedWindow> window_;
};

TEST_F(LiveRecords, RectangleAndFlagsAreWrittenInPlace) {
  // Rectangle fields and flags have a fixed width, so no record moves and the offsets stay as they
  // are.
  ASSERT_TRUE(writeRecordRectField(*window_, 1, RecordRectField::Left, -20));
  ASSERT_TRUE(writeRecordRectField(*window_, 1, RecordRectField::Top, 7));
  ASSERT_TRUE(writeRecordRectField(*window_, 1, RecordRectField::Width, 0));
  ASSERT_TRUE(writeRecordRectField(*window_, 1, RecordRectField::Height, 99));
  ASSERT_TRUE(writeRecordFlag(*window_, 2, kUnitVisible, false));
  ASSERT_TRUE(writeRecordFlag(*window_, 2, kUnitDisabled, true));
  ASSERT_TRUE(writeRecordFlag(*window_, 0, kUnitVisible, true));
  spec_.records[1].record.left = -20;
  spec_.records[1].record.top = 7;
  spec_.records[1].record.width = 0;
  spec_.records[1].record.height = 99;
  // The box starts with flags 5: it loses the visible bit, gains the disabled bit and keeps its
  // tab stop. Record 0 was already visible, so its spec stays unchanged.
  spec_.records[2].record.flags = kUnitTabStop | kUnitDisabled;
  EXPECT_EQ(window_->unitData(), expectedUnitData());
}

TEST_F(LiveRecords, NewTagTextMovesTheLaterRecords) {
  // Worked out anew on each call, because growing the unit data may reallocate it and leave
  // earlier pointers dangling. Plain distances can still be compared afterwards.
  auto offsetOf = [this](std::size_t index) {
    return static_cast<std::size_t>(window_->recordAt(index)->data() - window_->unitData().data());
  };
  const std::size_t lengthBefore = window_->recordAt(1)->size();
  const std::size_t offsetsBefore[] = {offsetOf(0), offsetOf(1), offsetOf(2), offsetOf(3)};
  ASSERT_TRUE(setTagText(*window_, 1, "longer tag"));
  spec_.records[1].record.tagText = "longer tag";
  EXPECT_EQ(window_->unitData(), expectedUnitData());
  // Ten characters replace an empty tag, whose terminator was already stored. Record 1 keeps its
  // own offset, and records 2 and 3 move by 10.
  EXPECT_EQ(window_->recordAt(1)->size(), lengthBefore + 10);
  EXPECT_EQ(offsetOf(0), offsetsBefore[0]);
  EXPECT_EQ(offsetOf(1), offsetsBefore[1]);
  EXPECT_EQ(offsetOf(2), offsetsBefore[2] + 10);
  EXPECT_EQ(offsetOf(3), offsetsBefore[3] + 10);
  EXPECT_EQ(parseUnitRecord(*window_->recordAt(3))->propertyBlock.size(), 2206u);

  // The text is cut at the zero byte to "ab", so the record shrinks by 8 and the later ones move
  // back.
  ASSERT_TRUE(setTagText(*window_, 1, std::string("ab\0cd", 5)));
  ASSERT_TRUE(setTagText(*window_, 3, "last"));
  spec_.records[1].record.tagText = "ab";
  spec_.records[3].record.tagText = "last";
  EXPECT_EQ(window_->unitData(), expectedUnitData());

  // Emptying both tags has to give back the starting bytes exactly, with the terminators still in
  // place.
  ASSERT_TRUE(setTagText(*window_, 1, ""));
  ASSERT_TRUE(setTagText(*window_, 3, ""));
  EXPECT_EQ(window_->unitData(), writeUnitData(programShapedWindow().records));
}

TEST_F(LiveRecords, NewMousePointerBlockMovesTheLaterRecords) {
  const Bytes block{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 2, 0, 1, 0, 9, 9};
  // The 12 bytes go in ahead of the record's binding list, so the bindings and all later records
  // move.
  ASSERT_TRUE(setMousePointerBlock(*window_, 0, block));
  // This block is already empty, so replacing it must leave the record as it is.
  ASSERT_TRUE(setMousePointerBlock(*window_, 2, {}));
  spec_.records[0].record.mousePointerBlock = block;
  spec_.records[2].record.mousePointerBlock = {};
  EXPECT_EQ(window_->unitData(), expectedUnitData());
  EXPECT_EQ(window_->bindingsOf(0).size(), 2u);
}

TEST_F(LiveRecords, WritersOnAMissingRecordChangeNothing) {
  const Bytes before = window_->unitData();
  // The window has four records, so index 4 is the first one missing.
  EXPECT_FALSE(writeRecordRectField(*window_, 4, RecordRectField::Left, 1));
  EXPECT_FALSE(writeRecordFlag(*window_, 4, kUnitVisible, false));
  EXPECT_FALSE(setTagText(*window_, 4, "x"));
  EXPECT_FALSE(setMousePointerBlock(*window_, 4, {}));
  // The range would end at 1010 in a record of 144 bytes. The unit data itself is long enough for
  // it, so the record's end is the limit that counts.
  EXPECT_FALSE(window_->spliceRecord(1, 10, 1000, {}));
  EXPECT_EQ(window_->unitData(), before);
}

}  // namespace
}  // namespace runtime
