#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gtk/gtk_window_system.h"
#include "platform/gtk/pixbuf_picture.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

// An image file of one colour, written by GdkPixbuf's own saver.
std::vector<std::uint8_t> imageFile(const char* format, int width, int height, std::uint32_t rgba) {
  GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height));
  gdk_pixbuf_fill(pixbuf.get(), rgba);
  gchar* buffer = nullptr;
  gsize size = 0;
  if (!gdk_pixbuf_save_to_buffer(pixbuf.get(), &buffer, &size, format, nullptr, nullptr)) {
    return {};
  }
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  g_free(buffer);
  return bytes;
}

TEST(GtkPictureDecoder, ReadsTheSystemsImageFormatsFromMemory) {
  struct Case {
    const char* format;
    Size size;
  };
  const Case cases[] = {{"png", {40, 30}}, {"bmp", {7, 5}}, {"jpeg", {16, 16}}, {"ico", {32, 32}}};
  const PixbufPictureDecoder decoder;
  for (const auto& c : cases) {
    const auto bytes = imageFile(c.format, c.size.width, c.size.height, 0xFF0000FF);
    ASSERT_FALSE(bytes.empty()) << c.format;
    const auto picture = decoder.decode(bytes);
    ASSERT_TRUE(picture) << c.format;
    EXPECT_EQ(picture->size(), c.size) << c.format;
  }
}

TEST(GtkPictureDecoder, AnswersNoneForBytesThatAreNoPicture) {
  const PixbufPictureDecoder decoder;
  auto truncated = imageFile("png", 40, 30, 0xFF0000FF);
  truncated.resize(30);
  const std::vector<std::vector<std::uint8_t>> cases = {
      {}, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, truncated};
  for (const auto& bytes : cases) EXPECT_FALSE(decoder.decode(bytes)) << bytes.size();
}

// _NET_WM_ICON as the window manager reads it: width, height, then ARGB pixels, per icon.
std::vector<unsigned long> netWmIcon(GtkWindow* window) {
  GdkAtom type = nullptr;
  gint format = 0;
  gint length = 0;
  guchar* data = nullptr;
  if (!gdk_property_get(gtk_widget_get_window(GTK_WIDGET(window)),
                        gdk_atom_intern_static_string("_NET_WM_ICON"), GDK_NONE, 0, 1 << 20, FALSE,
                        &type, &format, &length, &data) ||
      !data) {
    return {};
  }
  // 32-bit items come back as longs, as Xlib hands them over.
  const auto* items = reinterpret_cast<const unsigned long*>(data);
  std::vector<unsigned long> values(items, items + length / sizeof(unsigned long));
  g_free(data);
  return values;
}

TEST(GtkWindowIcon, TheWindowsOwnPictureReachesTheWindowManagerAtBothSizes) {
  GtkWindowSystem windows;
  RecordingClient client;
  const WindowHandle window =
      windows.createWindow(topLevelSpec("Icon", {100, 100, 300, 200}, client));
  const auto picture = PixbufPictureDecoder().decode(imageFile("png", 48, 48, 0xFF0000FF));
  ASSERT_TRUE(picture);
  windows.setIconPicture(window, *picture);
  windows.show(window, ShowCommand::Show);
  GtkWindow* gtkWindow = windows.gtkWindowOf(window);
  std::vector<unsigned long> icon;
  ASSERT_TRUE(pumpUntil([&] { return !(icon = netWmIcon(gtkWindow)).empty(); }));
  std::vector<std::string> seen;
  for (std::size_t at = 0; at + 2 <= icon.size();) {
    const unsigned long width = icon[at];
    const unsigned long height = icon[at + 1];
    const unsigned long centre = icon[at + 2 + (height / 2) * width + width / 2];
    seen.push_back(std::to_string(width) + "x" + std::to_string(height) + " " +
                   (((centre & 0xFFFFFFFF) == 0xFFFF0000) ? "red" : "not red"));
    at += 2 + width * height;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"32x32 red", "16x16 red"}));
  windows.destroyWindow(window);
}

}  // namespace
}  // namespace platform::gtk::testing
