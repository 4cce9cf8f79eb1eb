/*
 * Drives the HtmlViewer kind on a headless platform and checks its trace, property reads and
 * stored blocks. The kind puts a box window into a form and a web control into the box. Property
 * writes travel down to the control, while the control's notifications come back through the box
 * to the recording host as numbered events, whose answers can cancel a navigation or a new window.
 * Many expected lines contain fixed handles, so the order in which windows are created matters.
 * Tests usually clear the trace after the setup, so that only the step under test is compared.
 */
#include "runtime/browserbox/html_viewer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/trace_matchers.h"
#include "tests/support/recording_unit_host.h"

namespace runtime {
namespace {

using platform::headless::HeadlessWebControl;
using platform::headless::traceMatches;
using testing::RecordingUnitHost;
using Lines = std::vector<std::string>;

constexpr std::uint32_t kWindowId = 0x52010001;
constexpr std::uint32_t kUnitId = 0x16010023;
// Left, top, width and height, the last two being the size the control must fill.
constexpr platform::Rect kBoxRect{10, 20, 300, 200};
constexpr int kBoxChildId = 100;

// Handles in creation order: the form, the box, the box's control.
constexpr const char* kBox = "#2";
constexpr const char* kControl = "#3";

// Builds the trace line the host records for an event: index 8 with arguments 0 and 1 ends in " 8
// 0 1" after the two ids.
std::string eventLine(std::int32_t index, std::initializer_list<std::int32_t> args = {}) {
  std::string line =
      "event " + RecordingUnitHost::ids(kWindowId, kUnitId) + " " + std::to_string(index);
  for (const std::int32_t arg : args) line += " " + std::to_string(arg);
  return line;
}

// Fits only the first box of a fixture, because the control's handle is fixed as #3.
std::string web(const std::string& what) {
  return std::string("web ") + kControl + " " + what;
}

Bytes blockOf(const BrowserBoxSettings& settings) {
  return writeBrowserBoxBlock(settings);
}

class HtmlViewerTest : public ::testing::Test {
 protected:
  // The form takes handle #1. Clearing the trace drops its creation line but does not restart the
  // handle count, so the box becomes #2.
  HtmlViewerTest() {
    platform::WindowSpec form;
    form.windowClass = "Form";
    form.rect = {0, 0, 640, 480};
    form_ = windows().createWindow(form);
    headless_.trace().clear();
  }

  // An empty block stands for the default settings. The result is false when the kind returns no
  // unit, and whatever unit_ held before is replaced either way.
  bool createBox(ByteSpan block = {}) {
    UnitCreation creation;
    creation.propertyBlock = block;
    creation.styleBits = platform::style::kTabStop;
    creation.parent = form_;
    creation.childId = kBoxChildId;
    creation.rect = kBoxRect;
    creation.windowId = kWindowId;
    creation.unitId = kUnitId;
    unit_ = kind_.create(creation, host_);
    return unit_ != nullptr;
  }

  // The span views a local block, so its bytes are valid only until this call returns.
  bool createBox(const BrowserBoxSettings& settings) {
    const Bytes block = blockOf(settings);
    return createBox(ByteSpan(block));
  }

  // A box with the defaults, its creation left out of the trace.
  void createQuietBox() {
    ASSERT_TRUE(createBox());
    headless_.trace().clear();
  }

  // The tests number the properties from 8, the kind from 0: zoom is 8 here and 0 there, the title
  // 13 here and 5 there.
  void write(int index, const PropertyValue& value) {
    kind_.writeProperty(*unit_, index - 8, value);
  }
  PropertyValue read(int index) { return kind_.readProperty(*unit_, index - 8); }
  std::string readText(int index) { return asText(read(index)); }
  Bytes storedBlock() { return kind_.writeBlock(*unit_).value(); }

  platform::headless::HeadlessWindowSystem& windows() { return headless_.windows(); }
  // Dereferences without a check, so call it only while the control lives; control(0) is null once
  // the control is released.
  HeadlessWebControl& control() { return *headless_.webControls().control(0); }
  const platform::headless::Trace& trace() { return headless_.trace(); }

