/*
 * Reads a tab-list block into records and writes records back as one. Reader and writer list the
 * same fields in the same order, so a change to one side needs the matching change in the other.
 * Dwords the reader skips are dropped, and the writer puts -1 or 0 in their places, so a rewritten
 * block keeps the records but not always the bytes.
 */
#include "runtime/extui/tab_list_block.h"

#include "runtime/core/stored/block_field_reader.h"

namespace runtime {
namespace {

void readImageIndices(BlockFieldReader& fields, TabImageIndices& indices) {
  fields.read(indices.ordinary);
  fields.read(indices.hover);
  fields.read(indices.current);
  fields.skipDwords(1);
}

void writeImageIndices(ByteWriter& out, const TabImageIndices& indices) {
  out.writeI32LE(indices.ordinary);
  out.writeI32LE(indices.hover);
  out.writeI32LE(indices.current);
  out.writeI32LE(-1);
}

// Kept 64 bits wide so that a 32-bit count times it cannot wrap: 0x10000000 entries give
// 0x100000000 bytes, which 32 bits would cut to 0.
constexpr std::uint64_t kExtraEntryBytes = 16;

}  // namespace

std::vector<TabRecord> readTabList(ByteSpan block) {
  std::vector<TabRecord> tabs;
  BlockFieldReader fields(block);
  std::uint32_t format = 0;
  std::uint32_t count = 0;
  fields.read(format);
  fields.read(count);
  // Each tab is added before its fields are read, as the container does, so the count never
  // sizes anything: a tab is added only while bytes remain to be read into it.
  for (std::uint32_t index = 0; index < count && fields.ok(); ++index) {
    TabRecord& tab = tabs.emplace_back();
    fields.read(tab.caption);
    readImageIndices(fields, tab.imageList1);
    for (auto& value : tab.secondTriple) fields.read(value);
    fields.skipDwords(1);
    readImageIndices(fields, tab.imageList2);
    // The fills are stored current first, the reverse of the image indices.
    fields.read(tab.ownFillColours.current);
    fields.read(tab.ownFillColours.hover);
    fields.read(tab.ownFillColours.ordinary);
    fields.skipDwords(1);
    fields.read(tab.visible);
    fields.read(tab.enabled);
    fields.skipDwords(2);
    // An older block leaves the defaults: format 2 carries a hint but no value, format 1 neither.
    if (format >= 2) fields.read(tab.hint);
    if (format >= 3) fields.read(tab.tabValue);
    std::uint32_t extraCount = 0;
    fields.read(extraCount);
    fields.skipBytes(extraCount * kExtraEntryBytes);
  }
  return tabs;
}

Bytes writeTabList(std::span<const TabRecord> tabs) {
  ByteWriter out;
  out.writeU32LE(kTabListFormat);
  out.writeU32LE(static_cast<std::uint32_t>(tabs.size()));
  for (const TabRecord& tab : tabs) {
    out.writeLengthPrefixedText(tab.caption);
    writeImageIndices(out, tab.imageList1);
    for (std::uint32_t value : tab.secondTriple) out.writeU32LE(value);
    out.writeI32LE(-1);
    writeImageIndices(out, tab.imageList2);
    out.writeU32LE(tab.ownFillColours.current);
    out.writeU32LE(tab.ownFillColours.hover);
    out.writeU32LE(tab.ownFillColours.ordinary);
    out.writeU32LE(0);
    out.writeU32LE(tab.visible);
    out.writeU32LE(tab.enabled);
    out.writeU32LE(0);
    out.writeU32LE(0);
    out.writeLengthPrefixedText(tab.hint);
    out.writeU32LE(tab.tabValue);
    // No extra entries follow; the ones a block held were skipped on reading.
    out.writeU32LE(0);
  }
  return out.take();
}

}  // namespace runtime
