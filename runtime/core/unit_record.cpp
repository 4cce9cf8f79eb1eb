/*
 * Reads the stored byte records of units and menu items and changes single fields of them inside a
 * loaded window. Parsing walks the fields in stored order and gives up at the first one that is
 * short or malformed, noting on the way the byte positions of the fields that can be rewritten.
 * The writers parse the record afresh, then overwrite a field of fixed size or splice one whose
 * length varies. A splice moves what follows it, so noted positions must not be kept across a
 * write.
 */
#include "runtime/core/unit_record.h"

#include <algorithm>

#include "runtime/core/byte_writer.h"
#include "runtime/core/stored_description.h"

namespace runtime {
namespace {

constexpr std::size_t kReservedBeforeName = 16;
// These bytes lie between the last binding and the property block; a record that ends inside them
// is rejected.
constexpr std::size_t kReservedAfterBindings = 20;

// Reads a signed count of items of itemSize bytes each; a negative count or one that does not
// fit what is left of the record answers none.
std::optional<std::size_t> readCount(ByteReader& reader, std::size_t itemSize) {
  auto count = reader.readI32LE();
  if (!count || *count < 0) return std::nullopt;
  const auto items = static_cast<std::size_t>(*count);
  // Dividing avoids the overflow that multiplying a huge count could cause. With 10 bytes left and
  // items of 4 bytes, 2 is accepted and 3 is not. The check also bounds what callers reserve.
  if (items > reader.remaining() / itemSize) return std::nullopt;
  return items;
}

// Kind, shared binding, reserved dwords, unit name and second text: common to every record.
bool readHead(ByteReader& reader, DataTypeId& kind, UnitId& sharedBinding, std::string& name) {
  auto storedKind = reader.readU32LE();
  auto shared = storedKind ? reader.readU32LE() : std::nullopt;
  if (!shared || !reader.skip(kReservedBeforeName)) return false;
  auto storedName = reader.readZeroTerminatedText();
  // The second text is not kept, but it must be read to bring the reader to the fields behind it.
  if (!storedName || !reader.readZeroTerminatedText()) return false;
  // The outputs are assigned after the whole head has been read, so a failure leaves them
  // untouched.
  kind = *storedKind;
  sharedBinding = *shared;
  name = std::move(*storedName);
  return true;
}

// The rectangle follows the 4-byte object slot, so RecordRectField must number the sides in stored
// order from 0. Width, as 2, lies 4 + 4 * 2 = 12 bytes past the slot's start.
std::size_t rectFieldPosition(const UnitRecordView& unit, RecordRectField field) {
  return unit.objectSlotPosition + 4 + 4 * static_cast<std::size_t>(field);
}

// Writes the lowest byte first whatever the machine's own order: 0x0102 becomes 02 01 00 00. The
// caller must make sure that four bytes exist at the position.
void putU32(std::span<std::uint8_t> bytes, std::size_t position, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    bytes[position + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::optional<UnitRecordView> parseLiveRecord(const LoadedWindow& window, std::size_t index) {
  auto id = window.unitIdAt(index);
  auto record = window.recordAt(index);
  // Menu items share the head but not the layout behind it, so a unit write must not touch them.
  // The identifier is dereferenced after the record is known to exist.
  if (!record || isMenuItemIdentifier(*id)) return std::nullopt;
  return parseUnitRecord(*record);
}

}  // namespace

// Needs just the first 8 bytes, so it serves unit and menu item records alike.
std::optional<RecordHead> parseRecordHead(ByteSpan record) {
  ByteReader reader(record);
  auto kind = reader.readU32LE();
  auto shared = kind ? reader.readU32LE() : std::nullopt;
  if (!shared) return std::nullopt;
  return RecordHead{*kind, *shared};
}

std::optional<UnitRecordView> parseUnitRecord(ByteSpan record) {
  ByteReader reader(record);
  UnitRecordView unit;
  if (!readHead(reader, unit.kind, unit.sharedBinding, unit.name)) return std::nullopt;

  // Positions are noted before the field is read, so they point at its first byte. The slot's
  // value is dropped, but its four bytes must be there.
  unit.objectSlotPosition = reader.offset();
  if (!reader.readU32LE()) return std::nullopt;
  auto left = reader.readI32LE();
  auto top = left ? reader.readI32LE() : std::nullopt;
  auto width = top ? reader.readI32LE() : std::nullopt;
  auto height = width ? reader.readI32LE() : std::nullopt;
  // A failed read passes none down the chain, so testing the last value covers all four.
  if (!height) return std::nullopt;
  unit.cursorSlotPosition = reader.offset();
  if (!reader.readU32LE()) return std::nullopt;
  auto parent = reader.readU32LE();
  auto childCount = parent ? readCount(reader, 4) : std::nullopt;
  if (!childCount) return std::nullopt;
  unit.left = *left;
  unit.top = *top;
  unit.width = *width;
  unit.height = *height;
  unit.parent = *parent;
  unit.pageChildList.reserve(*childCount);
  // readCount has already made sure that 4 bytes per child remain, so these reads are dereferenced
  // without a test. The bindings below rely on the same check with 8 bytes each.
  for (std::size_t i = 0; i < *childCount; ++i) unit.pageChildList.push_back(*reader.readU32LE());

  // Unlike the other blocks, a negative length here is not the empty block but malformed data.
  unit.mousePointerBlockPosition = reader.offset();
  auto pointerLength = readCount(reader, 1);
  auto pointerBlock = pointerLength ? reader.readBytes(*pointerLength) : std::nullopt;
  if (!pointerBlock) return std::nullopt;
  unit.mousePointerBlock = *pointerBlock;
  unit.tagTextPosition = reader.offset();
  auto tagText = reader.readZeroTerminatedText();
  if (!tagText || !reader.readU32LE()) return std::nullopt;
  unit.tagText = std::move(*tagText);

  unit.flagsPosition = reader.offset();
  auto flags = reader.readU32LE();
  auto focusOrderKey = flags ? reader.readI32LE() : std::nullopt;
  auto bindingCount = focusOrderKey ? readCount(reader, 8) : std::nullopt;
  if (!bindingCount) return std::nullopt;
  unit.flags = *flags;
  unit.focusOrderKey = *focusOrderKey;
  unit.bindings.reserve(*bindingCount);
  for (std::size_t i = 0; i < *bindingCount; ++i) {
    const std::int32_t eventIndex = *reader.readI32LE();
    unit.bindings.push_back({eventIndex, *reader.readI32LE()});
  }
  if (!reader.skip(kReservedAfterBindings)) return std::nullopt;
  // The property block has no length of its own here: it is whatever remains, possibly nothing.
  unit.propertyBlock = reader.rest();
  return unit;
}

std::optional<MenuItemRecordView> parseMenuItemRecord(ByteSpan record) {
  ByteReader reader(record);
  MenuItemRecordView item;
  if (!readHead(reader, item.kind, item.sharedBinding, item.name)) return std::nullopt;
  if (!reader.skip(12)) return std::nullopt;
  auto caption = reader.readZeroTerminatedText();
  auto handlerOffset = caption ? reader.readI32LE() : std::nullopt;
  if (!handlerOffset) return std::nullopt;
  item.caption = std::move(*caption);
  item.handlerOffset = *handlerOffset;
  return item;
}

bool writeRecordRectField(LoadedWindow& window, std::size_t recordIndex, RecordRectField field,
                          std::int32_t value) {
  auto unit = parseLiveRecord(window, recordIndex);
  if (!unit) return false;
  putU32(*window.mutableRecordAt(recordIndex), rectFieldPosition(*unit, field),
         static_cast<std::uint32_t>(value));
  return true;
}

bool writeRecordFlag(LoadedWindow& window, std::size_t recordIndex, std::uint32_t flag, bool on) {
  auto unit = parseLiveRecord(window, recordIndex);
  if (!unit) return false;
  // Other flags keep their bits: clearing 4 in flags of 5 leaves 1.
  const std::uint32_t flags = on ? unit->flags | flag : unit->flags & ~flag;
  putU32(*window.mutableRecordAt(recordIndex), unit->flagsPosition, flags);
  return true;
}

bool setTagText(LoadedWindow& window, std::size_t recordIndex, std::string_view text) {
  auto unit = parseLiveRecord(window, recordIndex);
  if (!unit) return false;
  ByteWriter stored;
  // A zero inside the text would end it early when the record is next parsed and shift the fields
  // behind it, so the text is cut there. Without one, find answers npos and the whole text is
  // kept.
  stored.writeZeroTerminatedText(text.substr(0, text.find('\0')));
  // The extra byte is the old terminator: replacing the tag "ab" takes out 3 bytes.
  return window.spliceRecord(recordIndex, unit->tagTextPosition, unit->tagText.size() + 1,
                             stored.bytes());
}

bool setMousePointerBlock(LoadedWindow& window, std::size_t recordIndex, ByteSpan block) {
  auto unit = parseLiveRecord(window, recordIndex);
  if (!unit) return false;
  ByteWriter stored;
  stored.writeByteBlock(block);
  // The noted position is that of the length, so the 4 length bytes are replaced together with the
  // old block.
  return window.spliceRecord(recordIndex, unit->mousePointerBlockPosition,
                             4 + unit->mousePointerBlock.size(), stored.bytes());
}

}  // namespace runtime
