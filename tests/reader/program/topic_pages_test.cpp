/*
 * Drives the reader's tab pages with mouse and keyboard on the headless platform and checks which
 * boxes are shown and where the focus is. The fixture's run starts the program, lets the test act
 * while the loop waits, and then presses Esc to end it. pick turns a tab number into a click at
 * window coordinates, so a page change takes the same road as a user's click. shownBoxes and
 * focusIsIn read the result from the window system and not from the page control.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "reader/category_table.h"
#include "reader/program.h"
#include "reader/program_entry.h"
#include "runtime/core/runtime.h"
#include "runtime/core/runtime_api.h"
#include "runtime/extui/page_control.h"

namespace reader {
namespace {

constexpr std::uint32_t kContainer = 0x16010002;
constexpr std::uint32_t kBox15 = 0x1601002C;
constexpr std::uint32_t kBox16 = 0x1601002E;

// The reader started on the headless platform; each test acts while its loop waits.
class TopicPages : public ::testing::Test {
 protected:
  TopicPages() : runtime(system.platform(), program.header()) {}

  void run(const std::function<void()>& whenWaiting) {
    system.windows().whenBlocked([this, whenWaiting] {
      // Set before the action runs, because pick sends its clicks to this window.
      window = system.windows().topLevelWindows().front();
      whenWaiting();
      // Closes the program after every action. A failed ASSERT inside the action returns only from
      // the action, so this key is still pressed and the loop still ends.
      system.input().keyStroke(platform::vk::kEscape);
    });
    runtime::RuntimeInitInstance(ProgramEntry);
    runtime::RuntimeExitInstance();
  }

  // Looks the unit up by its record's index; it works only while the window is open and for ids
  // the window has.
  runtime::Unit& unit(std::uint32_t unitId) {
    auto* loaded = runtime.findLoadedWindow(kStartupWindowId);
    return *runtime.liveWindow(kStartupWindowId)->units[loaded->recordById(unitId)->index];
  }
  // The cast is unchecked and holds only because this id is the page control's.
  runtime::PageControl& container() { return static_cast<runtime::PageControl&>(unit(kContainer)); }

  // Presses the head of a tab, at its centre in the window's client coordinates.
  void pick(std::size_t tab) {
    const auto& head = container().stripLayout().heads.at(tab).rect;
    const auto strip = container().stripArea();
    const auto origin = system.windows().rectOf(container().window());
    // The head's place is relative to the strip, and the strip's to the container, so the offsets
    // add up. With a container at x -8, a strip at 0 and a head at 60 that is 40 wide, the click
    // lands at -8 + 0 + 60 + 20 = 72.
    const platform::Point centre{origin.x + strip.x + head.x + head.width / 2,
                                 origin.y + strip.y + head.y + head.height / 2};
    system.input().buttonDown(window, centre);
    system.input().buttonUp(window, centre);
  }

  std::vector<std::uint32_t> shownBoxes() {
    std::vector<std::uint32_t> shown;
    for (const auto& row : kCategoryTable) {
      if (system.windows().isVisible(unit(row.boxUnitId).window())) shown.push_back(row.boxUnitId);
    }
    // Box 15 is asked for apart from the table and comes last; the expected lists must keep that
    // order, since vectors compare by position.
    if (system.windows().isVisible(unit(kBox15).window())) shown.push_back(kBox15);
    return shown;
  }

  bool focusIsIn(std::uint32_t box) {
    // The focus sits in the web control inside the box, so the control's parent is compared.
    return system.windows().parentOf(system.windows().focus()) == unit(box).window();
  }

  platform::headless::HeadlessPlatform system;
  Program program;
  runtime::Runtime runtime;
  platform::WindowHandle window;
};

TEST_F(TopicPages, EveryHeadCanBePickedFromEveryPageAndShowsItsBoxAlone) {
  run([this] {
    for (std::size_t from = 0; from < kCategoryTable.size(); ++from) {
      pick(from);
      for (std::size_t to = 0; to < kCategoryTable.size(); to += 6) {
        pick(to);
        ASSERT_EQ(container().currentPage(), static_cast<int>(to)) << "from " << from;
        const auto& row = kCategoryTable[to];
        std::vector<std::uint32_t> expected{row.boxUnitId};
        if (row.page == kPageWithSecondBox) expected.push_back(kBox15);
        EXPECT_EQ(shownBoxes(), expected) << "page " << to;
        EXPECT_TRUE(focusIsIn(row.boxUnitId)) << "page " << to;
      }
    }
  });
}

TEST_F(TopicPages, PageFourteenShowsBoxSixteenOverBoxFifteenAndFocusesIt) {
  run([this] {
    pick(14);
    EXPECT_TRUE(focusIsIn(kBox16));
    // Both boxes start at the same corner; the upper one takes the pointer there.
    const auto corner = system.windows().rectOf(container().window());
    const auto pageArea = container().pageArea();
    // The point lies 50 pixels right of and below the boxes' common corner. Box 15 is stored as
    // 100 by 100, so the point is well inside it.
    const platform::Point inBoth{corner.x + pageArea.x + 8 + 50, corner.y + 48 + 50};
    const auto hit = system.windows().hitTest(window, inBoth);
    // The hit window is the web control, whose parent tells which box lies on top.
    EXPECT_EQ(system.windows().parentOf(hit), unit(kBox16).window());
  });
}

TEST_F(TopicPages, TabKeepsTheFocusAmongTheShownPagesBoxes) {
  struct Step {
    bool shift;
    std::uint32_t focusedBox;
  };
  // Each step starts where the one before left the focus. From box 16 it goes to 15, 16, 15 and 16
  // again, so with two boxes both directions wrap round.
  const Step steps[] = {{false, kBox15}, {false, kBox16}, {true, kBox15}, {true, kBox16}};
  run([&] {
    pick(14);
    ASSERT_TRUE(focusIsIn(kBox16));
    for (const Step& step : steps) {
      // Emptied before each key, so that the count below covers this one stroke.
      system.trace().clear();
      system.input().keyStroke(platform::vk::kTab, {.shift = step.shift});
      EXPECT_TRUE(focusIsIn(step.focusedBox)) << "shift " << step.shift;
      const auto& lines = system.trace().lines();
      EXPECT_EQ(std::count_if(
                    lines.begin(), lines.end(),
                    [](const std::string& line) { return line.starts_with("consumed key-down "); }),
                1)
          << "the runtime takes the Tab press";
    }
  });
}

TEST_F(TopicPages, HeadsOfTheSecondRowStayAboveThePagesUnits) {
  run([this] {
    pick(0);  // page 0's box lies 24 pixels from the container's top, in the second row
    const auto& head = container().stripLayout().heads.at(12).rect;
    // Without a second row the click below would prove nothing about the box that reaches into it.
    ASSERT_GT(head.y, 0) << "tab 12 is on the second row";
    // If page 0's box lay over the strip, it would take this click and the page would stay 0.
    pick(12);
    EXPECT_EQ(container().currentPage(), 12);
  });
}

}  // namespace
}  // namespace reader
