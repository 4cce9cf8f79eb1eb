#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/trace_matchers.h"
#include "reader/program.h"
#include "reader/program_entry.h"
#include "runtime/core/runtime.h"
#include "runtime/core/runtime_api.h"
#include "tests/support/hex_text.h"

namespace reader {
namespace {

using platform::headless::traceMatches;
using runtime::testing::hex;

// The road as the headless system records it: #1 the window, #2 the tab container and #3 its
// page area, then each browser box with its control (#4/#5 for 超文本浏览框1 ... #43/#44 for
// 超文本浏览框20, #33/#34 for 超文本浏览框15), the labels #24 (超级链接框1) and #45 to #48.
const std::vector<std::string> kCreationSteps = {
    "create #1",
    "create #2 parent #1 id 100",
    "create #3 parent #2 id 0",
    "show #3 noactivate",
    "create #4 parent #1 id 110",
    "create #5 parent #4 id 59648",
    "show #5 noactivate",
    "create #6 parent #1 id 120",
    "create #7 parent #6 id 59648",
    "show #7 noactivate",
    "create #8 parent #1 id 130",
    "create #9 parent #8 id 59648",
    "show #9 noactivate",
    "create #10 parent #1 id 140",
    "create #11 parent #10 id 59648",
    "show #11 noactivate",
    "create #12 parent #1 id 150",
    "create #13 parent #12 id 59648",
    "show #13 noactivate",
    "create #14 parent #1 id 160",
    "create #15 parent #14 id 59648",
    "show #15 noactivate",
    "create #16 parent #1 id 170",
    "create #17 parent #16 id 59648",
    "show #17 noactivate",
    "create #18 parent #1 id 180",
    "create #19 parent #18 id 59648",
    "show #19 noactivate",
    "create #20 parent #1 id 190",
    "create #21 parent #20 id 59648",
    "show #21 noactivate",
    "create #22 parent #1 id 200",
    "create #23 parent #22 id 59648",
    "show #23 noactivate",
    "web #23 offline 1",
    "create #24 parent #1 id 210",
    "create #25 parent #1 id 220",
    "create #26 parent #25 id 59648",
    "show #26 noactivate",
    "create #27 parent #1 id 230",
    "create #28 parent #27 id 59648",
    "show #28 noactivate",
    "create #29 parent #1 id 240",
    "create #30 parent #29 id 59648",
    "show #30 noactivate",
    "create #31 parent #1 id 250",
    "create #32 parent #31 id 59648",
    "show #32 noactivate",
    "create #33 parent #1 id 260",
    "create #34 parent #33 id 59648",
    "show #34 noactivate",
    "create #35 parent #1 id 270",
    "create #36 parent #35 id 59648",
    "show #36 noactivate",
    "create #37 parent #1 id 280",
    "create #38 parent #37 id 59648",
    "show #38 noactivate",
    "create #39 parent #1 id 290",
    "create #40 parent #39 id 59648",
    "show #40 noactivate",
    "create #41 parent #1 id 300",
    "create #42 parent #41 id 59648",
    "show #42 noactivate",
    "create #43 parent #1 id 310",
    "create #44 parent #43 id 59648",
    "show #44 noactivate",
    "create #45 parent #1 id 320",
    "create #46 parent #1 id 330",
    "create #47 parent #1 id 340",
    "create #48 parent #1 id 350",
    "set-parent #43 #3",
    "set-parent #41 #3",
    "set-parent #39 #3",
    "set-parent #37 #3",
    "set-parent #35 #3",
    "set-parent #33 #3",
    "set-parent #31 #3",
    "set-parent #29 #3",
    "set-parent #27 #3",
    "set-parent #25 #3",
    "set-parent #22 #3",
    "set-parent #20 #3",
    "set-parent #18 #3",
    "set-parent #16 #3",
    "set-parent #14 #3",
    "set-parent #12 #3",
    "set-parent #10 #3",
    "set-parent #8 #3",
    "set-parent #6 #3",
    "set-parent #4 #3",
    "place-top #48",
    "place-below #47 #48",
    "place-below #46 #47",
    "place-below #45 #46",
    "place-top #43",
    "place-below #41 #43",
    "place-below #39 #41",
    "place-below #37 #39",
    "place-below #35 #37",
    "place-below #33 #35",
    "place-below #31 #33",
    "place-below #29 #31",
    "place-below #27 #29",
    "place-below #25 #27",
    "place-below #24 #45",
    "place-below #22 #25",
    "place-below #20 #22",
    "place-below #18 #20",
    "place-below #16 #18",
    "place-below #14 #16",
    "place-below #12 #14",
    "place-below #10 #12",
    "place-below #8 #10",
    "place-below #6 #8",
    "place-below #4 #6",
    "place-below #2 #24",
    "show #2 noactivate",
    "show #4 noactivate",
    "show #6 hide",
    "show #8 hide",
    "show #10 hide",
    "show #12 hide",
    "show #14 hide",
    "show #16 hide",
    "show #18 hide",
    "show #20 hide",
    "show #22 hide",
    "show #24 noactivate",
    "show #25 hide",
    "show #27 hide",
    "show #29 hide",
    "show #31 hide",
    "show #33 hide",
    "show #35 hide",
    "show #37 hide",
    "show #39 hide",
    "show #41 hide",
    "show #43 hide",
    "show #45 noactivate",
    "show #46 noactivate",
    "show #47 noactivate",
    "show #48 noactivate",
};

const std::vector<std::string> kCreationEventToStoredPage = {
    "event 0x06010000 0 *",
    "web #5 navigate [http://www.zelvara.com.cn/yangzhi/yangji/]",
    "web #7 navigate [http://www.zelvara.com.cn/yangzhi/yangzhu/]",
    "web #9 navigate [http://www.zelvara.com.cn/yangzhi/yangniu/]",
    "web #11 navigate [http://www.zelvara.com.cn/yangzhi/yangyanng/]",
    "web #13 navigate [http://www.zelvara.com.cn/yangzhi/yangtu/]",
    "web #15 navigate [http://www.zelvara.com.cn/yangzhi/yangya/]",
    "web #17 navigate [http://www.zelvara.com.cn/yangzhi/wugong/]",
    "web #19 navigate [http://www.zelvara.com.cn/yangzhi/xiezi/]",
    "web #21 navigate [http://www.zelvara.com.cn/yangzhi/huangfenchong/]",
    "web #23 navigate [http://www.zelvara.com.cn/zhongzhi/mianhua/]",
    "web #26 navigate [http://www.zelvara.com.cn/yangzhi/qiuyin/]",
    "web #28 navigate [http://www.zelvara.com.cn/zhongzhi/xiaomai/]",
    "web #30 navigate [http://www.zelvara.com.cn/zhongzhi/shuidao/]",
    "web #32 navigate [http://www.zelvara.com.cn/zhongzhi/shanyao/]",
    "web #36 navigate [http://www.zelvara.com.cn/shucai/baicai/]",
    "web #38 navigate [http://www.zelvara.com.cn/shucai/luobo/]",
    "web #40 navigate [http://www.zelvara.com.cn/shucai/huanggua/]",
    "web #42 navigate [http://www.zelvara.com.cn/shucai/qiezi/]",
    "web #44 navigate [http://www.zelvara.com.cn/shucai/bocai/]",
    "event 0x06010000 3",
    "event 0x06010000 4",
    "show #1 show",
    "event 0x06010000 10",
    "activate #1",
    "focus #1",
    "event 0x06010000 -7",
    "focus-lost #1",
    "event 0x06010000 -8",
    "focus #4",
    "focus-lost #4",
    "focus #5",
    "event 0x06010000 8",
    "event 0x06010000 5",
    "show #4 hide",
    "focus-lost #5",
    "show #43 noactivate",
    "focus #43",
    "focus-lost #43",
    "focus #44",
};

const std::vector<std::string> kCloseRoad = {
    "close-request #1",
    "event 0x06010000 1",
    "deactivate #1",
    "event 0x06010000 6",
    "destroy #1",
    "event 0x06010000 2 *",
    "find-window [Microsoft Internet Explorer] -> #0",
    "shell open #0 [open] [http://zelvara.com.cn] show 1 -> 42",
    "final-destroy #48",
    "final-destroy #47",
    "final-destroy #46",
    "final-destroy #45",
    "final-destroy #24",
    "final-destroy #44",
    "final-destroy #43",
    "final-destroy #42",
    "final-destroy #41",
    "final-destroy #40",
    "final-destroy #39",
    "final-destroy #38",
    "final-destroy #37",
    "final-destroy #36",
    "final-destroy #35",
    "final-destroy #34",
    "final-destroy #33",
    "final-destroy #32",
    "final-destroy #31",
    "final-destroy #30",
    "final-destroy #29",
    "final-destroy #28",
    "final-destroy #27",
    "final-destroy #26",
    "final-destroy #25",
    "final-destroy #23",
    "final-destroy #22",
    "final-destroy #21",
    "final-destroy #20",
    "final-destroy #19",
    "final-destroy #18",
    "final-destroy #17",
    "final-destroy #16",
    "final-destroy #15",
    "final-destroy #14",
    "final-destroy #13",
    "final-destroy #12",
    "final-destroy #11",
    "final-destroy #10",
    "final-destroy #9",
    "final-destroy #8",
    "final-destroy #7",
    "final-destroy #6",
    "final-destroy #5",
    "final-destroy #4",
    "final-destroy #3",
    "final-destroy #2",
    "final-destroy #1",
    "quit 0",
};

constexpr std::uint32_t kWindowId = 0x52010001;

// The reader over the headless platform, every raised event but idle time in the trace.
class Reader : public ::testing::Test {
 protected:
  Reader() : runtime(system.platform(), program.header()) {
    runtime.setEventObserver([this](const runtime::RaisedEvent& e) {
      if (e.eventIndex == 7) return;
      system.trace().add("event " + hex(e.unitId) + " " + std::to_string(e.eventIndex) +
                         (e.handlerRan ? " *" : ""));
    });
  }

