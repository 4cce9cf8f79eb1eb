#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

// The text of the fatal-error box: the code line only for a non-zero code, the text line only
// for a non-empty text.
std::string composeRuntimeErrorMessage(std::string_view gbkText, std::int32_t code);

}  // namespace runtime
