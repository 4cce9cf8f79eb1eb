/*
 * Checks the GBK seam in both directions: a title given as GBK bytes shows as UTF-8 in GTK and
 * reads back as the same bytes, and what cannot be converted is replaced without losing the text
 * around it.
 */
#include <gtest/gtest.h>

#include "platform/gtk/gbk_text.h"
#include "platform/gtk/gtk_window_system.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

// "Zelvara网农业技术阅读工具" in GBK.
constexpr const char* kGbkTitle =
    "Zelvara\xCD\xF8\xC5\xA9\xD2\xB5\xBC\xBC\xCA\xF5\xD4\xC4\xB6\xC1\xB9\xA4\xBE\xDF";

TEST(GtkTitle, GbkTitleShowsAsUtf8AndReadsBackAsGbk) {
  GtkWindowSystem windows;
  RecordingClient client;
  const WindowHandle window =
      windows.createWindow(topLevelSpec(kGbkTitle, {0, 0, 300, 200}, client));

  EXPECT_STREQ(gtk_window_get_title(windows.gtkWindowOf(window)), "Zelvara网农业技术阅读工具");
  EXPECT_EQ(windows.textOf(window), kGbkTitle);
  windows.setText(window, "\xB4\xED\xCE\xF3");  // 错误
  EXPECT_STREQ(gtk_window_get_title(windows.gtkWindowOf(window)), "错误");
  windows.destroyWindow(window);
}

TEST(GtkTitle, BytesThatAreNoGbkBecomeReplacementCharacters) {
  // 0xFF cannot start a GBK character, so it alone becomes U+FFFD, whose UTF-8 bytes are EF BF BD.
  EXPECT_EQ(utf8FromGbk("ab\xFF"), "ab\xEF\xBF\xBD");
  EXPECT_EQ(gbkFromUtf8("a\xF0\x9F\x98\x80"), "a?");  // U+1F600 has no GBK code
}

}  // namespace
}  // namespace platform::gtk::testing
