/*
 * Loads and writes the window kind's settings block through kWindowFields, clearing the settings
 * to their defaults before each load so that no earlier value survives.
 */
#include "runtime/core/window/window_block.h"

namespace runtime {

bool loadWindowBlock(ByteSpan block, WindowSettings& settings) {
  settings = WindowSettings{};
  return loadSettingsBlock(block, kWindowFields, kWindowBlockVersion, NewerBlocks::Refused,
                           settings);
}

Bytes writeWindowBlock(const WindowSettings& settings) {
  return writeSettingsBlock(kWindowFields, kWindowBlockVersion, settings);
}

}  // namespace runtime
