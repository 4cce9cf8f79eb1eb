#include "runtime/browserbox/browser_box_block.h"

#include "runtime/core/stored/block_field_reader.h"

namespace runtime {

bool loadBrowserBoxBlock(ByteSpan block, BrowserBoxSettings& settings) {
  settings = BrowserBoxSettings{};
  if (block.empty()) return true;
  BlockFieldReader fields(block);
  std::uint32_t version = 0;
  fields.read(version);
  if (!fields.ok() || version > kBrowserBoxBlockVersion) return false;

  BrowserBoxSettings loaded;
  fields.read(loaded.zoom);
  fields.read(loaded.offline);
  fields.read(loaded.silent);
  fields.read(loaded.address);
  if (!fields.ok()) return false;
  settings = std::move(loaded);
  return true;
}

Bytes writeBrowserBoxBlock(const BrowserBoxSettings& settings) {
  ByteWriter out;
  out.writeU32LE(kBrowserBoxBlockVersion);
  out.writeI32LE(settings.zoom);
  out.writeU32LE(settings.offline);
  out.writeU32LE(settings.silent);
  out.writeLengthPrefixedText(settings.address);
  return out.take();
}

}  // namespace runtime
