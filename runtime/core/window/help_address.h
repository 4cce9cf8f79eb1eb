#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

// What the shell opens for F1: the help file itself at topic 0, its contents; for another topic
// the file's address with the topic number as its fragment, so that an HTML help page opens at
// the anchor of that number. A relative help file counts from the working directory, the
// program's. Texts are GBK.
std::string helpAddress(std::string_view gbkHelpFile, std::int32_t topic);

}  // namespace runtime
