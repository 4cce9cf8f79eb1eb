/*
 * Holds the shared helpers of the display tests and the program's entry point. main loads the font
 * rules before it starts GTK, gives up with 1 when no display opens, and installs the test browser
 * before the first test runs. Waiting turns the default main context on the test's own thread, so
 * timers, redraws and input are handled inside pumpUntil and pumpFor.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/gtk/font_setup.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {

bool pumpUntil(const std::function<bool()>& condition) {
  const gint64 deadline = g_get_monotonic_time() + 15 * G_USEC_PER_SEC;
  while (!condition()) {
    if (g_get_monotonic_time() > deadline) return false;
    // The iteration does not block and returns false when it dispatched nothing; the short sleep
    // then avoids spinning, yet the condition is still checked when no event comes.
    if (!g_main_context_iteration(nullptr, FALSE)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return true;
}

void pumpFor(int milliseconds) {
  const gint64 end = g_get_monotonic_time() + milliseconds * 1000;
  // pumpUntil's 15-second deadline applies here too, so keep pauses below it.
  pumpUntil([&] { return g_get_monotonic_time() >= end; });
}

bool runTool(const std::vector<std::string>& argv) {
  std::vector<char*> words;
  words.reserve(argv.size() + 1);
  // The pointers borrow the caller's strings, which outlive the synchronous spawn.
  for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  gint status = -1;
  const bool ran = g_spawn_sync(nullptr, words.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                                nullptr, nullptr, nullptr, &status, nullptr);
  return ran && g_spawn_check_wait_status(status, nullptr);
}

std::optional<Colour> screenPixel(int x, int y) {
  GdkWindow* root = gdk_get_default_root_window();
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, x, y, 1, 1);
  if (!pixbuf) return std::nullopt;
  const guchar* pixel = gdk_pixbuf_read_pixels(pixbuf);
  const Colour colour = rgb(pixel[0], pixel[1], pixel[2]);
  g_object_unref(pixbuf);
  return colour;
}

Point screenPointOf(GtkWidget* clientWidget, Point client) {
  int x = 0;
  int y = 0;
  gdk_window_get_origin(gtk_widget_get_window(clientWidget), &x, &y);
  return {x + client.x, y + client.y};
}

void RecordingClient::onPaint(Painter& painter, const Rect& dirty) {
  if (fillColour) painter.fill(dirty, *fillColour);
}

}  // namespace platform::gtk::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::gtk::loadFontRules();
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "no display: run through tests/support/with-display.sh\n");
    return 1;
  }
  platform::gtk::testing::installTestBrowser();
  return RUN_ALL_TESTS();
}
