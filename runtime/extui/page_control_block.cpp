/*
 * Reads and writes the tab container's settings through one shared field table.
 */
#include "runtime/extui/page_control_block.h"

namespace runtime {

bool loadPageControlBlock(ByteSpan block, const platform::LogFont& defaultGuiFont,
                          PageControlSettings& settings) {
  settings = PageControlSettings{};
  // Set before the read, or it would overwrite a stored font.
  settings.captionFont = defaultGuiFont;
  return loadSettingsBlock(block, kPageControlFields, kPageControlBlockVersion,
                           NewerBlocks::ReadAsOwn, settings);
}

Bytes writePageControlBlock(const PageControlSettings& settings) {
  // Settings read from an older block are written as version 7.
  return writeSettingsBlock(kPageControlFields, kPageControlBlockVersion, settings);
}

}  // namespace runtime
