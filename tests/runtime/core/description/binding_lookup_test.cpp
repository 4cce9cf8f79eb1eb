/*
 * Checks how a window, a unit and an event lead to an event handler, and what is reported when
 * they do not. The fixture writes one window whose records set up the sharing and lookup
 * situations, inserts a menu item record into the bytes and loads the result. The lookups run on
 * the loaded windows, and their handler addresses are compared with those in the fixture's own
 * table. That table has to be complete before loading and stay in place afterwards, since the
 * loaded bindings point into it.
 */
#include "runtime/core/description/binding_lookup.h"

#include <gtest/gtest.h>

#include "runtime/core/description/description_writer.h"
#include "runtime/core/stored/byte_writer.h"
#include "sample_descriptions.h"

namespace runtime {
namespace {

using namespace samples;

constexpr UnitId kOwnBindings = 0x16010010;
constexpr UnitId kSharesLabel = 0x16010011;
constexpr UnitId kSharesMissing = 0x16010012;
constexpr UnitId kSharesOtherKind = 0x16010013;
constexpr UnitId kLoopA = 0x16010014;
constexpr UnitId kLoopB = 0x16010015;
constexpr UnitId kBox = 0x16010016;
constexpr UnitId kMenuItem = 0x26010017;
constexpr UnitId kSharesMenuItem = 0x16010018;
// Differs from the two sample offsets, 0x0000 and 0x022E, so a result shows which binding it came
// from.
constexpr std::int32_t kThirdOffset = 0x0100;

class BindingLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Event 2 is bound twice, first to 0x022E and then to 0, so the result shows which binding the
    // search takes. Event 5 has offset -1, which loads without an entry in the handler table.
    const UnitRecordSpec window{
        .kind = kWindowKind,
        .bindings = {{0, kCreatedOffset}, {2, kDestroyOffset}, {2, kCreatedOffset}, {5, -1}}};
    const UnitRecordSpec label{.kind = kHyperLinkerKind, .bindings = {{-1, kDestroyOffset}}};
    // The label's own binding for event -1 has offset 0x0100, while kOwnBindings and kBox use
    // 0x022E. The handler that comes back tells whether the shared or the own binding was used.
    auto sharing = [](UnitId shared) {
      return UnitRecordSpec{
          .kind = kHyperLinkerKind, .sharedBinding = shared, .bindings = {{-1, kThirdOffset}}};
    };
    // No record has the identifier 0x16010099, and kLoopA and kLoopB name each other. The last
    // record has the menu item's kind and no bindings of its own, so a handler found for it must
    // come from the menu item.
    const WindowRecordSpec spec{
        .windowId = kMainWindowId,
        .records = {{kWindowRecordId, window},
                    {kOwnBindings, label},
                    {kSharesLabel, sharing(kOwnBindings)},
                    {kSharesMissing, sharing(0x16010099)},
                    {kSharesOtherKind, sharing(kBox)},
                    {kLoopA, sharing(kLoopB)},
                    {kLoopB, sharing(kLoopA)},
                    {kBox, {.kind = kHtmlViewerKind, .bindings = {{-1, kDestroyOffset}}}},
                    {kSharesMenuItem, {.kind = 0x00010003, .sharedBinding = kMenuItem}}}};
    const WindowRecordSpec specs[] = {spec};
    Bytes data = writeWindowData(specs);
    // Has to come before loading, so that the loader sees the item in the unit table.
    appendMenuItem(data);
    auto windows = loadWindowDescription(data, handlers_);
    ASSERT_TRUE(windows);
    windows_ = std::move(*windows);
  }

  // The writer knows no menu item records: append one to the only window's unit data.
  void appendMenuItem(Bytes& data) {
    ByteWriter item;
    item.writeU32LE(0x00010003);
    item.writeU32LE(0);
    for (int i = 0; i < 4; ++i) item.writeU32LE(0);
    item.writeZeroTerminatedText("");
    item.writeZeroTerminatedText("");
    for (int i = 0; i < 3; ++i) item.writeU32LE(0);
    item.writeZeroTerminatedText("item");
    item.writeI32LE(kThirdOffset);

    // The unit count is at 28 because there is one 8-byte index entry and both window texts are
    // empty: 4 + 8 + 16 = 28. A second window or a longer text would move it.
    ByteReader reader(ByteSpan(data).subspan(28));
    const auto count = static_cast<std::size_t>(*reader.readU32LE());
    auto units = *reader.readByteBlock();
    ByteWriter out;
    out.writeBytes(ByteSpan(data).first(28));
    out.writeU32LE(static_cast<std::uint32_t>(count + 1));
    // New entries go at the end of each table, not at the end of the data. With 9 units the two
    // tables grow from 72 to 80 bytes. Offsets count from the first record, so the old ones are
    // copied unchanged.
    ByteWriter unitData;
    unitData.writeBytes(units.first(4 * count));
    unitData.writeU32LE(kMenuItem);
    ByteReader offsets(units.subspan(4 * count, 4 * count));
    for (std::size_t i = 0; i < count; ++i) unitData.writeU32LE(*offsets.readU32LE());
    // The new record starts where the present records end: the unit data's size less its two
    // tables.
    unitData.writeU32LE(static_cast<std::uint32_t>(units.size() - 8 * count));
    unitData.writeBytes(units.subspan(8 * count));
    unitData.writeByteBlock(item.bytes());
    out.writeByteBlock(unitData.bytes());
    // units is a view into data, so data can be replaced only after the last copy from it.
    data = out.take();
  }

