#include <cstdlib>

#include "runtime/core/window/window_block.h"

// Any input loads or fails cleanly; what loads writes back to a block that loads the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  runtime::WindowSettings settings;
  if (!runtime::loadWindowBlock(runtime::ByteSpan(data, size), settings)) return 0;
  const runtime::Bytes written = runtime::writeWindowBlock(settings);
  runtime::WindowSettings reloaded;
  if (!runtime::loadWindowBlock(written, reloaded) || !(reloaded == settings)) std::abort();
  return 0;
}
