/*
 * Checks top-level windows on a real display: the client area and position that an outer rectangle
 * leads to, and the messages that show sends before it returns. The window manager answers later,
 * so the tests pump the main loop before they look at its side.
 */
#include <gtest/gtest.h>

#include "platform/gtk/gtk_window_system.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

TEST(GtkTopLevelWindow, ClassicOuterSizeLeavesTheDialogClientAreaWhereAsked) {
  GtkWindowSystem windows;
  RecordingClient client;
  const Rect outer{173, 146, 678, 476};
  const WindowHandle window = windows.createWindow(topLevelSpec("Zelvara", outer, client));
  ASSERT_TRUE(window);
  // The frame takes 678 - 672 = 6 from the width and 476 - 451 = 25 from the height, already
  // before the window is shown.
  EXPECT_EQ(windows.clientSizeOf(window), (Size{672, 451}));

  windows.show(window, ShowCommand::Show);
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(windows.gtkWindowOf(window)));
  ASSERT_TRUE(gdkWindow);
  // Until the window manager has put its frame around the window, the extents are no wider than
  // the window itself.
  ASSERT_TRUE(pumpUntil([&] {
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdkWindow, &frame);
    return gdk_window_is_viewable(gdkWindow) && frame.width > gdk_window_get_width(gdkWindow);
  }));
  pumpFor(200);
  EXPECT_EQ(gdk_window_get_width(gdkWindow), 672);
  EXPECT_EQ(gdk_window_get_height(gdkWindow), 451);
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdkWindow, &frame);
  EXPECT_EQ(frame.x, outer.x);
  EXPECT_EQ(frame.y, outer.y);
  EXPECT_FALSE(gtk_window_get_resizable(windows.gtkWindowOf(window)));
  windows.destroyWindow(window);
}

TEST(GtkTopLevelWindow, ShowActivatesAndFocusesInsideTheCall) {
  GtkWindowSystem windows;
  RecordingClient client;
  const WindowHandle window =
      windows.createWindow(topLevelSpec("Zelvara", {10, 10, 300, 200}, client));

  windows.show(window, ShowCommand::Show);

  // Nothing has pumped the loop since show, so both messages came from inside the call.
  EXPECT_EQ(client.trace, (std::vector<std::string>{"activate", "focus"}));
  EXPECT_EQ(windows.activeWindow(), window);
  EXPECT_EQ(windows.focus(), window);
  // The window manager's own answer comes later and changes nothing.
  ASSERT_TRUE(pumpUntil([&] { return gtk_window_is_active(windows.gtkWindowOf(window)); }));
  pumpFor(100);
  EXPECT_EQ(client.trace, (std::vector<std::string>{"activate", "focus"}));
  windows.destroyWindow(window);
}

}  // namespace
}  // namespace platform::gtk::testing