  BindingLookup lookUp(UnitId unit, std::int32_t event, WindowId window = kMainWindowId) const {
    return lookUpBinding(windows_, window, unit, event,
                         [](DataTypeId kind) { return kind != kHtmlViewerKind; });
  }
  // Returns the entry's address, as handlers are compared by identity and not called; null if the
  // table lacks the offset.
  const EventHandler* handler(std::int32_t offset) const {
    for (const auto& entry : handlers_) {
      if (entry.offset == offset) return &entry.handler;
    }
    return nullptr;
  }

  // Declared before windows_, so it is destroyed after it. The third entry is added inside the
  // initializer because a later push_back could move entries that bindings already point to.
  std::vector<HandlerTableEntry> handlers_ = [] {
    auto table = programHandlers();
    table.push_back({kThirdOffset, [] { return std::optional<std::int32_t>(); }});
    return table;
  }();
  std::vector<LoadedWindow> windows_;
};

TEST_F(BindingLookupTest, Outcomes) {
  struct Case {
    const char* name;
    WindowId window;
    UnitId unit;
    std::int32_t event;
    BindingOutcome outcome;
    std::int32_t handlerOffset;  // -1: none
    UnitId source;
  };
  // The source is the unit asked for, even when the handler is another record's: kSharesLabel gets
  // 0x022E from kOwnBindings and still reports itself. Where sharing leads nowhere, the own
  // binding answers with 0x0100. kBox has a binding for event -1, but its kind decides first.
  const Case cases[] = {
      {"offset 0 is a real handler", kMainWindowId, kWindowRecordId, 0, BindingOutcome::Found,
       kCreatedOffset, kWindowRecordId},
      {"unit 0 is record 0", kMainWindowId, 0, 0, BindingOutcome::Found, kCreatedOffset,
       kWindowRecordId},
      {"first of two bindings wins", kMainWindowId, 0, 2, BindingOutcome::Found, kDestroyOffset,
       kWindowRecordId},
      {"offset -1", kMainWindowId, 0, 5, BindingOutcome::NoHandler, -1, kWindowRecordId},
      {"no binding", kMainWindowId, 0, 3, BindingOutcome::NoHandler, -1, kWindowRecordId},
      {"own bindings", kMainWindowId, kOwnBindings, -1, BindingOutcome::Found, kDestroyOffset,
       kOwnBindings},
      {"shared bindings", kMainWindowId, kSharesLabel, -1, BindingOutcome::Found, kDestroyOffset,
       kSharesLabel},
      {"shared with a missing record", kMainWindowId, kSharesMissing, -1, BindingOutcome::Found,
       kThirdOffset, kSharesMissing},
      {"shared with another kind", kMainWindowId, kSharesOtherKind, -1, BindingOutcome::Found,
       kThirdOffset, kSharesOtherKind},
      {"shared chain loop", kMainWindowId, kLoopA, -1, BindingOutcome::Found, kThirdOffset, kLoopA},
      {"menu item answers its handler", kMainWindowId, kMenuItem, 9, BindingOutcome::Found,
       kThirdOffset, kMenuItem},
      {"shared with a menu item", kMainWindowId, kSharesMenuItem, 0, BindingOutcome::Found,
       kThirdOffset, kSharesMenuItem},
      {"kind raises no events", kMainWindowId, kBox, -1, BindingOutcome::KindRaisesNoEvents, -1,
       kBox},
      {"unit not found", kMainWindowId, 0x16010099, 0, BindingOutcome::UnitNotFound, -1, 0},
      {"unit id not valid", kMainWindowId, 0x10010010, 0, BindingOutcome::UnitNotFound, -1, 0},
      {"window not found", 0x52010002, 0, 0, BindingOutcome::WindowNotFound, -1, 0},
      {"window id not valid", 0x50010001, 0, 0, BindingOutcome::WindowNotFound, -1, 0},
  };
  for (const Case& c : cases) {
    const BindingLookup found = lookUp(c.unit, c.event, c.window);
    EXPECT_EQ(found.outcome, c.outcome) << c.name;
    // Offset 0 has a real handler, so -1 stands for null.
    EXPECT_EQ(found.handler, c.handlerOffset == -1 ? nullptr : handler(c.handlerOffset)) << c.name;
    EXPECT_EQ(found.sourceUnitId, c.source) << c.name;
  }
}

}  // namespace
}  // namespace runtime