  // Every event answers 1 unless a test says otherwise; the handler records what it reads.
  void bindHandler(std::function<void(std::int32_t)> handler) {
    // Covers the ten events, 0 to 9. An answer of 1 lets navigations and new windows go ahead,
    // since only 0 cancels them.
    for (std::int32_t index = 0; index <= 9; ++index) host_.answers[index] = {true, 1};
    host_.handler = std::move(handler);
  }

  // The order matters in both directions: host_ is built from headless_, and unit_, declared last,
  // is destroyed first while the host and the platform still exist.
  platform::headless::HeadlessPlatform headless_;
  RecordingUnitHost host_{headless_};
  HtmlViewerKind kind_;
  platform::WindowHandle form_;
  std::unique_ptr<Unit> unit_;
};

TEST_F(HtmlViewerTest, CreationBuildsTheWindowThenTheControlThenAppliesTheSettingsInOrder) {
  // Each setting differs from its default, so a value that was not taken from the block would
  // show. Offline and silent must reach the control before the navigation, so that the first page
  // already loads under them.
  ASSERT_TRUE(createBox(
      BrowserBoxSettings{.zoom = 3, .offline = true, .silent = true, .address = "http://a/"}));
  EXPECT_TRUE(traceMatches("creation",
                           {
                               "create #2 parent #1 id 100",
                               "create #3 parent #2 id 59648",
                               "show #3 noactivate",
                               "showing #3",
                               web("offline 1"),
                               web("silent 1"),
                               web("zoom 3"),
                               web("navigate [http://a/]"),
                           },
                           trace()));

  const platform::WindowHandle box = unit_->window();
  EXPECT_EQ(box.value, 2u);
  // The creation passed only the tab stop; the kind itself adds the child and clip-siblings
  // styles.
  EXPECT_EQ(windows().stylesOf(box).style,
            platform::style::kTabStop | platform::style::kChild | platform::style::kClipSiblings);
  // Creation shows the control but not the box, which stays hidden until something shows it.
  EXPECT_FALSE(windows().isVisible(box));
  EXPECT_EQ(windows().parentOf(box), form_);
  EXPECT_EQ(windows().rectOf(box), kBoxRect);
  EXPECT_EQ(windows().childIdOf(box), kBoxChildId);
  EXPECT_EQ(windows().cursorOf(box), platform::Cursor::Arrow);
  // The control is placed relative to the box, so the box's offset 10,20 is gone and only its size
  // 300 by 200 remains.
  EXPECT_EQ(windows().rectOf(control().window()), (platform::Rect{0, 0, 300, 200}));
}

TEST_F(HtmlViewerTest, CreationNavigatesOnlyToANonEmptyStoredAddress) {
  struct Case {
    const char* name;
    Bytes block;
    Lines applied;  // the control's calls, in order
  };
  const Case cases[] = {
      {"no block", {}, {"offline 0", "silent 0", "zoom 2"}},
      {"the offline box's block",
       blockOf({.zoom = 2, .offline = true, .silent = false, .address = ""}),
       {"offline 1", "silent 0", "zoom 2"}},
      {"version 0 with an address",
       [] {
         Bytes block =
             blockOf({.zoom = 1, .offline = false, .silent = false, .address = "http://b/"});
         // Turns the written version 1 into 0 by changing its lowest byte.
         block[0] = 0;
         return block;
       }(),
       {"offline 0", "silent 0", "zoom 1", "navigate [http://b/]"}},
  };
  for (const Case& c : cases) {
    headless_.trace().clear();
    ASSERT_TRUE(createBox(ByteSpan(c.block))) << c.name;
    // Every case creates another box, so the fixed #3 of web() will not do. The control is created
    // right after its box and has the next handle.
    const std::string prefix = "web #" + std::to_string(unit_->window().value + 1) + " ";
    Lines applied;
    for (const std::string& line : trace().lines()) {
      // Keeps only this control's lines, without the prefix, so window lines don't disturb the
      // comparison.
      if (line.starts_with(prefix)) applied.push_back(line.substr(prefix.size()));
    }
    EXPECT_EQ(applied, c.applied) << c.name;
    // The window is destroyed while its unit still exists; the next createBox replaces unit_.
    windows().destroyWindow(unit_->window());
  }
}

TEST_F(HtmlViewerTest, CreationClampsTheZoomItAppliesAndKeepsTheStoredLevel) {
  ASSERT_TRUE(
      createBox(BrowserBoxSettings{.zoom = 9, .offline = false, .silent = false, .address = ""}));
  // The level is limited to 4 only on its way to the control. The property and the written block
  // still give 9, so loading and saving a block does not alter it.
  EXPECT_EQ(control().zoom(), 4);
  EXPECT_EQ(asNumber(read(8)), 9);
  EXPECT_EQ(storedBlock(), blockOf({.zoom = 9, .offline = false, .silent = false, .address = ""}));
}

TEST_F(HtmlViewerTest, ABlockOfAHigherVersionOrCutShortCreatesNothing) {
  Bytes version2 = blockOf({});
  version2[0] = 2;
  Bytes versionAllOnes = blockOf({});
  // Version 0xFFFFFFFF must count as higher than 1. Compared as a signed number it would be -1 and
  // slip through.
  std::fill_n(versionAllOnes.begin(), 4, 0xFF);
  const Bytes full =
      blockOf({.zoom = 2, .offline = false, .silent = false, .address = "http://a/"});
  // The length still says 9, but only 8 address bytes follow.
  const Bytes cutInAddress(full.begin(), full.end() - 1);
  // The first 16 bytes hold version, zoom and the two flags, so even the length dword is absent.
  const Bytes cutBeforeAddress(full.begin(), full.begin() + 16);
  for (const Bytes& block : {version2, versionAllOnes, cutInAddress, cutBeforeAddress}) {
    headless_.trace().clear();
    EXPECT_FALSE(createBox(ByteSpan(block))) << block.size();
    // An empty trace proves that the block is checked before any window is created.
    EXPECT_TRUE(traceMatches("failed block", {}, trace()));
  }
}

TEST_F(HtmlViewerTest, AControlThatCannotBeMadeDestroysTheBoxWindowAndCreatesNothing) {
  headless_.webControls().failNextCreation();
  EXPECT_FALSE(createBox());
  // The box window already exists when the control is refused, so it has to be taken down again.
  // No unit-ended line appears, as the host never received a unit.
  EXPECT_TRUE(traceMatches("control refused",
                           {
                               "create #2 parent #1 id 100",
                               "web refused parent #2 id 59648",
                               "destroy #2",
                               "final-destroy #2",
                           },
                           trace()));
  EXPECT_FALSE(windows().isWindow({2}));
}

TEST_F(HtmlViewerTest, AWindowThatCannotBeMadeCreatesNothing) {
  // Refuses every window from here on; the form was created earlier by the fixture.
  windows().refuseCreation([](const platform::WindowSpec&) { return true; });
  EXPECT_FALSE(createBox());
  // Without a box window there is no parent for a control, so none may be attempted.
  EXPECT_EQ(headless_.webControls().createdCount(), 0u);
}

TEST_F(HtmlViewerTest, ZoomWritesAreClampedStoredAndApplied) {
  createQuietBox();
  struct Case {
    std::int32_t written;
    std::int32_t kept;
  };
  // Levels run from 0 to 4: 7 is kept as 4 and -3 as 0. Unlike a level loaded from a block, a
  // written one is stored after clamping, so the property, the block and the control agree.
  for (const Case c : {Case{7, 4}, Case{-3, 0}, Case{3, 3}, Case{4, 4}, Case{0, 0}}) {
    headless_.trace().clear();
    write(8, c.written);
    EXPECT_TRUE(traceMatches("zoom " + std::to_string(c.written),
                             {web("zoom " + std::to_string(c.kept))}, trace()));
    EXPECT_EQ(asNumber(read(8)), c.kept) << c.written;
    EXPECT_EQ(storedBlock(),
              blockOf({.zoom = c.kept, .offline = false, .silent = false, .address = ""}))
        << c.written;
  }
}

TEST_F(HtmlViewerTest, TheOfflineBoxIsOfflineBeforeItsAddressIsWritten) {
  ASSERT_TRUE(
      createBox(BrowserBoxSettings{.zoom = 2, .offline = true, .silent = false, .address = ""}));
  EXPECT_TRUE(control().offline());
  EXPECT_EQ(asNumber(read(9)), 1);
  // The box was created with an empty address, so this write causes the first navigation.
  write(11, std::string("http://a/"));
  const Lines& lines = trace().lines();
  const auto offline = std::find(lines.begin(), lines.end(), web("offline 1"));
  const auto navigate = std::find(lines.begin(), lines.end(), web("navigate [http://a/]"));
  ASSERT_NE(navigate, lines.end());
  // If the offline line were absent, its iterator would be end(), which is not before navigate, so
  // the check would fail then too.
  EXPECT_LT(offline, navigate);
  EXPECT_THAT(lines, ::testing::Not(::testing::Contains(web("offline 0"))));
}

TEST_F(HtmlViewerTest, OfflineAndSilentWritesReachTheControlAndReadsAnswerTheControl) {
  createQuietBox();
  write(9, 1);
  write(10, 1);
  EXPECT_TRUE(traceMatches("writes", {web("offline 1"), web("silent 1")}, trace()));
  EXPECT_EQ(asNumber(read(9)), 1);
  EXPECT_EQ(asNumber(read(10)), 1);
  EXPECT_EQ(storedBlock(), blockOf({.zoom = 2, .offline = true, .silent = true, .address = ""}));
  // Changes the control behind the box's back. The reads below must follow the control and not the
  // values written earlier.
  control().setOffline(false);
  control().setSilent(false);
  EXPECT_EQ(asNumber(read(9)), 0);
  EXPECT_EQ(asNumber(read(10)), 0);
}

TEST_F(HtmlViewerTest, EveryAddressWriteNavigatesTheSameAndTheEmptyOneToo) {
  createQuietBox();
  write(11, std::string("http://a/"));
  write(11, std::string("http://a/"));
  write(11, std::string());
  // A repeated address navigates again, and an empty one is passed on as well, although an empty
  // stored address causes no navigation at creation.
  EXPECT_EQ(control().navigations(), (Lines{"http://a/", "http://a/", ""}));
  // The last write was empty, which brings the block back to the defaults.
  EXPECT_EQ(storedBlock(), blockOf({}));
}

TEST_F(HtmlViewerTest, WritingStatusTextOrTitleChangesNothing) {
  createQuietBox();
  // Gives both properties known values first, so that a write taking effect would be noticed.
  control().fireStatusTextChange("status");
  control().setLocation("http://here/", "Here");
  headless_.trace().clear();
  const Bytes before = storedBlock();
  write(12, std::string("other"));
  write(13, std::string("other"));
  // Neither write may reach the control, and neither may raise an error.
  EXPECT_TRUE(traceMatches("read-only writes", {}, trace()));
  EXPECT_EQ(readText(12), "status");
  EXPECT_EQ(readText(13), "Here");
  EXPECT_EQ(storedBlock(), before);
}

TEST_F(HtmlViewerTest, DuringANavigationEventTheAddressIsTheEventsAndAfterwardsTheLocation) {
  createQuietBox();
  // The current location differs from the event's address, so each read reveals its source.
  control().setLocation("http://current/", "Current");
  std::vector<std::string> readInHandler;
  bindHandler([&](std::int32_t) { readInHandler.push_back(readText(11)); });

  struct Case {
    const char* name;
    std::function<void(HeadlessWebControl&)> fire;
  };
  const Case cases[] = {
      {"before-navigate", [](HeadlessWebControl& c) { c.fireBeforeNavigate("http://next/"); }},
      {"navigate-complete", [](HeadlessWebControl& c) { c.fireNavigateComplete("http://next/"); }},
      {"document-complete", [](HeadlessWebControl& c) { c.fireDocumentComplete("http://next/"); }},
  };
  for (const Case& c : cases) {
    readInHandler.clear();
    c.fire(control());
    EXPECT_EQ(readInHandler, Lines{"http://next/"}) << c.name;
    EXPECT_EQ(storedBlock(),
              blockOf({.zoom = 2, .offline = false, .silent = false, .address = "http://next/"}))
        << c.name;
    EXPECT_EQ(readText(11), "http://current/") << c.name;
    EXPECT_EQ(storedBlock(),
              blockOf({.zoom = 2, .offline = false, .silent = false, .address = "http://current/"}))
        << c.name;
  }
}

TEST_F(HtmlViewerTest, OtherEventsCarryNoAddress) {
  createQuietBox();
  control().setLocation("http://current/", "Current");
  std::vector<std::string> readInHandler;
  bindHandler([&](std::int32_t) { readInHandler.push_back(readText(11)); });
  control().fireDownloadBegin();
  control().fireTitleChange("T");
  // Neither event brings an address, so a read inside the handler falls back to the control's
  // location.
  EXPECT_EQ(readInHandler, (Lines{"http://current/", "http://current/"}));
}

TEST_F(HtmlViewerTest, StatusTextIsEmptyBeforeTheFirstReportThenTheLastOne) {
  createQuietBox();
  // No report has arrived yet, so the text is empty.
  EXPECT_EQ(readText(12), "");
  std::vector<std::string> readInHandler;
  bindHandler([&](std::int32_t) { readInHandler.push_back(readText(12)); });
  control().fireStatusTextChange("first");
  control().fireStatusTextChange("second");
  control().fireDocumentComplete("http://a/");
  // The third read happens during document-complete, which brings no status text, so the box must
  // have kept "second" from the previous report.
  EXPECT_EQ(readInHandler, (Lines{"first", "second", "second"}));
  EXPECT_EQ(readText(12), "second");
}

TEST_F(HtmlViewerTest, TheTitleIsTheEventsDuringTheTitleEventAndOtherwiseTheLocationName) {
  createQuietBox();
  control().setLocation("http://a/", "Old");
  std::vector<std::string> readInHandler;
  bindHandler([&](std::int32_t) { readInHandler.push_back(readText(13)); });
  control().fireTitleChange("New");
  control().fireDownloadComplete();
  // "New" is visible only while the title event runs. The download event after it already reads
  // the location name again, since the event did not change the location.
  EXPECT_EQ(readInHandler, (Lines{"New", "Old"}));
  EXPECT_EQ(readText(13), "Old");
}

// Reading the title outside its event also stores it in the box. Once the control is gone a read
// can only return that stored text: "Old" if it was read in time, otherwise an empty string.
TEST_F(HtmlViewerTest, ATitleReadOutsideTheTitleEventStaysTheBoxsTitleText) {
  struct Case {
    const char* name;
    bool readBeforeTheEnd;
    std::string expected;  // read once the control is released
  };
  const Case cases[] = {
      {"read before", true, "Old"},
      {"never read", false, ""},
  };
  for (const auto& c : cases) {
    // Each case gets its own platform and host, so its control is again number 0 and destroying
    // its form does not touch the fixture.
    platform::headless::HeadlessPlatform headless;
    RecordingUnitHost host{headless};
    platform::WindowSpec formSpec;
    formSpec.rect = {0, 0, 640, 480};
    const auto form = headless.windows().createWindow(formSpec);
    UnitCreation creation;
    creation.parent = form;
    creation.rect = kBoxRect;
    auto unit = kind_.create(creation, host);
    ASSERT_NE(unit, nullptr);
    headless.webControls().control(0)->setLocation("http://a/", "Old");
    if (c.readBeforeTheEnd) {
      EXPECT_EQ(asText(kind_.readProperty(*unit, 13 - 8)), "Old") << c.name;
    }
    // Tells a callback that never ran apart from one that read an empty title.
    std::string readAtTheEnd = "unread";
    // The box's control is gone by the time it tells the host that it has ended.
    host.afterUnitEnded = [&] { readAtTheEnd = asText(kind_.readProperty(*unit, 13 - 8)); };
    // Destroying the form takes the box and its control with it, and the host's callback runs
    // before this call returns.
    headless.windows().destroyWindow(form);
    EXPECT_EQ(readAtTheEnd, c.expected) << c.name;
  }
}

TEST_F(HtmlViewerTest, EachNotificationRaisesItsEventWithItsArguments) {
  createQuietBox();
  control().fireBeforeNavigate("http://a/");
  control().fireNavigateComplete("http://a/");
  control().fireDownloadBegin();
  control().fireProgressChange(50, 200);
  control().fireDownloadComplete();
  control().fireDocumentComplete("http://a/");
  control().fireStatusTextChange("s");
  control().fireTitleChange("t");
  control().fireCommandStateChange(1, true);
  control().fireCommandStateChange(2, false);
  control().fireNewWindow();
  control().firePropertyChange();
  control().fireQuit();
  control().fireVisible();
  // Each web line comes from the control and the event line below it from the host. Progress 50 of
  // 200 arrives as 25 percent. Command 1 becomes argument 0 and command 2 argument 1, followed by
  // the enabled flag. Property-change, quit and visible raise no event.
  EXPECT_TRUE(traceMatches("notifications",
                           {
                               web("before-navigate [http://a/]"),
                               eventLine(0),
                               web("navigate-complete [http://a/]"),
                               eventLine(1),
                               web("download-begin"),
                               eventLine(2),
                               web("progress 50 200"),
                               eventLine(3, {25}),
                               web("download-complete"),
                               eventLine(4),
                               web("document-complete [http://a/]"),
                               eventLine(5),
                               web("status-text [s]"),
                               eventLine(6),
                               web("title [t]"),
                               eventLine(7),
                               web("command-state 1 1"),
                               eventLine(8, {0, 1}),
                               web("command-state 2 0"),
                               eventLine(8, {1, 0}),
                               web("new-window"),
                               eventLine(9),
                               web("property-change"),
                               web("quit"),
                               web("visible"),
                           },
                           trace()));
}

// Computes progress * 100 / maximum, with halves rounded away from zero: 3 of 8 is 37.5 and gives
// 38, 1 of 200 is 0.5 and gives 1, -1 of 200 gives -1, while 1 of 201 lies just under a half and
// gives 0.
TEST(HtmlViewerProgress, PercentIsMulDivRoundedAndUnclampedWithMaximumZeroGiving100) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t progress;
    std::int32_t maximum;
    std::int32_t percent;
  };
  // A maximum of 0 is handled apart and gives 100 for every progress. The product needs more than
  // 32 bits: kMax of 100 comes out as kMax again, whereas kMax of 1 does not fit the result and
  // gives -1, as MulDiv does on overflow.
  const Case cases[] = {
      {0, 0, 100},       {7, 0, 100},   {-5, 0, 100},  {0, 100, 0},     {50, 100, 50},
      {1, 3, 33},        {2, 3, 67},    {1, 200, 1},   {3, 8, 38},      {1, 201, 0},
      {-1, 200, -1},     {1, -200, -1}, {-1, -200, 1}, {150, 100, 150}, {kMax, kMax, 100},
      {kMax, 100, kMax}, {kMax, 1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(progressPercent(c.progress, c.maximum), c.percent)
        << c.progress << " of " << c.maximum;
  }
}

TEST_F(HtmlViewerTest, CommandsOtherThanForwardAndBackRaiseNothing) {
  createQuietBox();
  for (const std::int32_t command : {0, 3, -1, 0x7FFFFFFF})
    control().fireCommandStateChange(command, true);
  // The control still traces its own command-state lines, so the check looks for event lines
  // instead of an empty trace.
  EXPECT_THAT(trace().lines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("event"))));
}

