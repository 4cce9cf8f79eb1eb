/*
 * Checks that the headless shell records open requests and command lines instead of carrying them
 * out, answers registry reads from values set by the test, and finds top-level windows by title.
 * Each test gets a fresh platform, whose shell, windows and trace belong together.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "platform/headless/trace_matchers.h"
#include "tests/platform/headless/scripted_client.h"

namespace platform::headless {
namespace {

class ShellTest : public ::testing::Test {
 protected:
  HeadlessPlatform system;
  // This reference is bound from system, so system must be declared first.
  HeadlessShell& shell = system.shell();
};

TEST_F(ShellTest, OpensAreRecordedAndAnswerTheConfiguredResult) {
  // The result is set for this one target: the other open still answers the default of 42.
  shell.setOpenResult("nongbbs.net", 2);

  EXPECT_EQ(shell.open({}, "open", "http://zelvara.com.cn/", ShowState::Show), 42);
  // The handle need not belong to a window here; it is recorded and traced as #3.
  EXPECT_EQ(shell.open(WindowHandle{3}, "open", "nongbbs.net", ShowState::Normal), 2);

  EXPECT_EQ(shell.opens(), (std::vector<HeadlessShell::Open>{
                               {{}, "open", "http://zelvara.com.cn/", ShowState::Show},
                               {WindowHandle{3}, "open", "nongbbs.net", ShowState::Normal},
                           }));
  EXPECT_TRUE(traceMatches("opens",
                           {
                               "shell open #0 [open] [http://zelvara.com.cn/] show 5 -> 42",
                               "shell open #3 [open] [nongbbs.net] show 1 -> 2",
                           },
                           system.trace()));
}

TEST_F(ShellTest, RegistryKeysIgnoreCaseAndMissingKeysAnswerNone) {
  shell.setClassesRootValue(".htm", "htmlfile");
  shell.setClassesRootValue("htmlfile\\shell\\open\\command", "\"browser\" \"%1\" -new");

  EXPECT_EQ(shell.readClassesRootValue(".HTM"), "htmlfile");
  EXPECT_EQ(shell.readClassesRootValue("HTMLFile\\Shell\\Open\\Command"),
            "\"browser\" \"%1\" -new");
  // The key must match as a whole: .html is not answered from .htm, and the failed read is traced
  // as none.
  EXPECT_EQ(shell.readClassesRootValue(".html"), std::nullopt);
  EXPECT_EQ(system.trace().lines().back(), "registry [.html] -> none");
}

TEST_F(ShellTest, CommandLinesAreRecordedExactlyAndNeverRun) {
  EXPECT_EQ(shell.runCommandLine("\"/no/such/browser\" nongbbs.net", ShowState::Show), 33);
  // Unlike the result of an open, this one is not tied to a target; the run before it got the
  // default of 33.
  shell.setRunResult(2);
  EXPECT_EQ(shell.runCommandLine("x", ShowState::Hide), 2);

  EXPECT_EQ(shell.commandRuns(), (std::vector<HeadlessShell::CommandRun>{
                                     {"\"/no/such/browser\" nongbbs.net", ShowState::Show},
                                     {"x", ShowState::Hide},
                                 }));
  EXPECT_EQ(system.trace().lines().front(), "run [\"/no/such/browser\" nongbbs.net] show 5 -> 33");
}

TEST_F(ShellTest, FindsTheFirstTopLevelWindowWithTheWholeTitleIgnoringAsciiCase) {
  HeadlessWindowSystem& windows = system.windows();
  const auto titled = [&](const char* title, WindowHandle parent = {}) {
    // A null parent makes a top-level window, any other a child, so one helper serves both kinds.
    WindowSpec spec = parent ? childSpec(parent, {}, 1, nullptr) : topLevelSpec(nullptr);
    spec.title = title;
    return windows.createWindow(spec);
  };
  const WindowHandle first = titled("Zelvara Reader");
  titled("Zelvara Reader Help");
  const WindowHandle second = titled("ZELVARA READER");
  titled("Child", first);
  const WindowHandle gbk = titled("\xB0\x41");  // a double-byte character whose trail is 'A'

  struct Case {
    const char* title;
    WindowHandle expected;
  };
  // Titles must match in full, so a mere beginning finds nothing. Case folding has to step over
  // double-byte characters: 0x41 and 0x61 are the letters A and a when alone, but as trail bytes
  // they make two different characters.
  const Case cases[] = {
      {"zelvara reader", first}, {"Zelvara", {}},  {"Child", {}},  // not a top-level window
      {"\xB0\x41", gbk},         {"\xB0\x61", {}},  // another character, not another case
  };
  for (const Case& c : cases) EXPECT_EQ(shell.findTopLevelByTitle(c.title), c.expected) << c.title;

  windows.destroyWindow(first);
  // With the first match gone, the search moves on to the later window whose title differs only in
  // case.
  EXPECT_EQ(shell.findTopLevelByTitle("zelvara reader"), second);
}

}  // namespace
}  // namespace platform::headless
