#include <cstdlib>

#include "runtime/core/hyperlink/hyperlink_label_block.h"

// Any input loads or fails cleanly; what loads writes back to a block that loads the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr platform::Colour kHighlight = 0x00D77800;
  runtime::HyperLinkerSettings settings;
  if (!runtime::loadHyperLinkerBlock(runtime::ByteSpan(data, size), kHighlight, settings)) return 0;
  (void)settings.usableFont();
  const runtime::Bytes written = runtime::writeHyperLinkerBlock(settings);
  runtime::HyperLinkerSettings reloaded;
  if (!runtime::loadHyperLinkerBlock(written, 0, reloaded) || !(reloaded == settings)) {
    std::abort();
  }
  return 0;
}