TEST_F(HtmlViewerTest, OnlyAHandlerAnswering0CancelsANavigationOrANewWindow) {
  createQuietBox();
  struct Case {
    const char* name;
    std::optional<EventResult> bound;  // none: no handler bound
    bool cancelled;
  };
  // Cancelling takes both a handler that ran and an answer of exactly 0. A missing answer, -1, or
  // a 0 without a handler lets the action go ahead.
  const Case cases[] = {
      {"no handler", std::nullopt, false},
      {"no answer", EventResult{true, std::nullopt}, false},
      {"answer 1", EventResult{true, 1}, false},
      {"answer -1", EventResult{true, -1}, false},
      {"answer 0", EventResult{true, 0}, true},
      {"answer 0 but no handler ran", EventResult{false, 0}, false},
  };
  for (const Case& c : cases) {
    // Removes the previous case's answers; with nothing bound again, the case stands for a box
    // without a handler.
    host_.answers.clear();
    if (c.bound) {
      host_.answers[html_viewer_event::kBeforeNavigate] = *c.bound;
      host_.answers[html_viewer_event::kNewWindow] = *c.bound;
    }
    EXPECT_EQ(control().fireBeforeNavigate("http://a/"), c.cancelled) << c.name;
    EXPECT_EQ(control().fireNewWindow(), c.cancelled) << c.name;
  }
}

