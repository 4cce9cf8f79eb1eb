/*
 * Checks how the headless platform reports a fatal error: the error box goes to the trace and to
 * standard error, and exitProcess writes its code and ends the process.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_window_system.h"

namespace platform::headless {
namespace {

TEST(FatalReportTest, TheErrorBoxIsTracedAndWrittenToStandardError) {
  Trace trace;
  HeadlessWindowSystem windows{trace};

  ::testing::internal::CaptureStderr();
  windows.showErrorBox("caption", "line 1\nline 2");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "error box [caption] line 1\nline 2\n");
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"error-box [caption] [line 1\nline 2]"});
}

TEST(FatalReportDeathTest, ExitProcessEndsAtOnceWithTheCode) {
  Trace trace;
  HeadlessWindowSystem windows{trace};

  // The statement runs in a child process, so the test itself survives the exit.
  EXPECT_EXIT(windows.exitProcess(3), ::testing::ExitedWithCode(3), "exit 3\n");
  // The system keeps the low 8 bits of an exit status, so -1 arrives as 255 while the message
  // still says -1.
  EXPECT_EXIT(windows.exitProcess(-1), ::testing::ExitedWithCode(255), "exit -1\n");
  EXPECT_EXIT(
      {
        windows.showErrorBox("E", "T");
        windows.exitProcess(-1);
      },
      ::testing::ExitedWithCode(255), "error box \\[E\\] T\nexit -1");
}

}  // namespace
}  // namespace platform::headless