  // Runs the program until its loop waits for the user, who then does what the action says.
  int run(std::function<void()> whenWaiting) {
    system.windows().whenBlocked(std::move(whenWaiting));
    const int started = runtime::RuntimeInitInstance(ProgramEntry);
    EXPECT_EQ(started, 0);
    return runtime::RuntimeExitInstance();
  }

  platform::WindowHandle mainWindow() { return system.windows().topLevelWindows().front(); }

  runtime::Unit& unit(std::uint32_t unitId) {
    auto* loaded = runtime.findLoadedWindow(kWindowId);
    return *runtime.liveWindow(kWindowId)->units[loaded->recordById(unitId)->index];
  }

  // The lines of the trace that start with one of the prefixes, or equal one of the exact ones.
  std::vector<std::string> lines(std::size_t from, std::size_t to,
                                 std::initializer_list<std::string_view> prefixes,
                                 std::initializer_list<std::string_view> exact = {}) {
    std::vector<std::string> kept;
    const auto& all = system.trace().lines();
    for (std::size_t i = from; i < std::min(to, all.size()); ++i) {
      const auto& line = all[i];
      const bool wanted = std::any_of(prefixes.begin(), prefixes.end(),
                                      [&](std::string_view p) { return line.rfind(p, 0) == 0; }) ||
                          std::find(exact.begin(), exact.end(), line) != exact.end();
      if (wanted) kept.push_back(line);
    }
    return kept;
  }

