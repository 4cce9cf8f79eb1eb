#include <cstdlib>

#include "runtime/browserbox/browser_box_block.h"

// Any input loads or fails cleanly; what loads writes back to a block that loads the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  runtime::BrowserBoxSettings settings;
  if (!runtime::loadBrowserBoxBlock(runtime::ByteSpan(data, size), settings)) return 0;
  const runtime::Bytes written = runtime::writeBrowserBoxBlock(settings);
  runtime::BrowserBoxSettings reloaded;
  if (!runtime::loadBrowserBoxBlock(written, reloaded) || !(reloaded == settings)) std::abort();
  return 0;
}
