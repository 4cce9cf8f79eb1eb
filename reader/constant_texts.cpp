/*
 * Finds a constant text by stepping over zero-terminated texts from the block's start, so the
 * index must name a stored text.
 */
#include "reader/constant_texts.h"

#include <cstring>

#include "reader/window/stored_description_data.h"

namespace reader {

const char* constantText(std::size_t index) {
  const auto* text = reinterpret_cast<const char*>(window::kConstantsBlock);
  for (std::size_t i = 0; i < index; ++i) text += std::strlen(text) + 1;
  return text;
}

}  // namespace reader
