#pragma once

#include <string>
#include <string_view>

namespace platform::gtk {

// Texts cross the seam in GBK; GTK, Pango and WebKit speak UTF-8. Bytes that do not convert
// become replacement characters (or "?" towards GBK) rather than failing the whole text.
std::string utf8FromGbk(std::string_view gbk);
std::string gbkFromUtf8(std::string_view utf8);

}  // namespace platform::gtk
