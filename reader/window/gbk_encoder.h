#pragma once

#include <string>
#include <string_view>

namespace reader::window {

// UTF-8 to GBK, the code page of every stored text. Throws std::runtime_error for a text that
// GBK cannot hold, which fails the packing step of the build.
std::string utf8ToGbk(std::string_view utf8);

}  // namespace reader::window
