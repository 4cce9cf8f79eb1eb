/*
 * Runs the same reader road as the headless test, but on a real display through GTK. main opens
 * the platform before any test runs, and GtkRoad takes its parts from it, so the order in main
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/gtk/gtk_platform.h"
#include "tests/platform/gtk/display_driving.h"
#include "tests/reader/road/reader_road.h"

namespace reader {
namespace {

// Filled in main and not at its definition, because opening needs the command line; GtkRoad reads
// it when it is built.
std::unique_ptr<platform::gtk::GtkPlatform> gtkPlatform;

class GtkRoad : public road::RoadDisplay {
 public:
  platform::WindowSystem& windows() override { return system_.windows; }
  platform::WebControlFactory& webControls() override { return system_.webControls; }
  platform::PictureDecoder& pictures() override { return system_.pictures; }
  platform::SoundPlayer& sounds() override { return system_.sounds; }

  // Waits for the shown window to hold the focus, then lets the display settle.
  void whenWaiting(std::function<void()> action) override {
    platform::gtk::testing::runWhenSettled(
        [this] { return system_.windows.activeWindow() && system_.windows.focus(); },
        std::move(action));
  }

  void pressEscape() override { platform::gtk::testing::putEscapeIntoActiveWindow(); }

  std::string_view kind() const override { return platform::gtk::testing::displayKind(); }

 private:
  platform::Platform system_ = gtkPlatform->platform();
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
  // GoogleTest has already taken its own flags out of argv, so GTK sees only what is left.
  reader::gtkPlatform = platform::gtk::openGtkPlatform(argc, argv);
  return RUN_ALL_TESTS();
}