  std::size_t indexOf(std::string_view line) {
    const auto& all = system.trace().lines();
    return static_cast<std::size_t>(std::find(all.begin(), all.end(), line) - all.begin());
  }

  platform::headless::HeadlessPlatform system;
  Program program;
  runtime::Runtime runtime;
};

TEST_F(Reader, StartsBuildsShowsAndEndsOnAClose) {
  const int exitCode = run([this] { system.input().closeRequest(mainWindow()); });
  EXPECT_EQ(exitCode, 0);
  const auto created = indexOf("event 0x06010000 0 *");
  const auto closed = indexOf("close-request #1");
  auto asTrace = [](std::vector<std::string> kept) {
    platform::headless::Trace trace;
    for (auto& line : kept) trace.add(std::move(line));
    return trace;
  };
  EXPECT_TRUE(traceMatches(
      "creation steps 3 to 11", kCreationSteps,
      asTrace(lines(0, created, {"create", "set-parent", "place-", "show #", "web #23 offline"}))));
  EXPECT_TRUE(traceMatches(
      "creation event to the stored page", kCreationEventToStoredPage,
      asTrace(lines(created, closed, {"event", "web #", "show #", "focus", "activate"}))));
  EXPECT_TRUE(traceMatches("close road", kCloseRoad,
                           asTrace(lines(closed, SIZE_MAX,
                                         {"close-request", "event", "deactivate", "find-window",
                                          "shell", "final-destroy", "quit"},
                                         {"destroy #1"}))));
}

TEST_F(Reader, AfterStartTheLastTabIsCurrentAndItsBoxAloneShownAndFocused) {
  run([this] {
    auto& container = unit(0x16010002);
    EXPECT_EQ(container.currentPage(), 18);
    std::vector<std::uint32_t> shownBoxes;
    for (std::uint32_t id = 0x1601001A; id <= 0x16010032; ++id) {
      auto* loaded = runtime.findLoadedWindow(kWindowId);
      const auto found = loaded->recordById(id);
      if (!found || id == 0x16010024) continue;  // 超级链接框1 lies among the boxes' ids
      if (system.windows().isVisible(unit(id).window())) shownBoxes.push_back(id);
    }
    EXPECT_EQ(shownBoxes, std::vector<std::uint32_t>{0x16010032});
    const auto box20 = unit(0x16010032).window();
    EXPECT_EQ(system.windows().parentOf(system.windows().focus()), box20)
        << "the focus is in 超文本浏览框20's web control";
    for (const std::uint32_t label :
         {0x16010024u, 0x16010033u, 0x16010034u, 0x16010035u, 0x16010036u}) {
      EXPECT_TRUE(system.windows().isVisible(unit(label).window())) << hex(label);
    }
    system.input().closeRequest(mainWindow());
  });
}

TEST_F(Reader, EscClosesWhereverTheFocusIsButNotWithAModifier) {
  struct Case {
    platform::Modifiers modifiers;
    bool closes;
  };
  const Case cases[] = {
      {{.shift = true}, false}, {{.ctrl = true}, false}, {{.alt = true}, false}, {{}, true}};
  const int exitCode = run([&] {
    const auto window = mainWindow();
    for (const auto& c : cases) {
      system.input().keyStroke(platform::vk::kEscape, c.modifiers);
      EXPECT_EQ(!system.windows().isWindow(window), c.closes)
          << c.modifiers.ctrl << c.modifiers.shift << c.modifiers.alt;
    }
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(system.shell().opens().size(), 1u) << "the home page opens once";
}

}  // namespace
}  // namespace reader
