/*
 * Checks how a window's icon, background picture and music show on the headless platform, both
 * when set before loading and when written as properties to a live window. Icons and music are
 * read from the trace, painting from the list of paint operations once pending messages are
 * delivered. The run-time tests clear the trace or the paint list before writing, so that just the
 * effect of the writes is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/window/picture_layout.h"
#include "tests/runtime/core/test_program.h"

namespace runtime::testing {
namespace {

using Lines = std::vector<std::string>;
using platform::Rect;
using platform::headless::PaintOp;

// The start of a PNG file: all the headless platform reads of one.
Bytes pngHeader(std::uint32_t width, std::uint32_t height) {
  // The eight signature bytes are followed by the IHDR chunk: its length 13, its name, then width
  // and height with the highest byte first, so 700 is written as 0, 0, 2, 188.
  Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (const std::uint32_t side : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back((side >> shift) & 0xFF);
  }
  return bytes;
}

// Lines stay in trace order; a line that begins with two of the prefixes would be listed twice.
Lines linesStartingWith(TestProgram& program, const std::vector<std::string>& prefixes) {
  Lines found;
  for (const auto& line : program.trace().lines()) {
    for (const auto& prefix : prefixes) {
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
  }
  return found;
}

// The word holds just the address, so the argument and the bytes it points to must stay alive
// during the property write.
PropertyWord dataWord(const DataArgument& data) {
  return PropertyWord::address(&data);
}

TEST(WindowIcon, TheWindowsOwnIconWhenTheSystemReadsItOtherwiseTheProgramsIcon) {
  struct Case {
    const char* name;
    Bytes icon;
    Lines expected;
  };
  const Case cases[] = {
      {"none", {}, {"set-icons #1 32 16"}},
      {"its own", pngHeader(48, 48), {"set-icon-picture #1 picture 48x48"}},
      {"unreadable", Bytes{'G', 'I', 'F', '8', '9', 'a'}, {"set-icons #1 32 16"}},
  };
  for (const auto& c : cases) {
    TestWindow window;
    window.settings.icon = c.icon;
    TestProgram program(window);
    program.runtime().initRuntime();
    program.runtime().loadWindow(kWindowId);
    // This prefix matches both set-icons and set-icon-picture, so an extra icon line of either
    // sort fails the case.
    EXPECT_EQ(linesStartingWith(program, {"set-icon"}), c.expected) << c.name;
  }
}

TEST(WindowIcon, WrittenAtRunTimeItReplacesTheShownIcon) {
  TestProgram program;
  program.runtime().initRuntime();
  program.runtime().loadWindow(kWindowId);
  program.trace().clear();
  const Bytes own = pngHeader(64, 32);
  const DataArgument ownData{own.data(), own.size()};
  // An empty argument stands for no icon, and writing it brings the program's icon back.
  const DataArgument none{};
  program.runtime().writeUnitProperty(kWindowId, kWindowRecordId, 20, -1, dataWord(ownData));
  program.runtime().writeUnitProperty(kWindowId, kWindowRecordId, 20, -1, dataWord(none));
  EXPECT_EQ(program.trace().lines(),
            (Lines{"set-icon-picture #1 picture 64x32", "set-icons #1 32 16"}));
}

// What the window's own paints drew, as "fill RECT" and "picture WxH RECT" or "tiles ...".
Lines windowPaints(TestProgram& program) {
  Lines drawn;
  for (const auto& op : program.system.windows().paintOps()) {
    if (op.window != program.mainWindow()) continue;
    const std::string rect = std::to_string(op.rect.x) + "," + std::to_string(op.rect.y) + " " +
                             std::to_string(op.rect.width) + "x" + std::to_string(op.rect.height);
    switch (op.kind) {
      case PaintOp::Kind::Fill:
        drawn.push_back("fill " + rect);
        break;
      case PaintOp::Kind::Picture:
        drawn.push_back(op.text + " at " + rect);
        break;
      case PaintOp::Kind::PictureTiles:
        drawn.push_back(op.text + " tiled over " + rect);
        break;
      case PaintOp::Kind::Text:
        drawn.push_back("text " + op.text);
        break;
    }
  }
  return drawn;
}

// Layout 0 is top left, 1 tiled, 2 centred and 3 stretched. Centring 100x50 gives x (672-100)/2 =
// 286 and y (451-50)/2 = 200, rounded down, which leaves 201 rows below. A centred picture too
// large for the area shrinks in proportion: 1344x451 is halved to 672x225 and sits at y
// (451-225)/2 = 113. Layout 0 does not shrink. The picture is drawn first, and the colour then
// fills just the strips around it.
TEST(WindowBackgroundPicture, EachLayoutPlacesThePictureAndTheColourFillsTheRest) {
  struct Case {
    const char* name;
    Bytes picture;
    std::int32_t layout;
    Lines expected;  // on the 672 x 451 client area
  };
  const Case cases[] = {
      {"no picture", {}, 1, {"fill 0,0 672x451"}},
      {"unreadable", Bytes{'B', 'M', 0, 0}, 1, {"fill 0,0 672x451"}},
      {"top left",
       pngHeader(100, 50),
       0,
       {"picture 100x50 at 0,0 100x50", "fill 0,50 672x401", "fill 100,0 572x50"}},
      {"top left, larger than the area",
       pngHeader(700, 500),
       0,
       {"picture 700x500 at 0,0 700x500"}},
      {"tiled", pngHeader(100, 50), 1, {"picture 100x50 tiled over 0,0 672x451"}},
      {"centred",
       pngHeader(100, 50),
       2,
       {"picture 100x50 at 286,200 100x50", "fill 0,0 672x200", "fill 0,250 672x201",
        "fill 0,200 286x50", "fill 386,200 286x50"}},
      {"centred, too wide: shrunk to the width",
       pngHeader(1344, 451),
       2,
       {"picture 1344x451 at 0,113 672x225", "fill 0,0 672x113", "fill 0,338 672x113"}},
      {"centred, too tall: shrunk to the height",
       pngHeader(200, 902),
       2,
       {"picture 200x902 at 286,0 100x451", "fill 0,0 286x451", "fill 386,0 286x451"}},
      {"stretched", pngHeader(100, 50), 3, {"picture 100x50 at 0,0 672x451"}},
      {"a layout the kind does not know", pngHeader(100, 50), 4, {"fill 0,0 672x451"}},
  };
  for (const auto& c : cases) {
    TestWindow window;
    window.settings.backgroundPicture = c.picture;
    window.settings.pictureLayout = c.layout;
    TestProgram program(window);
    program.runtime().initRuntime();
    program.runtime().loadWindow(kWindowId);
    // The window's paint is a pending message and has to be delivered before its operations can be
    // read.
    program.system.windows().deliverPendingMessages();
    EXPECT_EQ(windowPaints(program), c.expected) << c.name;
  }
}

TEST(WindowBackgroundPicture, OnlyThePaintedAreaIsLeftToTheColour) {
  const PicturePlacement topLeft{false, {0, 0, 100, 50}};
  const platform::Size client{672, 451};
  // The painted area spans x 50 to 150 and y 25 to 125. The picture ends at x 100 and y 50, so
  // what is left is a full-width strip below it, 100x75, and a piece to its right, 50x25.
  EXPECT_EQ(areaLeftUncovered({50, 25, 100, 100}, topLeft, client),
            (std::vector<Rect>{{50, 50, 100, 75}, {100, 25, 50, 25}}));
  EXPECT_EQ(areaLeftUncovered({10, 10, 20, 20}, topLeft, client), std::vector<Rect>{});
  EXPECT_EQ(areaLeftUncovered({200, 100, 20, 20}, topLeft, client),
            (std::vector<Rect>{{200, 100, 20, 20}}));
}

TEST(WindowBackgroundPicture, WrittenAtRunTimeThePictureAndItsLayoutRepaint) {
  TestProgram program;
  program.runtime().initRuntime();
  program.runtime().loadWindow(kWindowId);
  program.system.windows().deliverPendingMessages();
  program.system.windows().clearPaintOps();
  const Bytes picture = pngHeader(100, 50);
  const DataArgument pictureData{picture.data(), picture.size()};
  // Property 11 is the picture and 12 its layout. The picture is tiled at first because the layout
  // is still at its default of 1.
  program.runtime().writeUnitProperty(kWindowId, kWindowRecordId, 11, -1, dataWord(pictureData));
  program.system.windows().deliverPendingMessages();
  EXPECT_EQ(windowPaints(program), (Lines{"picture 100x50 tiled over 0,0 672x451"}));
  program.system.windows().clearPaintOps();
  program.runtime().writeUnitProperty(kWindowId, kWindowRecordId, 12, -1, PropertyWord::number(3));
  program.system.windows().deliverPendingMessages();
  EXPECT_EQ(windowPaints(program), (Lines{"picture 100x50 at 0,0 672x451"}));
}

// Mode 0 repeats the music, 1 plays it once and 2 does not start it. Destroying the window sends a
// stop in the cases where loading had started the music, and nothing otherwise.
TEST(WindowBackgroundMusic, PlaysByItsModeWhileTheWindowExists) {
  struct Case {
    const char* name;
    Bytes music;
    std::int32_t mode;
    Lines whileLoaded;
    Lines afterClose;
  };
  const Bytes sound{'R', 'I', 'F', 'F', 1, 2, 3};
  const Case cases[] = {
      {"repeated", sound, 0, {"sound play 7 bytes repeat"}, {"sound stop"}},
      {"once", sound, 1, {"sound play 7 bytes once"}, {"sound stop"}},
      {"not started by the window", sound, 2, {}, {}},
      {"no music", {}, 0, {}, {}},
  };
  for (const auto& c : cases) {
    TestWindow window;
    window.settings.backgroundMusic = c.music;
    window.settings.musicPlayMode = c.mode;
    TestProgram program(window);
    program.runtime().initRuntime();
    program.runtime().loadWindow(kWindowId);
    EXPECT_EQ(linesStartingWith(program, {"sound "}), c.whileLoaded) << c.name;
    program.trace().clear();
    program.system.windows().destroyWindow(program.mainWindow());
    EXPECT_EQ(linesStartingWith(program, {"sound "}), c.afterClose) << c.name;
  }
}

// Property 13 is the music and 14 its mode. The first write has nothing to stop and plays by the
// default mode, repeat. Mode 1 stops that and plays once; mode 2 stops without playing again, so
// three writes give four lines.
TEST(WindowBackgroundMusic, WrittenAtRunTimeItStartsAgainByTheMode) {
  TestProgram program;
  program.runtime().initRuntime();
  program.runtime().loadWindow(kWindowId);
  program.trace().clear();
  const Bytes sound{'O', 'g', 'g', 'S'};
  const DataArgument soundData{sound.data(), sound.size()};
  auto& runtime = program.runtime();
  runtime.writeUnitProperty(kWindowId, kWindowRecordId, 13, -1, dataWord(soundData));
  runtime.writeUnitProperty(kWindowId, kWindowRecordId, 14, -1, PropertyWord::number(1));
  runtime.writeUnitProperty(kWindowId, kWindowRecordId, 14, -1, PropertyWord::number(2));
  EXPECT_EQ(program.trace().lines(), (Lines{"sound play 4 bytes repeat", "sound stop",
                                            "sound play 4 bytes once", "sound stop"}));
}

}  // namespace
}  // namespace runtime::testing
