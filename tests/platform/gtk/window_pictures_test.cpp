/*
 * Follows pictures from encoded bytes to the places where they are seen: the decoder's answer, the
 * icon property on the X window and the pixels on the screen. The image files are made in memory
 * with GdkPixbuf, so the tests need no files on disk. The icon and painting tests show a window
 * and pump the loop until the result can be read from outside.
 */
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
  // The fill colour has red in its highest byte and alpha in its lowest, so 0xFF0000FF is opaque
  // red.
  gdk_pixbuf_fill(pixbuf.get(), rgba);
  gchar* buffer = nullptr;
  gsize size = 0;
  if (!gdk_pixbuf_save_to_buffer(pixbuf.get(), &buffer, &size, format, nullptr, nullptr)) {
    return {};
  }
  // The saver's buffer belongs to the caller, so the bytes are copied out before it is freed.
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
    // The size survives all four formats exactly, while JPEG may change the pixel values.
    EXPECT_EQ(picture->size(), c.size) << c.format;
  }
}

TEST(GtkPictureDecoder, AnswersNoneForBytesThatAreNoPicture) {
  const PixbufPictureDecoder decoder;
  auto truncated = imageFile("png", 40, 30, 0xFF0000FF);
  // The first 30 bytes still start like a PNG: 8 of signature and most of the header chunk, but no
  // pixel data. The decoder thus has to refuse a file whose beginning looks right.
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
  // The length counts bytes, not items. With 8-byte longs a 32 x 32 icon has 2 + 1024 items, which
  // is 8208 bytes.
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
  // The condition stores what it reads, so icon holds the first answer that wasn't empty once the
  // wait ends.
  ASSERT_TRUE(pumpUntil([&] { return !(icon = netWmIcon(gtkWindow)).empty(); }));
  std::vector<std::string> seen;
  // With icons of 32 x 32 and 16 x 16 the second starts at 2 + 1024 = 1026, and the walk ends at
  // 1026 + 258 = 1284.
  for (std::size_t at = 0; at + 2 <= icon.size();) {
    const unsigned long width = icon[at];
    const unsigned long height = icon[at + 1];
    // Skips the two size items, then half the rows and half a row: for 32 x 32 that is item 2 + 16
    // * 32 + 16 = 530.
    const unsigned long centre = icon[at + 2 + (height / 2) * width + width / 2];
    // A long can be wider than the 32-bit pixel, so the upper bits are masked off before the
    // comparison with opaque red.
    seen.push_back(std::to_string(width) + "x" + std::to_string(height) + " " +
                   (((centre & 0xFFFFFFFF) == 0xFFFF0000) ? "red" : "not red"));
    at += 2 + width * height;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"32x32 red", "16x16 red"}));
  windows.destroyWindow(window);
}

// A picture 40 x 20: its left half red, its right half blue.
std::shared_ptr<const Picture> halvesPicture() {
  GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 40, 20));
  // Without an alpha channel the lowest byte of the colour is ignored, so this is plain blue.
  gdk_pixbuf_fill(pixbuf.get(), 0x0000FF00);
  // The sub-pixbuf shares its pixels with the whole picture, so filling it paints the left half of
  // pixbuf.
  GObjectPtr<GdkPixbuf> left(gdk_pixbuf_new_subpixbuf(pixbuf.get(), 0, 0, 20, 20));
  gdk_pixbuf_fill(left.get(), 0xFF000000);
  gchar* buffer = nullptr;
  gsize size = 0;
  gdk_pixbuf_save_to_buffer(pixbuf.get(), &buffer, &size, "png", nullptr, nullptr);
  const std::vector<std::uint8_t> bytes(buffer, buffer + size);
  g_free(buffer);
  return PixbufPictureDecoder().decode(bytes);
}

// Colour keeps red in the lowest byte and blue in the third, the other way round from the fill
// values of GdkPixbuf above.
constexpr Colour kRed = 0x000000FF;
constexpr Colour kBlue = 0x00FF0000;
constexpr Colour kGreen = 0x0000FF00;

// Fills the area green, then tiles the picture over the top band and stretches it into a box.
class PicturePainter : public WindowClient {
 public:
  explicit PicturePainter(std::shared_ptr<const Picture> picture) : picture_(std::move(picture)) {}
  void onPaint(Painter& painter, const Rect& dirty) override {
    painter.fill(dirty, kGreen);
    // The band takes five tiles of 40 across and two of 20 down. The box below doubles the
    // picture, which puts the seam between red and blue at x = 140.
    painter.tilePicture(*picture_, {0, 0, 200, 40});
    painter.drawPicture(*picture_, {100, 100, 80, 40});
  }

 private:
  std::shared_ptr<const Picture> picture_;
};

TEST(GtkPicturePainting, TilesFromTheCornerAndStretchesIntoTheDestination) {
  const auto picture = halvesPicture();
  ASSERT_TRUE(picture);
  GtkWindowSystem windows;
  PicturePainter client(picture);
  const WindowHandle window =
      windows.createWindow(topLevelSpec("Pictures", {100, 100, 300, 250}, client));
  windows.show(window, ShowCommand::Show);
  GtkWidget* surface = windows.clientWidgetOf(window);
  ASSERT_TRUE(pumpUntil([&] {
    return gtk_widget_get_mapped(surface) && gdk_window_is_viewable(gtk_widget_get_window(surface));
  }));
  // Viewable only means that the window is mapped; the painting still has to reach the screen
  // before pixels are read.
  pumpFor(300);
  struct Probe {
    const char* where;
    Point at;
    Colour expected;
  };
  // Tiles repeat every 40 x 20, so x = 50 falls on column 10, which is red, and (70, 30) on column
  // 30 of the second row, which is blue. In the box, x = 110 comes from source column 5 and x =
  // 170 from column 35. The two last points lie 5 pixels outside the box.
  const Probe probes[] = {
      {"first tile, left half", {10, 10}, kRed},
      {"first tile, right half", {30, 10}, kBlue},
      {"second tile", {50, 10}, kRed},
      {"second row of tiles", {70, 30}, kBlue},
      {"below the tiles", {10, 60}, kGreen},
      {"stretched, left half", {110, 120}, kRed},
      {"stretched, right half", {170, 120}, kBlue},
      {"beside the box", {95, 120}, kGreen},
      {"below the box", {150, 145}, kGreen},
  };
  for (const auto& probe : probes) {
    // The probes are in client coordinates, but the pixel is read from the screen, so the window
    // must not be covered.
    const Point at = screenPointOf(surface, probe.at);
    EXPECT_EQ(screenPixel(at.x, at.y), probe.expected) << probe.where;
  }
  windows.destroyWindow(window);
}

}  // namespace
}  // namespace platform::gtk::testing
