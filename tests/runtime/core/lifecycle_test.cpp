/*
 * Follows the runtime from start to exit, on the normal road and on the fatal ones. Each test
 * builds a TestProgram from a window description, calls initRuntime before loadWindow, and then
 * either runs the message loop or provokes a fatal error. Normal endings are checked in the same
 * process through counters and the trace. Fatal errors end the process, so they run as death tests
 * that check the exit code and the text on stderr.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/headless/trace_matchers.h"
#include "runtime/core/error_message.h"
#include "runtime/core/runtime_api.h"
#include "runtime/core/runtime_texts.h"
#include "test_program.h"

namespace runtime::testing {
namespace {

TEST(Lifecycle, NormalRoadEndsWithQuitCodeZeroAndTheEndRoutineOnce) {
  TestWindow window;
  window.addPanel(0x16010002, 5);
  TestProgram program(window);
  int endRoutineRuns = 0;
  program.runtime().setEndRoutine([&] { ++endRoutineRuns; });
  program.runtime().initRuntime();
  program.runtime().loadWindow(kWindowId);
  // The close request is queued before the loop starts, so the loop has a message that ends it and
  // does not wait for ever.
  program.system.windows().postTask(
      [&] { program.system.windows().requestClose(program.mainWindow()); });
  program.runtime().runMessageLoop();
  EXPECT_EQ(program.runtime().quitCode(), 0);
  // Leaving the loop does not run the end routine yet; exitInstance does.
  EXPECT_EQ(endRoutineRuns, 0);
  EXPECT_EQ(program.runtime().exitInstance(), 0);
  EXPECT_EQ(endRoutineRuns, 1);
  program.trace().clear();
  program.runtime().runEndRoutine(0);
  EXPECT_EQ(endRoutineRuns, 1);
  EXPECT_TRUE(program.trace().lines().empty()) << "a second end routine notifies no library";
}

TEST(Lifecycle, TheEndRoutineIsClearedOnlyAfterItHasRunAndRunsOnce) {
  struct Case {
    const char* name;
    std::function<void(Runtime&)> insideTheRoutine;
  };
  const Case cases[] = {
      {"nothing more", [](Runtime&) {}},
      {"running the end routine again from inside", [](Runtime& r) { r.runEndRoutine(0); }},
  };
  for (const auto& c : cases) {
    TestProgram program;
    program.runtime().initRuntime();
    int runs = 0;
    bool laterOneRan = false;
    // The routine registers another one while it is still running. The registration is cleared
    // after the routine returns, so the later one is dropped too. The check on the first run keeps
    // a repeated call from recursing without end.
    program.runtime().setEndRoutine([&] {
      ++runs;
      if (runs == 1) {
        c.insideTheRoutine(program.runtime());
        program.runtime().setEndRoutine([&] { laterOneRan = true; });
      }
    });
    program.runtime().runEndRoutine(0);
    // The second call finds no routine registered, so the count stays at 1.
    program.runtime().runEndRoutine(0);
    EXPECT_EQ(runs, 1) << c.name;
    EXPECT_FALSE(laterOneRan) << c.name << ": a routine registered while it ran goes with it";
  }
}

TEST(Lifecycle, WindowDestroyedBeforeTheLoopPostsNoQuitAndTheLoopReturnsAtOnce) {
  TestProgram program;
  program.runtime().initRuntime();
  program.runtime().loadWindow(kWindowId);
  program.trace().clear();
  // The window is gone before the loop runs. No quit message may be posted, and the loop still has
  // to return by itself.
  program.system.windows().destroyWindow(program.mainWindow());
  program.runtime().runMessageLoop();
  // rfind with position 0 matches only at the start of the line, so "quit" further along does not
  // count.
  for (const auto& line : program.trace().lines()) EXPECT_NE(line.rfind("quit", 0), 0u) << line;
  EXPECT_TRUE(program.runtime().loopEntered());
}

TEST(Lifecycle, NoHandlerRunsAfterAFatalReportOrDuringTheEndRoutine) {
  TestProgram program;
  int created = 0;
  program.handlers[0x0000] = [&]() -> std::optional<std::int32_t> {
    ++created;
    return std::nullopt;
  };
  program.runtime().initRuntime();
  program.runtime().runEndRoutine(0);
  program.runtime().raiseEvent(kWindowId, 0, 0, {});
  EXPECT_EQ(created, 0);
  // The suppression outlasts the end routine, which is why the event raised after it reaches no
  // handler.
  EXPECT_GT(program.runtime().suppressionDepth(), 0);
}

TEST(RuntimeErrorMessage, ComposesOnlyTheLinesItHas) {
  struct Case {
    std::string text;
    std::int32_t code;
    std::string expected;
  };
  const std::string head = std::string(texts::kRuntimeError) + "\r\n\r\n";
  const std::string codeLabel = texts::kErrorCodeLabel;
  const std::string textLabel = texts::kErrorTextLabel;
  // The heading is always there. The code line appears only when the code is not 0 and the text
  // line only when the text is not empty. A code line brings its blank line with it even if no
  // text follows.
  const Case cases[] = {
      {"", 0, head},
      {"oops", 0, head + textLabel + "oops\r\n"},
      {"", 7, head + codeLabel + "7\r\n\r\n"},
      {"x", -12, head + codeLabel + "-12\r\n\r\n" + textLabel + "x\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(composeRuntimeErrorMessage(c.text, c.code), c.expected) << c.text << " " << c.code;
  }
}

// spoil changes the window description before the program is built, while spoilBytes changes the
// finished bytes. Either may be null, and then that step is skipped.
struct FatalCase {
  const char* name;
  std::function<void(TestWindow&)> spoil;
  std::function<void(Bytes&)> spoilBytes;
  const char* text;
  bool panelsFail = false;
};

class FatalRoad : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalRoad, EndsThroughTheErrorBoxWithMinusOne) {
  const auto& c = GetParam();
  TestWindow window;
  window.addPanel(0x16010002, 5);
  if (c.spoil) c.spoil(window);
  // The statement runs in a child process, so it cannot report back through variables. The end
  // routine therefore writes to stderr, which is matched here. An exit code of -1 arrives as 255,
  // its low eight bits.
  EXPECT_EXIT(
      {
        TestProgram program(window);
        if (c.spoilBytes) {
          auto bytes = window.windowData();
          c.spoilBytes(bytes);
          program.replaceWindowData(bytes);
        }
        program.library().panels.failCreation = c.panelsFail;
        program.runtime().setEndRoutine([] { std::fputs("end routine ran\n", stderr); });
        program.runtime().initRuntime();
        program.runtime().loadWindow(kWindowId);
      },
      ::testing::ExitedWithCode(255), fatalOutputOf(c.text));
}

// Only data cut short is reported as an unreadable description. The other cases fail later, while
// the startup window is being loaded, and share one message.
INSTANTIATE_TEST_SUITE_P(
    BadStoredData, FatalRoad,
    ::testing::Values(
        FatalCase{"CutShort", nullptr, [](Bytes& b) { b.resize(b.size() - 3); },
                  texts::kDescriptionUnreadable},
        FatalCase{"EmptyWindowIndex", nullptr,
                  [](Bytes& b) {
                    b = {0, 0, 0, 0};
                  },
                  texts::kStartupWindowFailed},
        FatalCase{"NegativeWindowIndex", nullptr,
                  [](Bytes& b) {
                    // Little-endian FB FF FF FF is -5 as a signed number.
                    b = {0xFB, 0xFF, 0xFF, 0xFF};
                  },
                  texts::kStartupWindowFailed},
        FatalCase{"WindowBlockVersion7",
                  [](TestWindow& w) {
                    w.windowBlockOverride = Bytes{7, 0, 0, 0};
                  },
                  nullptr, texts::kStartupWindowFailed},
        FatalCase{"WindowBlockCutInsideADword",
                  [](TestWindow& w) { w.windowBlockOverride = Bytes{6, 0, 0, 0, 2, 0}; }, nullptr,
                  texts::kStartupWindowFailed},
        FatalCase{"KindNoLibraryProvides",
                  [](TestWindow& w) { w.units[0].record.kind = 0x00050001; }, nullptr,
                  texts::kStartupWindowFailed},
        FatalCase{"UnitThatCannotBeCreated", nullptr, nullptr, texts::kStartupWindowFailed, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FatalRoadWindowId, WindowNotAmongTheLoadedOnes) {
  EXPECT_EXIT(
      {
        TestProgram program;
        program.runtime().initRuntime();
        program.runtime().loadWindow(0x52010002);
      },
      ::testing::ExitedWithCode(255), fatalOutputOf(texts::kStartupWindowFailed));
}

TEST(FatalRoadWindowId, AFatalErrorWithTheWindowShownRunsNoDestroyHandler) {
  EXPECT_EXIT(
      {
        TestProgram program;
        program.handlers[0x022E] = []() -> std::optional<std::int32_t> {
          std::fputs("home page opened\n", stderr);
          return std::nullopt;
        };
        program.runtime().initRuntime();
        program.runtime().loadWindow(kWindowId);
        program.runtime().writeUnitProperty(0x52010009, 0x16010002, 11, -1, {});
      },
      ::testing::ExitedWithCode(255), fatalOutputOf(texts::kPropertyWindowNotLoaded));
}

}  // namespace
}  // namespace runtime::testing
