/*
 * Checks how a stored window description becomes loaded windows and when loading is refused. The
 * bytes come from the writer or from a raw unit table wrapped in a one-window description, and
 * tests patch, cut or extend them at known positions before loading. Those positions follow one
 * layout: the window index, then per window its dwords and texts, its unit count and a block of
 * identifiers, offsets and length-prefixed records. Loaded windows are then read by index and by
 * identifier, and one test changes a record and restores the saved copy.
 */
#include "runtime/core/description/stored_description.h"

#include <gtest/gtest.h>

#include "runtime/core/description/description_writer.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"
#include "runtime/core/stored/little_endian.h"
#include "sample_descriptions.h"

namespace runtime {
namespace {

using namespace samples;

// Four bytes must remain from position on, as the span calls take that for granted.
std::uint32_t dwordAt(const Bytes& bytes, std::size_t position) {
  return loadU32LE(ByteSpan(bytes).subspan(position).first<4>());
}

// Overwrites in place and keeps the size, so positions worked out earlier stay right.
void patchDword(Bytes& bytes, std::size_t position, std::uint32_t value) {
  storeU32LE(std::span(bytes).subspan(position).first<4>(), value);
}

// A window description of one window whose unit table is given raw.
Bytes windowWithUnitTable(std::int32_t unitCount, const Bytes& unitData) {
  ByteWriter out;
  out.writeI32LE(8);
  out.writeU32LE(kMainWindowId);
  out.writeU32LE(0);
  // Two plain dwords and two text lengths. With both lengths zero no text bytes follow, and the
  // unit count lands at 28.
  for (int i = 0; i < 4; ++i) out.writeU32LE(0);
  // Written as given, so a test can state a count that the tables do not match.
  out.writeI32LE(unitCount);
  out.writeByteBlock(unitData);
  return out.take();
}

TEST(StoredDescription, ProgramShapeLoadsEveryByte) {
  const Bytes data = programShapedDescription();
  const auto handlers = programHandlers();

  // The index holds one 8-byte entry, so the window's own data starts at 12. The unit data starts
  // at 4 + 8 + 16 + 4 + 4 = 36, and the dword before it gives the length of all the rest.
  EXPECT_EQ(dwordAt(data, 0), 8u);
  EXPECT_EQ(dwordAt(data, 4), kMainWindowId);
  EXPECT_EQ(dwordAt(data, 12), 0x00008056u);
  EXPECT_EQ(dwordAt(data, 16), 0x1901000Cu);
  EXPECT_EQ(dwordAt(data, 20), 0u);
  EXPECT_EQ(dwordAt(data, 24), 0u);
  EXPECT_EQ(dwordAt(data, 28), 4u);
  EXPECT_EQ(dwordAt(data, 32), data.size() - 36);

  auto windows = loadWindowDescription(data, handlers);
  ASSERT_TRUE(windows);
  ASSERT_EQ(windows->size(), 1u);
  const LoadedWindow& window = windows->front();
  EXPECT_EQ(window.windowId(), kMainWindowId);
  EXPECT_EQ(window.dwordA(), 0x00008056u);
  EXPECT_EQ(window.dwordB(), 0x1901000Cu);
  EXPECT_EQ(window.text1(), "");
  EXPECT_EQ(window.text2(), "");
  ASSERT_EQ(window.unitCount(), 4u);
  EXPECT_EQ(window.unitData(), Bytes(data.begin() + 36, data.end()));

  // Records back to back from record 0 at offset 0; the last one ends the unit data.
  const Bytes& units = window.unitData();
  // Four identifiers and four offsets take 32 bytes. The records have 159, 144, 117 and 2476
  // bytes, each after a 4-byte length, so their offsets are 0, 163, 311 and 432, and the data ends
  // at 32 + 2912 = 2944.
  std::size_t expectedOffset = 0;
  for (std::size_t i = 0; i < window.unitCount(); ++i) {
    EXPECT_EQ(dwordAt(units, 16 + 4 * i), expectedOffset) << i;
    auto record = window.recordAt(i);
    ASSERT_TRUE(record) << i;
    // The record is a view into the unit data that starts past the length dword, not a copy.
    EXPECT_EQ(record->data(), units.data() + 32 + expectedOffset + 4) << i;
    expectedOffset += 4 + record->size();
  }
  EXPECT_EQ(32 + expectedOffset, units.size());
  EXPECT_EQ(window.recordAt(2)->size(), 117u);
  EXPECT_EQ(window.recordAt(3)->size(), 2476u);
  EXPECT_EQ(window.recordAt(4), std::nullopt);

  EXPECT_EQ(window.propertyBlockOf(3)->size(), 2206u);
  // A record with no property block bytes gives nullopt, not an empty block.
  EXPECT_EQ(window.propertyBlockOf(2), std::nullopt);
  EXPECT_EQ(window.unitIdAt(3), kTabContainerId);

  auto bindings = window.bindingsOf(0);
  ASSERT_EQ(bindings.size(), 2u);
  EXPECT_EQ(bindings[0].eventIndex, 0);
  // A binding holds the address of the entry in the caller's table, so that table has to outlive
  // the window.
  EXPECT_EQ(bindings[0].handler, &handlers[0].handler);
  EXPECT_EQ(bindings[1].eventIndex, 2);
  EXPECT_EQ(bindings[1].handler, &handlers[1].handler);
  EXPECT_TRUE(window.bindingsOf(1).empty());
}

TEST(StoredDescription, RecordsAndWindowsByIdentifier) {
  WindowRecordSpec first = programShapedWindow();
  // Stored with identifiers that are not valid: serial 0, and bits 24 to 27 zero.
  first.records.push_back({0x16000000, {.kind = kHyperLinkerKind}});
  first.records.push_back({0x10010040, {.kind = kHyperLinkerKind}});
  // Repeats the first window's identifier, so the search has to settle on the earlier window.
  WindowRecordSpec second{.windowId = kMainWindowId,
                          .dwordA = 2,
                          .records = {{kWindowRecordId, {.kind = kWindowKind}}}};
  // Windows and records with identifiers that are not valid are still loaded and counted, but a
  // search does not find them, even by the exact stored value.
  WindowRecordSpec invalid{.windowId = 0x50010001, .records = {{kWindowRecordId, {}}}};
  const WindowRecordSpec specs[] = {first, second, invalid};
  auto windows = loadWindowDescription(writeWindowData(specs), programHandlers());
  ASSERT_TRUE(windows);
  ASSERT_EQ(windows->size(), 3u);

  EXPECT_EQ(findWindow(*windows, kMainWindowId), &(*windows)[0]);
  EXPECT_EQ(findWindow(*windows, 0x50010001), nullptr);
  EXPECT_EQ(findWindow(*windows, 0x52000000), nullptr);
  EXPECT_EQ(findWindow(*windows, 0x52010099), nullptr);

  const LoadedWindow& window = (*windows)[0];
  EXPECT_EQ(window.recordById(kWindowRecordId)->index, 0u);
  EXPECT_EQ(window.recordById(kBox20Id)->index, 2u);
  EXPECT_EQ(window.recordById(kBox20Id)->bytes.data(), window.recordAt(2)->data());
  EXPECT_EQ(window.recordById(0x16000000), std::nullopt);
  EXPECT_EQ(window.recordById(0x10010040), std::nullopt);
  // Identifier 0 does not mean record 0 at this level; the binding lookup gives it that meaning.
  EXPECT_EQ(window.recordById(0), std::nullopt);
  EXPECT_EQ(window.recordById(0x16010099), std::nullopt);
  EXPECT_EQ(window.unitIdAt(6), std::nullopt);
}

TEST(StoredDescription, WindowIndexLength) {
  struct Case {
    const char* name;
    std::int32_t indexLength;
    std::size_t windows;
  };
  const Case cases[] = {
      {"12 bytes: one window, the last 4 ignored", 12, 1},
      {"zero", 0, 0},
      {"negative", -5, 0},
  };
  for (const Case& c : cases) {
    Bytes data = programShapedDescription();
    if (c.indexLength > 8) {
      // 12 / 8 gives one entry, yet all 12 bytes have to be skipped. Otherwise the window's first
      // dword would be read from these four bytes and its unit count from the wrong place.
      data.insert(data.begin() + 12, {0xA0, 0xA1, 0xA2, 0xA3});
    } else {
      // A zero or negative index length takes no bytes after its dword, so the entry is removed.
      // What is left of the window then counts as trailing data.
      data.erase(data.begin() + 4, data.begin() + 12);
    }
    patchDword(data, 0, static_cast<std::uint32_t>(c.indexLength));
    auto windows = loadWindowDescription(data, programHandlers());
    // No windows is a successful load with an empty list, not a failure.
    ASSERT_TRUE(windows) << c.name;
    EXPECT_EQ(windows->size(), c.windows) << c.name;
    if (c.windows == 1) {
      EXPECT_EQ(windows->front().unitCount(), 4u) << c.name;
    }
  }
}

TEST(StoredDescription, WindowTextsOfNegativeLengthAreEmptyAndConsumeTheirDword) {
  Bytes data = programShapedDescription();
  // These are the two text lengths. A length of -5 is read as 0, so the unit count is still found
  // at 28. Inside a record, negative counts and lengths make the description unreadable instead.
  patchDword(data, 20, static_cast<std::uint32_t>(-5));
  patchDword(data, 24, static_cast<std::uint32_t>(-5));
  auto windows = loadWindowDescription(data, programHandlers());
  ASSERT_TRUE(windows);
  EXPECT_EQ(windows->front().text1(), "");
  EXPECT_EQ(windows->front().unitCount(), 4u);
  EXPECT_EQ(windows->front().unitData(), Bytes(data.begin() + 36, data.end()));

  // The explicit length 4 keeps the zero byte and the c in the string. text1 comes back cut at the
  // zero, and text2 is still read from the right place.
  WindowRecordSpec spec{.windowId = kMainWindowId,
                        .text1 = std::string("ab\0c", 4),
                        .text2 = "z",
                        .records = {{kWindowRecordId, {}}}};
  const WindowRecordSpec specs[] = {spec};
  windows = loadWindowDescription(writeWindowData(specs), programHandlers());
  ASSERT_TRUE(windows);
  EXPECT_EQ(windows->front().text1(), "ab");
  EXPECT_EQ(windows->front().text2(), "z");
}

TEST(StoredDescription, TrailingDataIsNotChecked) {
  Bytes data = programShapedDescription();
  data.push_back(0x7F);
  EXPECT_TRUE(loadWindowDescription(data, programHandlers()));
}

TEST(StoredDescription, MalformedDataIsUnreadable) {
  const Bytes record = writeUnitRecord({.kind = kWindowKind, .bindings = {{0, kCreatedOffset}}});
  // These positions hold while the texts, the child list, the mouse-pointer block and the tag are
  // empty; the 2 counts two bare terminators. They come to 24, 54, 58, 79 and 87 in a record of
  // 111 bytes. Filling one of those fields would shift the positions after it.
  const std::size_t nameAt = 24;
  const std::size_t childCountAt = nameAt + 2 + 0x1C;
  const std::size_t pointerBlockAt = childCountAt + 4;
  const std::size_t bindingCountAt = pointerBlockAt + 8 + 1 + 12;
  const std::size_t bindingOffsetAt = bindingCountAt + 8;
  // With one unit the identifier is at 0, the record offset at 4, the record length at 8 and the
  // body at 12.
  auto withRecord = [](const Bytes& body) {
    ByteWriter units;
    units.writeU32LE(kWindowRecordId);
    units.writeU32LE(0);
    units.writeByteBlock(body);
    return units.take();
  };
  auto patched = [&](std::size_t position, std::uint32_t value) {
    Bytes body = record;
    patchDword(body, position, value);
    return withRecord(body);
  };
  // The unpatched record has to load, or the failures below would say nothing about the patched
  // fields.
  ASSERT_TRUE(loadWindowDescription(windowWithUnitTable(1, withRecord(record)), programHandlers()));

  struct Case {
    const char* name;
    std::int32_t unitCount;
    Bytes unitData;
  };
  // A child count of 0x40000000 times 4 bytes is 2^32, which wraps to 0 in 32 bits, so a wrapped
  // size would seem to fit. Four bindings need 32 bytes, but 28 follow the count. A unit count of
  // 1000 needs 8000 bytes of tables, and the unit data has 123.
  const Case cases[] = {
      {"handler offset not in the table", 1, patched(bindingOffsetAt, 0x100)},
      {"negative mouse-pointer block", 1, patched(pointerBlockAt, static_cast<std::uint32_t>(-1))},
      {"mouse-pointer block past the record", 1, patched(pointerBlockAt, 0x1000)},
      {"child count past the record", 1, patched(childCountAt, 0x40000000)},
      {"negative child count", 1, patched(childCountAt, static_cast<std::uint32_t>(-1))},
      {"binding count past the record", 1, patched(bindingCountAt, 4)},
      {"negative binding count", 1, patched(bindingCountAt, static_cast<std::uint32_t>(-2))},
      {"unit name without its terminator", 1,
       withRecord(Bytes(record.begin(), record.begin() + 24))},
      {"second text without its terminator", 1,
       withRecord(Bytes(record.begin(), record.begin() + 25))},
      {"record too short for the reserved dwords", 1,
       withRecord(Bytes(record.begin(), record.end() - 1))},
      {"record offset past the unit data", 1,
       [&] {
         Bytes units = withRecord(record);
         patchDword(units, 4, 0x10000);
         return units;
       }()},
      {"record length past the unit data", 1,
       [&] {
         Bytes units = withRecord(record);
         // Makes the record end one byte past the unit data.
         patchDword(units, 8, static_cast<std::uint32_t>(record.size() + 1));
         return units;
       }()},
      {"unit count larger than the tables", 1000, withRecord(record)},
      {"negative unit count", -1, withRecord(record)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        loadWindowDescription(windowWithUnitTable(c.unitCount, c.unitData), programHandlers()),
        std::nullopt)
        << c.name;
  }
}

TEST(StoredDescription, CutAnywhereIsUnreadable) {
  const Bytes data = programShapedDescription();
  const auto handlers = programHandlers();
  // Even a cut inside the last property block is noticed, because the unit data is then shorter
  // than its length dword says.
  for (std::size_t length = 0; length < data.size(); ++length) {
    EXPECT_EQ(loadWindowDescription(ByteSpan(data).first(length), handlers), std::nullopt)
        << length;
  }
  EXPECT_TRUE(loadWindowDescription(data, handlers));
}

TEST(StoredDescription, RestoringTheSavedCopyUndoesTheChanges) {
  auto windows = loadWindowDescription(programShapedDescription(), programHandlers());
  ASSERT_TRUE(windows);
  LoadedWindow& window = windows->front();
  const Bytes loaded = window.unitData();

  // Nothing has been changed yet, so a restore before the first save must leave the data as
  // loaded.
  window.restoreUnitData();
  EXPECT_EQ(window.unitData(), loaded);

  window.saveUnitData();
  // Six bytes replace four, so record 1 grows by 2 and the later records move. Restoring has to
  // bring back their offsets as well as the bytes.
  ASSERT_TRUE(window.spliceRecord(1, 0, 4, Bytes{1, 2, 3, 4, 5, 6}));
  ASSERT_NE(window.unitData(), loaded);
  window.restoreUnitData();
  EXPECT_EQ(window.unitData(), loaded);
  EXPECT_EQ(window.recordAt(3)->size(), 2476u);
}

}  // namespace
}  // namespace runtime