TEST_F(HtmlViewerTest, AHandlerThatDestroysTheBoxStillHasItsNavigationCancelled) {
  createQuietBox();
  host_.answers[html_viewer_event::kBeforeNavigate] = {true, 0};
  // Destroys the window while the control is still inside its before-navigate notification. The
  // unit object itself stays alive in unit_.
  host_.handler = [&](std::int32_t) { windows().destroyWindow(unit_->window()); };
  // The answer 0 has to travel back to the caller even though the box and its control ended in the
  // meantime.
  EXPECT_TRUE(control().fireBeforeNavigate("http://a/"));
  EXPECT_THAT(trace().lines(),
              ::testing::Contains("unit-ended " + RecordingUnitHost::ids(kWindowId, kUnitId)));
  EXPECT_EQ(headless_.webControls().control(0), nullptr);
}

TEST_F(HtmlViewerTest, ResizingTheBoxFitsTheControlToItsClientArea) {
  createQuietBox();
  // Keeps the position and changes only the size, so the control must stay at 0,0 and take the new
  // 250 by 120.
  windows().setRect(unit_->window(), {10, 20, 250, 120});
  EXPECT_TRUE(traceMatches("resize",
                           {
                               "set-rect #2 10,20 250x120",
                               "resized #2 250x120",
                               "set-rect #3 0,0 250x120",
                               "resized #3 250x120",
                           },
                           trace()));
}

