#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::headless {

// Empty when the actual lines equal the expected ones; otherwise a report naming the context and
// the first differing line, with expected and actual side by side.
std::string traceDifference(std::string_view context, const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual);

}  // namespace platform::headless
