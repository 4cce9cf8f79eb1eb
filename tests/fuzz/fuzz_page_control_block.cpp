#include <cstdlib>

#include "runtime/extui/page_control_block.h"

// Any input loads or fails cleanly; what loads writes back to a block that loads the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::LogFont guiFont{};
  runtime::PageControlSettings settings;
  if (!runtime::loadPageControlBlock(runtime::ByteSpan(data, size), guiFont, settings)) return 0;
  const runtime::Bytes written = runtime::writePageControlBlock(settings);
  runtime::PageControlSettings reloaded;
  if (!runtime::loadPageControlBlock(written, guiFont, reloaded) || !(reloaded == settings)) {
    std::abort();
  }
  return 0;
}
