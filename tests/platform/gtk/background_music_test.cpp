#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/gtk/background_music.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

constexpr int kRate = 8000;
constexpr int kSamples = 800;  // a tenth of a second

// A WAV file of a tenth of a second of 16-bit mono tone.
std::vector<std::uint8_t> shortSound() {
  const std::uint32_t dataSize = kSamples * 2;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + dataSize);
  auto text = [&](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  text("RIFF");
  u32(36 + dataSize);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  text("data");
  u32(dataSize);
  for (int i = 0; i < kSamples; ++i) u16(static_cast<std::uint16_t>((i % 20 < 10) ? 8000 : -8000));
  return bytes;
}

// What reached the output: buffers, and how many times playing began from the start.
struct Heard {
  std::atomic<int> buffers{0};
  std::atomic<int> starts{0};
};

// An output that plays in real time into nothing and counts what it is given.
BackgroundMusic::SinkFactory countingSink(Heard& heard) {
  return [&heard] {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(sink, "sync", TRUE, "signal-handoffs", TRUE, nullptr);
    g_signal_connect(sink, "handoff",
                     G_CALLBACK(+[](GstElement*, GstBuffer* buffer, GstPad*, gpointer data) {
                       auto* heard = static_cast<Heard*>(data);
                       ++heard->buffers;
                       if (GST_BUFFER_PTS(buffer) == 0) ++heard->starts;
                     }),
                     &heard);
    return sink;
  };
}

TEST(GtkBackgroundMusic, RepeatedMusicStartsAgainEachTimeItEnds) {
  Heard heard;
  BackgroundMusic music(countingSink(heard));
  const auto sound = music.play(shortSound(), true);
  ASSERT_TRUE(sound);
  EXPECT_TRUE(pumpUntil([&] { return heard.starts >= 3; })) << heard.starts;
}

TEST(GtkBackgroundMusic, MusicPlayedOncePlaysToItsEndAndStops) {
  Heard heard;
  BackgroundMusic music(countingSink(heard));
  const auto sound = music.play(shortSound(), false);
  ASSERT_TRUE(sound);
  ASSERT_TRUE(pumpUntil([&] { return heard.buffers > 0; }));
  // Three times the sound's length: a repeat would have begun twice by then.
  pumpFor(300);
  EXPECT_EQ(heard.starts, 1);
}

TEST(GtkBackgroundMusic, DestroyingTheSoundStopsItAtOnce) {
  Heard heard;
  BackgroundMusic music(countingSink(heard));
  auto sound = music.play(shortSound(), true);
  ASSERT_TRUE(pumpUntil([&] { return heard.buffers > 0; }));
  sound.reset();
  const int heardBefore = heard.buffers;
  pumpFor(300);
  EXPECT_EQ(heard.buffers, heardBefore);
}

TEST(GtkBackgroundMusic, BytesThatAreNoSoundStaySilent) {
  Heard heard;
  BackgroundMusic music(countingSink(heard));
  const std::vector<std::uint8_t> noise{'n', 'o', ' ', 's', 'o', 'u', 'n', 'd', 0, 1, 2, 3};
  const auto sound = music.play(noise, true);
  pumpFor(300);
  EXPECT_EQ(heard.buffers, 0);
  EXPECT_FALSE(music.play({}, true));
}

}  // namespace
}  // namespace platform::gtk::testing
