#include "platform/gtk/gbk_text.h"

#include <glib.h>

#include "platform/gtk/glib_ptr.h"

namespace platform::gtk {

namespace {
constexpr const char* kSystemCodePage = "GBK";

std::string takeText(gchar* converted, gsize length) {
  GCharPtr owner(converted);
  return std::string(converted, length);
}
}  // namespace

std::string utf8FromGbk(std::string_view gbk) {
  gsize written = 0;
  if (gchar* converted = g_convert(gbk.data(), static_cast<gssize>(gbk.size()), "UTF-8",
                                   kSystemCodePage, nullptr, &written, nullptr)) {
    return takeText(converted, written);
  }
  GCharPtr valid(g_utf8_make_valid(gbk.data(), static_cast<gssize>(gbk.size())));
  return valid.get();
}

std::string gbkFromUtf8(std::string_view utf8) {
  GCharPtr valid(g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size())));
  gsize written = 0;
  if (gchar* converted = g_convert_with_fallback(valid.get(), -1, kSystemCodePage, "UTF-8", "?",
                                                 nullptr, &written, nullptr)) {
    return takeText(converted, written);
  }
  return {};
}

}  // namespace platform::gtk
