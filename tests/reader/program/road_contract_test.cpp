/*
 * Runs the shared reader road, from start to exit, on the headless platform. HeadlessRoad hands
 * the platform's parts to runReaderRoad, which returns an empty text when every stretch matched
 * and otherwise the differences the test prints.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "tests/reader/road/reader_road.h"

namespace reader {
namespace {

class HeadlessRoad : public road::RoadDisplay {
 public:
  platform::WindowSystem& windows() override { return system_.windows(); }
  platform::WebControlFactory& webControls() override { return system_.webControls(); }
  platform::PictureDecoder& pictures() override { return system_.pictures(); }
  platform::SoundPlayer& sounds() override { return sounds_; }
  void whenWaiting(std::function<void()> action) override {
    system_.windows().whenBlocked(std::move(action));
  }
  void pressEscape() override { system_.input().keyStroke(platform::vk::kEscape, {}); }
  std::string_view kind() const override { return "headless"; }

 private:
  platform::headless::HeadlessPlatform system_;
  // Declared after system_, because it is built with that platform's trace.
  platform::headless::HeadlessSoundPlayer sounds_{system_.trace()};
};

TEST(ReaderRoadContract, FromStartToExitOnTheHeadlessPlatform) {
  HeadlessRoad display;
  const std::string difference = road::runReaderRoad(display);
  EXPECT_TRUE(difference.empty()) << display.kind() << ": " << difference;
}

}  // namespace
}  // namespace reader
