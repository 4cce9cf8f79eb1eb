/*
 * Runs a small test program on the headless platform and reads from its trace which icon the
 * window was given. A window icon that the platform can read is set as a picture, and anything
 * else falls back to the program's icon pair. The same choice is checked at window load and again
 * when the icon property is written later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_program.h"

namespace runtime::testing {
namespace {

using Lines = std::vector<std::string>;

// The start of a PNG file: all the headless platform reads of one.
Bytes pngHeader(std::uint32_t width, std::uint32_t height) {
  // The signature, the chunk length and the chunk type make 16 bytes; the two sides bring the
  // header to 24.
  Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores numbers high byte first, so 48 becomes 0, 0, 0, 48.
  for (const std::uint32_t side : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back((side >> shift) & 0xFF);
  }
  return bytes;
}

Lines linesStartingWith(TestProgram& program, const std::vector<std::string>& prefixes) {
  Lines found;
  for (const auto& line : program.trace().lines()) {
    for (const auto& prefix : prefixes) {
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
  }
  return found;
}

// The word carries an address, so the argument must outlive the call that uses it.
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
    // The prefix matches both set-icons and set-icon-picture, so an extra icon call of either sort
    // fails the case.
    EXPECT_EQ(linesStartingWith(program, {"set-icon"}), c.expected) << c.name;
  }
}

TEST(WindowIcon, WrittenAtRunTimeItReplacesTheShownIcon) {
  TestProgram program;
  program.runtime().initRuntime();
  program.runtime().loadWindow(kWindowId);
  // Drops the icon line that loading the window has already traced.
  program.trace().clear();
  const Bytes own = pngHeader(64, 32);
  const DataArgument ownData{own.data(), own.size()};
  const DataArgument none{};
  program.runtime().writeUnitProperty(kWindowId, kWindowRecordId, 20, -1, dataWord(ownData));
  program.runtime().writeUnitProperty(kWindowId, kWindowRecordId, 20, -1, dataWord(none));
  EXPECT_EQ(program.trace().lines(),
            (Lines{"set-icon-picture #1 picture 64x32", "set-icons #1 32 16"}));
}

}  // namespace
}  // namespace runtime::testing