TEST_F(HtmlViewerTest, FocusPassesToTheControlAndTheBoxPaintsOnlyItsWhiteBackground) {
  createQuietBox();
  // The form is shown as well, since a child window is visible only when its parent is.
  windows().show(form_, platform::ShowCommand::ShowNoActivate);
  windows().show(unit_->window(), platform::ShowCommand::ShowNoActivate);
  // Painting happens while messages are delivered, so the paint operations can be inspected only
  // afterwards.
  windows().deliverPendingMessages();
  for (const auto& op : windows().paintOps()) {
    // The form and the control may paint what they like; only the box is limited to white fills.
    if (op.window != unit_->window()) continue;
    EXPECT_EQ(op.kind, platform::headless::PaintOp::Kind::Fill);
    EXPECT_EQ(op.colour, 0x00FFFFFFu);
  }
  headless_.trace().clear();
  windows().setFocus(unit_->window());
  EXPECT_EQ(windows().focus(), control().window());
  // The box receives the focus first and then hands it on, which is why #2 gains and loses it
  // before #3 has it.
  EXPECT_TRUE(
      traceMatches("focus", {"activate #1", "focus #2", "focus-lost #2", "focus #3"}, trace()));
}

TEST_F(HtmlViewerTest, DestructionReleasesTheControlAndEndsTheUnitLast) {
  createQuietBox();
  // Free the box inside unitEnded, as the runtime may: nothing of it may run after that call.
  host_.afterUnitEnded = [&] { unit_.reset(); };
  windows().destroyWindow(form_);
  // The control is finally destroyed before the box, and unit-ended follows the box's own
  // final-destroy. Sent any earlier, it would let the host free a box that still has messages to
  // handle. The form goes last.
  EXPECT_TRUE(traceMatches("destruction",
                           {
                               "destroy #1",
                               "destroy #2",
                               "destroy #3",
                               "final-destroy #3",
                               "final-destroy #2",
                               "unit-ended " + RecordingUnitHost::ids(kWindowId, kUnitId),
                               "final-destroy #1",
                           },
                           trace()));
  EXPECT_EQ(unit_, nullptr);
  EXPECT_EQ(headless_.webControls().control(0), nullptr);
}

TEST(HtmlViewerKindTable, SettingsTypesAndFocus) {
  HtmlViewerKind kind;
  EXPECT_EQ(kind.name(), "HtmlViewer");
  EXPECT_TRUE(kind.takesFocus());
  using T = PropertyType;
  // Entry 0 belongs to index -1, so each index is looked up one place further on. The first and
  // last entries lie just outside the valid range 0 to 5 and have no type.
  const std::vector<std::optional<PropertyType>> expected = {
      std::nullopt, T::Choice, T::Boolean, T::Boolean, T::FileName, T::Text, T::Text, std::nullopt};
  for (int index = -1; index <= 6; ++index) {
    EXPECT_EQ(kind.propertyType(index), expected[static_cast<std::size_t>(index + 1)]) << index;
  }
}

}  // namespace
}  // namespace runtime
