/*
 * Checks that the error box shows its GBK caption and text as UTF-8, has the error type and
 * returns once answered. The call is expected to hold the test until then, so a timer set
 * beforehand runs inside its loop, copies what the box shows into a SeenBox and presses OK.
 */
#include <gtest/gtest.h>

#include "platform/gtk/gtk_window_system.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

struct SeenBox {
  std::string title;
  std::string text;
  GtkMessageType type = GTK_MESSAGE_OTHER;
  bool answered = false;
};

// Reads the shown message box and presses its one button.
gboolean answerBox(gpointer data) {
  auto* seen = static_cast<SeenBox*>(data);
  GList* tops = gtk_window_list_toplevels();
  for (GList* each = tops; each; each = each->next) {
    if (!GTK_IS_MESSAGE_DIALOG(each->data) || !gtk_widget_get_visible(GTK_WIDGET(each->data))) {
      continue;
    }
    GtkMessageDialog* dialog = GTK_MESSAGE_DIALOG(each->data);
    seen->title = gtk_window_get_title(GTK_WINDOW(dialog));
    gchar* text = nullptr;
    // g_object_get hands out a newly allocated copy of the text, hence the g_free below.
    g_object_get(dialog, "text", &text, "message-type", &seen->type, nullptr);
    seen->text = text ? text : "";
    g_free(text);
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    seen->answered = true;
  }
  g_list_free(tops);
  // The box may not be up at the first tick, so the timer repeats until one has been answered.
  return seen->answered ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

TEST(GtkErrorBox, ShowsTheTextWithTheCaptionAndReturnsOnOk) {
  GtkWindowSystem windows;
  SeenBox seen;
  g_timeout_add(50, answerBox, &seen);

  windows.showErrorBox(
      "\xB4\xED\xCE\xF3",                                                   // 错误
      "\xD4\xD8\xC8\xEB\xC6\xF4\xB6\xAF\xB4\xB0\xBF\xDA\xCA\xA7\xB0\xDC");  // 载入启动窗口失败

  EXPECT_TRUE(seen.answered);
  EXPECT_EQ(seen.title, "错误");
  EXPECT_EQ(seen.text, "载入启动窗口失败");
  EXPECT_EQ(seen.type, GTK_MESSAGE_ERROR);
}

}  // namespace
}  // namespace platform::gtk::testing
