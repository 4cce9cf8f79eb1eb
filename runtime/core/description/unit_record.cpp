/*
 * Parses the byte records of a window's units into views and writes single properties back into
 * the live bytes. The parsers note the positions that the writers need, and each writer parses the
 * record again first, so its positions fit the present data. Fields of fixed width are overwritten
 * in place. The tag text and the pointer block can change length and go through
 * LoadedWindow::spliceRecord, which corrects the record's length and the offsets behind it.
 */
#include "runtime/core/description/unit_record.h"

#include <algorithm>

#include "runtime/core/description/stored_description.h"
#include "runtime/core/stored/block_field_reader.h"
#include "runtime/core/stored/byte_writer.h"
#include "runtime/core/stored/little_endian.h"

namespace runtime {
namespace {

constexpr std::size_t kReservedBeforeName = 16;
constexpr std::size_t kReservedAfterBindings = 20;

// Kind, shared binding, reserved dwords, unit name and second text: common to every record.
void readHead(BlockFieldReader& fields, DataTypeId& kind, UnitId& sharedBinding,
              std::string& name) {
  fields.read(kind);
  fields.read(sharedBinding);
  fields.skipBytes(kReservedBeforeName);
  fields.readZeroTerminated(name);
  std::string secondText;
  fields.readZeroTerminated(secondText);
}

// The rectangle follows the object slot's dword in the order of the enumerators, which therefore
// must not be rearranged. With the slot at 30, Width is at 30 + 4 + 4 * 2 = 42.
std::size_t rectFieldPosition(const UnitRecordView& unit, RecordRectField field) {
  return unit.objectSlotPosition + 4 + 4 * static_cast<std::size_t>(field);
}

void putU32(std::span<std::uint8_t> bytes, std::size_t position, std::uint32_t value) {
  storeU32LE(bytes.subspan(position).first<4>(), value);
}

// Menu item records are refused, because after the second text their bytes mean other fields and a
// write would land in the wrong place.
std::optional<UnitRecordView> parseLiveRecord(const LoadedWindow& window, std::size_t index) {
  auto id = window.unitIdAt(index);
  auto record = window.recordAt(index);
  if (!record || isMenuItemIdentifier(*id)) return std::nullopt;
  return parseUnitRecord(*record);
}

}  // namespace

// Succeeds even when later fields are broken, so a head that reads well does not promise that the
// full parse will.
std::optional<RecordHead> parseRecordHead(ByteSpan record) {
  BlockFieldReader fields(record);
  RecordHead head{};
  fields.read(head.kind);
  fields.read(head.sharedBinding);
  if (!fields.ok()) return std::nullopt;
  return head;
}

std::optional<UnitRecordView> parseUnitRecord(ByteSpan record) {
  BlockFieldReader fields(record);
  UnitRecordView unit;
  readHead(fields, unit.kind, unit.sharedBinding, unit.name);

  unit.objectSlotPosition = fields.offset();
  fields.skipDwords(1);
  fields.read(unit.left);
  fields.read(unit.top);
  fields.read(unit.width);
  fields.read(unit.height);
  unit.cursorSlotPosition = fields.offset();
  fields.skipDwords(1);
  fields.read(unit.parent);
  std::size_t childCount = 0;
  fields.readCount(childCount, 4);
  unit.pageChildList.resize(childCount);
  for (UnitId& child : unit.pageChildList) fields.read(child);

  // Unlike the other blocks, a negative length here is not the empty block but malformed data.
  unit.mousePointerBlockPosition = fields.offset();
  std::size_t pointerLength = 0;
  fields.readCount(pointerLength, 1);
  fields.readView(unit.mousePointerBlock, pointerLength);
  unit.tagTextPosition = fields.offset();
  fields.readZeroTerminated(unit.tagText);
  fields.skipDwords(1);

  unit.flagsPosition = fields.offset();
  fields.read(unit.flags);
  fields.read(unit.focusOrderKey);
  std::size_t bindingCount = 0;
  fields.readCount(bindingCount, 8);
  unit.bindings.resize(bindingCount);
  for (RecordBinding& binding : unit.bindings) {
    fields.read(binding.eventIndex);
    fields.read(binding.handlerOffset);
  }
  fields.skipBytes(kReservedAfterBindings);
  // The single check for all the reads above; until it passes, the values and positions in unit
  // may be meaningless.
  if (!fields.ok()) return std::nullopt;
  unit.propertyBlock = fields.rest();
  return unit;
}

std::optional<MenuItemRecordView> parseMenuItemRecord(ByteSpan record) {
  BlockFieldReader fields(record);
  MenuItemRecordView item;
  readHead(fields, item.kind, item.sharedBinding, item.name);
  fields.skipBytes(12);
  fields.readZeroTerminated(item.caption);
  // Bytes after the handler offset are ignored, not treated as an error.
  fields.read(item.handlerOffset);
  if (!fields.ok()) return std::nullopt;
  return item;
}

bool writeRecordRectField(LoadedWindow& window, std::size_t recordIndex, RecordRectField field,
                          std::int32_t value) {
  auto unit = parseLiveRecord(window, recordIndex);
  if (!unit) return false;
  // The record was parsed just above from the same index, so mutableRecordAt has a value here.
  // Four bytes replace four, so no offset needs adjusting.
  putU32(*window.mutableRecordAt(recordIndex), rectFieldPosition(*unit, field),
         static_cast<std::uint32_t>(value));
  return true;
}

bool writeRecordFlag(LoadedWindow& window, std::size_t recordIndex, std::uint32_t flag, bool on) {
  auto unit = parseLiveRecord(window, recordIndex);
  if (!unit) return false;
  // Bits outside flag keep their state: flags 5 with flag 2 turned on gives 7, and 5 with flag 1
  // turned off gives 4.
  const std::uint32_t flags = on ? unit->flags | flag : unit->flags & ~flag;
  putU32(*window.mutableRecordAt(recordIndex), unit->flagsPosition, flags);
  return true;
}

bool setTagText(LoadedWindow& window, std::size_t recordIndex, std::string_view text) {
  auto unit = parseLiveRecord(window, recordIndex);
  if (!unit) return false;
  ByteWriter stored;
  // Without a zero byte, find gives npos and substr keeps the whole text.
  stored.writeZeroTerminatedText(text.substr(0, text.find('\0')));
  // The extra byte is the old terminator, as the new text brings its own. Replacing "ab" with
  // "hello" removes 3 bytes and inserts 6.
  return window.spliceRecord(recordIndex, unit->tagTextPosition, unit->tagText.size() + 1,
                             stored.bytes());
}

bool setMousePointerBlock(LoadedWindow& window, std::size_t recordIndex, ByteSpan block) {
  auto unit = parseLiveRecord(window, recordIndex);
  if (!unit) return false;
  ByteWriter stored;
  stored.writeByteBlock(block);
  // The position is that of the length dword, which is replaced along with the block: going from a
  // block of 4 bytes to one of 1 removes 8 bytes and inserts 5.
  return window.spliceRecord(recordIndex, unit->mousePointerBlockPosition,
                             4 + unit->mousePointerBlock.size(), stored.bytes());
}

}  // namespace runtime
