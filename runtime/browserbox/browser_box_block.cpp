/*
 * Loads and writes a browser box's settings through one shared field table, so both directions
 * keep the same field order and block version.
 */
#include "runtime/browserbox/browser_box_block.h"

namespace runtime {

bool loadBrowserBoxBlock(ByteSpan block, BrowserBoxSettings& settings) {
  settings = BrowserBoxSettings{};
  return loadSettingsBlock(block, kBrowserBoxFields, kBrowserBoxBlockVersion, NewerBlocks::Refused,
                           settings);
}

Bytes writeBrowserBoxBlock(const BrowserBoxSettings& settings) {
  return writeSettingsBlock(kBrowserBoxFields, kBrowserBoxBlockVersion, settings);
}

}  // namespace runtime
