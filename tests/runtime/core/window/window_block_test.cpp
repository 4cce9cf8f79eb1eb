/*
 * Checks that window settings survive the trip to and from their stored block, in the current
 * version and in older ones. WindowCodec hands the load and write functions and two sample blocks
 * to the shared law suites; the tests after it fix the block's size, its version gates and its
 * handling of negative lengths. changedSettings serves both the sample block and the gate test, so
 * a new stored field has to be added there, in both sample blocks and in the offsets of
 * blockOfVersion.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/core/window/window_block.h"
#include "tests/support/block_laws.h"
#include "tests/support/block_text_law.h"
#include "tests/support/block_version_law.h"
#include "tests/support/stored_dwords.h"

namespace runtime {
namespace {

using testing::dwords;

// Every setting away from its default, so that a field read from the wrong place shows.
WindowSettings changedSettings() {
  WindowSettings s;
  s.title = "title";
  s.frameStyle = 4;
  s.backgroundColour = 0x00112233;
  s.backgroundPicture = {1, 2, 3};
  s.pictureLayout = 3;
  s.backgroundMusic = {4};
  s.musicPlayMode = 2;
  s.controlBox = false;
  s.maximiseBox = true;
  s.minimiseBox = true;
  s.position = 3;
  s.movable = false;
  s.icon = {5, 6};
  s.enterMovesFocus = true;
  s.escCloses = false;
  s.f1OpensHelp = true;
  s.helpFile = "help";
  s.helpTopic = -7;
  s.taskBarButton = false;
  s.dragByClientArea = true;
  s.shape = 9;
  s.alwaysOnTop = true;
  s.titleBarStaysActive = true;
  s.windowClassName = "class";
  return s;
}

struct WindowCodec {
  using Settings = WindowSettings;
  static constexpr std::uint32_t kVersion = kWindowBlockVersion;
  static Settings defaults() { return {}; }
  static Settings changed() { return changedSettings(); }
  static Bytes defaultBlock() {
    // Nineteen numbers, the version among them, are followed by six zero lengths for the empty
    // texts and byte blocks: 25 values of 4 bytes, 100 bytes in all.
    return dwords(
        {6, 2, 1, 0xFF000000, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  }
  static Bytes changedBlock() {
    ByteWriter out;
    // The stored order is not the order in which changedSettings fills the fields: position comes
    // before the colour, for one. 0xFFFFFFF9 is helpTopic -7 as an unsigned value.
    out.writeBytes(
        dwords({6, 4, 3, 0x00112233, 1, 1, 0, 3, 0, 2, 1, 0, 1, 0xFFFFFFF9, 0, 1, 9, 1, 1}));
    out.writeLengthPrefixedText("class");
    out.writeByteBlock(Bytes{1, 2, 3});
    out.writeByteBlock(Bytes{5, 6});
    out.writeByteBlock(Bytes{4});
    out.writeLengthPrefixedText("title");
    out.writeLengthPrefixedText("help");
    return out.take();
  }
  static bool load(ByteSpan block, Settings& settings) { return loadWindowBlock(block, settings); }
  static Bytes write(const Settings& settings) { return writeWindowBlock(settings); }
  static void setText(Settings& settings, std::string text) {
    settings.windowClassName = std::move(text);
  }
};

}  // namespace

namespace testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Window, BlockLaws, WindowCodec);
INSTANTIATE_TYPED_TEST_SUITE_P(Window, VersionedBlockLaws, WindowCodec);
INSTANTIATE_TYPED_TEST_SUITE_P(Window, TextBlockLaws, WindowCodec);
}  // namespace testing

namespace {

// The texts add 3 and 2 bytes to the 100, so no terminator is stored.
TEST(WindowBlock, WrittenSizeIs100PlusTitleAndClassName) {
  WindowSettings settings;
  settings.title = "abc";
  settings.windowClassName = "de";
  EXPECT_EQ(writeWindowBlock(settings).size(), 105u);
  EXPECT_EQ(writeWindowBlock(WindowSettings{}).size(), 100u);
}

// An older block lacks the fields of the later versions; the fields after them follow directly.
Bytes blockOfVersion(std::uint32_t version) {
  WindowSettings settings = changedSettings();
  // An empty class name takes just its 4 length bytes, 76 to 80, so the picture starts at the
  // fixed offset 80.
  settings.windowClassName.clear();
  const Bytes full = writeWindowBlock(settings);
  struct Gate {
    std::uint32_t from;
    std::size_t begin, end;
  };
  // Byte ranges of the full block by the version that introduced them: task-bar button, drag and
  // shape, always on top, title bar, class name. Version 3 thus keeps 56 to 68 and drops 68 to 80,
  // so its picture length comes at offset 68 rather than 80.
  const Gate gates[] = {{2, 56, 60}, {3, 60, 68}, {4, 68, 72}, {5, 72, 76}, {6, 76, 80}};
  Bytes block = dwords({version});
  block.insert(block.end(), full.begin() + 4, full.begin() + 56);
  for (const Gate& gate : gates) {
    if (version >= gate.from)
      block.insert(block.end(), full.begin() + gate.begin, full.begin() + gate.end);
  }
  block.insert(block.end(), full.begin() + 80, full.end());
  return block;
}

TEST(WindowBlock, VersionGates) {
  struct Case {
    std::uint32_t version;
    bool taskBarStored, dragAndShapeStored, onTopStored, titleBarStored;
  };
  const Case cases[] = {
      {0, false, false, false, false}, {1, false, false, false, false},
      {2, true, false, false, false},  {3, true, true, false, false},
      {4, true, true, true, false},    {5, true, true, true, true},
      {6, true, true, true, true},
  };
  const WindowSettings changed = changedSettings();
  const WindowSettings defaults;
  for (const Case& c : cases) {
    // A fresh object per version holds the defaults, which a field missing from the block must
    // keep.
    WindowSettings settings;
    ASSERT_TRUE(loadWindowBlock(blockOfVersion(c.version), settings)) << c.version;
    const auto pick = [](bool stored, auto a, auto b) { return stored ? a : b; };
    EXPECT_EQ(settings.taskBarButton,
              pick(c.taskBarStored, changed.taskBarButton, defaults.taskBarButton))
        << c.version;
    EXPECT_EQ(settings.dragByClientArea,
              pick(c.dragAndShapeStored, changed.dragByClientArea, defaults.dragByClientArea))
        << c.version;
    EXPECT_EQ(settings.shape, pick(c.dragAndShapeStored, changed.shape, defaults.shape))
        << c.version;
    EXPECT_EQ(settings.alwaysOnTop, pick(c.onTopStored, changed.alwaysOnTop, defaults.alwaysOnTop))
        << c.version;
    EXPECT_EQ(settings.titleBarStaysActive,
              pick(c.titleBarStored, changed.titleBarStaysActive, defaults.titleBarStaysActive))
        << c.version;
    EXPECT_EQ(settings.windowClassName, "") << c.version;
    EXPECT_EQ(settings.helpTopic, changed.helpTopic) << c.version;
    // These fields lie behind the gated ones, so they come back right only when the loader skips
    // exactly what the version lacks. If it looked for a class name in a version 5 block, it would
    // take the picture's length for the name's.
    EXPECT_EQ(settings.backgroundPicture, changed.backgroundPicture) << c.version;
    EXPECT_EQ(settings.icon, changed.icon) << c.version;
    EXPECT_EQ(settings.backgroundMusic, changed.backgroundMusic) << c.version;
    EXPECT_EQ(settings.title, changed.title) << c.version;
    EXPECT_EQ(settings.helpFile, changed.helpFile) << c.version;
  }
}

TEST(WindowBlock, NegativeLengthsAreEmpty) {
  Bytes block = writeWindowBlock(WindowSettings{});
  // Offset 76 holds the class name's length; 0xFFFFFFF0 is -16 when signed and has to be read as
  // an empty text.
  std::copy_n(dwords({0xFFFFFFF0}).begin(), 4, block.begin() + 76);
  WindowSettings settings;
  ASSERT_TRUE(loadWindowBlock(block, settings));
  EXPECT_EQ(settings, WindowSettings{});
}

}  // namespace
}  // namespace runtime
