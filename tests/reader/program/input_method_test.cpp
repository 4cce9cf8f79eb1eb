/*
 * Runs the reader on the headless platform and presses Tab and Esc while an input method composes
 * in the focused page. The fixture writes each raised runtime event but idle time into the
 * platform's own trace, so key messages, events and focus changes stand in one ordered list. The
 * test notes the trace's length before its first key, and keyRoad later cuts the trace from there
 * to the first consumed key. The composition's keys must leave the window and the focus alone; the
 * Esc after them must close the window.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/trace_matchers.h"
#include "reader/program.h"
#include "reader/program_entry.h"
#include "runtime/core/runtime.h"
#include "runtime/core/runtime_api.h"

namespace reader {
namespace {

using platform::headless::traceMatches;

// The reader while an input method composes in the focused page: the keys and what they raise.
class ReaderUnderAnInputMethod : public ::testing::Test {
 protected:
  ReaderUnderAnInputMethod() : runtime(system.platform(), program.header()) {
    runtime.setEventObserver([this](const runtime::RaisedEvent& e) {
      // Event 7 is idle time; it comes as often as the loop runs dry, so its lines would make the
      // expected list depend on chance.
      if (e.eventIndex == 7) return;
      char unit[16];
      std::snprintf(unit, sizeof unit, "0x%08X", e.unitId);
      system.trace().add("event " + std::string(unit) + " " + std::to_string(e.eventIndex));
    });
  }

  // The action is handed over before the start, because the loop that calls it runs inside the two
  // runtime calls below.
  int run(std::function<void()> whenWaiting) {
    system.windows().whenBlocked(std::move(whenWaiting));
    EXPECT_EQ(runtime::RuntimeInitInstance(ProgramEntry), 0);
    return runtime::RuntimeExitInstance();
  }

  // The keys, what they raise and the focus, up to the first key the window takes.
  platform::headless::Trace keyRoad(std::size_t from) {
    platform::headless::Trace kept;
    const auto& all = system.trace().lines();
    for (std::size_t i = from; i < all.size(); ++i) {
      const std::string& line = all[i];
      for (const char* prefix : {"key-", "consumed", "event", "focus"}) {
        if (line.rfind(prefix, 0) == 0) {
          kept.add(line);
          // One matching prefix is enough; going on could add the same line twice.
          break;
        }
      }
      // The test comes after the line was kept, so the consumed key is the last line of the
      // result.
      if (line.rfind("consumed", 0) == 0) break;
    }
    return kept;
  }

  // The runtime is built from the platform and the program's header, so both must be declared
  // before it.
  platform::headless::HeadlessPlatform system;
  Program program;
  runtime::Runtime runtime;
};

// 超文本浏览框20 (unit 0x16010032) holds the focus after start-up, in its web control #44.
TEST_F(ReaderUnderAnInputMethod, EscAndTabDuringACompositionAreTheMethodsAndEscAfterItCloses) {
  // Both are set inside the action but outlive it: the trace is compared only after the program
  // has ended.
  std::size_t from = 0;
  platform::WindowHandle focused;
  const int exitCode = run([&] {
    const platform::WindowHandle window = system.windows().topLevelWindows().front();
    from = system.trace().lines().size();
    focused = system.windows().focus();
    auto& input = system.input();
    input.startComposition();
    input.keyStroke(platform::vk::kTab);
    input.keyStroke(platform::vk::kTab, {.shift = true});
    // This Esc ends the composition: its press still arrives as 0xE5, the input method's key code,
    // but its release already as 0x1B.
    input.keyStroke(platform::vk::kEscape);
    EXPECT_TRUE(system.windows().isWindow(window)) << "a composition's Esc closed the window";
    EXPECT_EQ(system.windows().focus(), focused) << "a composition's Tab moved the focus";
    input.keyStroke(platform::vk::kEscape);
    EXPECT_FALSE(system.windows().isWindow(window));
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(system.shell().opens().size(), 1u) << "the home page opens once";
  EXPECT_TRUE(traceMatches("keys of a composition, then Esc",
                           {
                               "key-down #44 0xE5",
                               "event 0x16010032 -9",
                               "key-up #44 0xE5",
                               "event 0x16010032 -10",
                               "key-down #44 0xE5 shift",
                               "event 0x16010032 -9",
                               "key-up #44 0xE5 shift",
                               "event 0x16010032 -10",
                               "key-down #44 0xE5",
                               "event 0x16010032 -9",
                               "key-up #44 0x1B",
                               "event 0x16010032 -10",
                               "key-down #44 0x1B",
                               "event 0x06010000 1",
                               "event 0x06010000 6",
                               "focus-lost #44",
                               "event 0x06010000 2",
                               "consumed key-down #44 0x1B",
                           },
                           keyRoad(from)));
}

}  // namespace
}  // namespace reader
