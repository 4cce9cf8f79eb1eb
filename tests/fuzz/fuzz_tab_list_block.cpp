#include <cstdlib>

#include "runtime/extui/tab_list_block.h"

// Any input yields the tabs it holds; those tabs write to a block that reads back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto tabs = runtime::readTabList(runtime::ByteSpan(data, size));
  if (runtime::readTabList(runtime::writeTabList(tabs)) != tabs) std::abort();
  return 0;
}
