/*
 * Shows a window for several combinations of hints and reads back with xprop what the window
 * manager made of them. It needs an X11 display, xprop on the search path and a window manager
 * that keeps the _NET_WM properties.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gtk/gtk_window_system.h"
#include "tests/platform/gtk/display_test_support.h"

// Last: the X11 headers define names such as None.
#include <gdk/gdkx.h>

namespace platform::gtk::testing {
namespace {

// One property of a window as xprop prints it.
std::string windowProperty(GtkWindow* window, const char* property) {
  // The widget has a GdkWindow, and so an X id, only once it is realized; the test therefore shows
  // the window first.
  const std::string xid =
      std::to_string(gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(window))));
  const char* argv[] = {"xprop", "-id", xid.c_str(), property, nullptr};
  gchar* out = nullptr;
  gint status = -1;
  // Blocks until xprop ends. When it can't be started the text stays empty, which the polling
  // below takes as not there yet.
  if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                    nullptr, &out, nullptr, &status, nullptr)) {
    return {};
  }
  std::string text = out ? out : "";
  g_free(out);
  return text;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(GtkWindowManagerHints, TopmostTaskBarAndMovableAsTheWindowManagerShowsThem) {
  struct Case {
    const char* name;
    bool topmost;
    TopLevelHints hints;
  };
  const Case cases[] = {
      {"the defaults", false, {}},
      {"always on top", true, {}},
      {"no task-bar button", false, {true, false}},
      {"not movable", false, {false, true}},
      {"all three", true, {false, false}},
  };
  for (const auto& c : cases) {
    GtkWindowSystem windows;
    RecordingClient client;
    WindowSpec spec = topLevelSpec("Hints", {100, 100, 300, 200}, client);
    // Topmost is part of the extended style at creation, while the other two hints are set on the
    // finished window before it is shown.
    if (c.topmost) spec.styles.exStyle |= exstyle::kTopmost;
    const WindowHandle window = windows.createWindow(spec);
    windows.setTopLevelHints(window, c.hints);
    windows.show(window, ShowCommand::Show);
    GtkWindow* gtkWindow = windows.gtkWindowOf(window);
    // The window manager writes the allowed actions once it manages the window.
    ASSERT_TRUE(pumpUntil([&] {
      return has(windowProperty(gtkWindow, "_NET_WM_ALLOWED_ACTIONS"), "_NET_WM_ACTION_CLOSE");
    })) << c.name;
    // The wait above watches the allowed actions alone; this gives the state property time to
    // settle too.
    pumpFor(100);
    const std::string state = windowProperty(gtkWindow, "_NET_WM_STATE");
    const std::string actions = windowProperty(gtkWindow, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_EQ(has(state, "_NET_WM_STATE_ABOVE"), c.topmost) << c.name << ": " << state;
    // The property says the opposite of the hint: taskBarButton false expects SKIP_TASKBAR to be
    // present.
    EXPECT_EQ(has(state, "_NET_WM_STATE_SKIP_TASKBAR"), !c.hints.taskBarButton)
        << c.name << ": " << state;
    EXPECT_EQ(has(actions, "_NET_WM_ACTION_MOVE"), c.hints.movable) << c.name << ": " << actions;
    windows.destroyWindow(window);
  }
}

}  // namespace
}  // namespace platform::gtk::testing
