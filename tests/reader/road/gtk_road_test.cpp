#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "platform/gtk/background_music.h"
#include "platform/gtk/font_setup.h"
#include "platform/gtk/gtk_web_control.h"
#include "platform/gtk/gtk_window_system.h"
#include "platform/gtk/pixbuf_picture.h"
#include "tests/reader/road/reader_road.h"

namespace reader {
namespace {

// The window manager's activation and the map come back within this after the show.
constexpr guint kSettleMilliseconds = 600;
constexpr guint kPollMilliseconds = 50;

class GtkRoad : public road::RoadDisplay {
 public:
  platform::WindowSystem& windows() override { return windows_; }
  platform::WebControlFactory& webControls() override { return webControls_; }
  platform::PictureDecoder& pictures() override { return pictures_; }
  platform::SoundPlayer& sounds() override { return sounds_; }

  // Waits for the shown window to hold the focus, then lets the display settle.
  void whenWaiting(std::function<void()> action) override {
    action_ = std::move(action);
    g_timeout_add(kPollMilliseconds, &GtkRoad::pollShown, this);
  }

  // The same key event the display sends, put into GTK's queue for the window.
  void pressEscape(platform::WindowHandle topLevel) override {
    GdkDisplay* display = gdk_display_get_default();
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), GDK_KEY_Escape, &keys,
                                      &count);
    const guint16 keycode = count > 0 ? static_cast<guint16>(keys[0].keycode) : 9;
    g_free(keys);
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(windows_.gtkWindowOf(topLevel)));
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
      GdkEvent* event = gdk_event_new(type);
      event->key.window = GDK_WINDOW(g_object_ref(window));
      event->key.send_event = TRUE;
      event->key.time = ++eventTime_;
      event->key.keyval = GDK_KEY_Escape;
      event->key.hardware_keycode = keycode;
      gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
      gdk_display_put_event(display, event);
      gdk_event_free(event);
    }
  }

  std::string_view kind() const override {
    const std::string type = G_OBJECT_TYPE_NAME(gdk_display_get_default());
    return type.find("Wayland") != std::string::npos ? "wayland" : "x11";
  }

 private:
  static gboolean pollShown(gpointer self) {
    auto& road = *static_cast<GtkRoad*>(self);
    if (!road.windows_.activeWindow() || !road.windows_.focus()) return G_SOURCE_CONTINUE;
    g_timeout_add(kSettleMilliseconds, &GtkRoad::act, self);
    return G_SOURCE_REMOVE;
  }

  static gboolean act(gpointer self) {
    auto& road = *static_cast<GtkRoad*>(self);
    const std::function<void()> action = std::move(road.action_);
    if (action) action();
    return G_SOURCE_REMOVE;
  }

  platform::gtk::GtkWindowSystem windows_;
  platform::gtk::GtkWebControlFactory webControls_{windows_};
  platform::gtk::PixbufPictureDecoder pictures_;
  platform::gtk::BackgroundMusic sounds_;
  std::function<void()> action_;
  guint32 eventTime_ = 0;
};

TEST(ReaderRoadContract, FromStartToExitOnTheRealDisplay) {
  GtkRoad display;
  const std::string difference = road::runReaderRoad(display);
  EXPECT_TRUE(difference.empty()) << display.kind() << ": " << difference;
}

}  // namespace
}  // namespace reader

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  platform::gtk::loadFontRules();
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "no display: run through tests/support/with-display.sh\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
