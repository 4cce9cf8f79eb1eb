/*
 * Packs window descriptions into the byte layout that loadWindowDescription reads. The layers
 * nest: each unit record becomes a length-prefixed body, the bodies follow their identifier and
 * offset tables, and that unit data closes its window's record. The fields carry no tags, so any
 * change of order or width here needs the same change in the parsers.
 */
#include "runtime/core/description/description_writer.h"

namespace runtime {

Bytes writeUnitRecord(const UnitRecordSpec& record) {
  ByteWriter out;
  out.writeU32LE(record.kind);
  out.writeU32LE(record.sharedBinding);
  for (int i = 0; i < 4; ++i) out.writeU32LE(0);
  out.writeZeroTerminatedText(record.name);
  out.writeZeroTerminatedText("");
  out.writeU32LE(0);  // object slot
  out.writeI32LE(record.left);
  out.writeI32LE(record.top);
  out.writeI32LE(record.width);
  out.writeI32LE(record.height);
  out.writeU32LE(0);  // cursor slot
  out.writeU32LE(record.parent);
  out.writeU32LE(static_cast<std::uint32_t>(record.pageChildList.size()));
  for (std::uint32_t child : record.pageChildList) out.writeU32LE(child);
  out.writeByteBlock(record.mousePointerBlock);
  out.writeZeroTerminatedText(record.tagText);
  out.writeU32LE(0);
  out.writeU32LE(record.flags);
  out.writeI32LE(record.focusOrderKey);
  out.writeU32LE(static_cast<std::uint32_t>(record.bindings.size()));
  for (const StoredBindingSpec& binding : record.bindings) {
    out.writeI32LE(binding.eventIndex);
    out.writeI32LE(binding.handlerOffset);
  }
  for (int i = 0; i < 5; ++i) out.writeU32LE(0);
  // Written without a length of its own: the parser takes whatever is left of the record as the
  // property block, so it has to come last.
  out.writeBytes(record.propertyBlock);
  return out.take();
}

Bytes writeUnitData(std::span<const UnitEntrySpec> records) {
  ByteWriter identifiers;
  ByteWriter offsets;
  ByteWriter bodies;
  for (const UnitEntrySpec& entry : records) {
    identifiers.writeU32LE(entry.unitId);
    // Taken before the body is appended, so it counts from the first body's length dword. After a
    // first record of 100 bytes the second offset is 104.
    offsets.writeU32LE(static_cast<std::uint32_t>(bodies.size()));
    bodies.writeByteBlock(writeUnitRecord(entry.record));
  }
  identifiers.writeBytes(offsets.bytes());
  identifiers.writeBytes(bodies.bytes());
  return identifiers.take();
}

Bytes writeWindowData(std::span<const WindowRecordSpec> windows) {
  ByteWriter index;
  for (const WindowRecordSpec& window : windows) index.writeU32LE(window.windowId);
  // A second loop, because the placeholders follow the whole identifier list: three windows give
  // 12 bytes of identifiers, then 12 of placeholders.
  for (const WindowRecordSpec& window : windows) index.writeU32LE(window.placeholder);
  ByteWriter out;
  out.writeByteBlock(index.bytes());
  for (const WindowRecordSpec& window : windows) {
    out.writeU32LE(window.dwordA);
    out.writeU32LE(window.dwordB);
    out.writeLengthPrefixedText(window.text1);
    out.writeLengthPrefixedText(window.text2);
    out.writeU32LE(static_cast<std::uint32_t>(window.records.size()));
    out.writeByteBlock(writeUnitData(window.records));
  }
  return out.take();
}

}  // namespace runtime
