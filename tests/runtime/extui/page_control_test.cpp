/*
 * Drives a page control on the headless platform, from its stored block to events, painting and
 * property writes. The fixture owns a shown top window and at most one unit; input enters at the
 * top window and reaches the container through the window system, and the trace and paint records
 * are then compared. Those records are shared by everything in a test, so showContainer clears
 * them before the part under test begins. Properties are addressed by their number less 8, the
 * form the kind expects.
 */
#include "runtime/extui/page_control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/trace_matchers.h"
#include "runtime/core/stored/log_font_bytes.h"
#include "tests/support/recording_unit_host.h"
#include "window_captions.h"

namespace runtime {
namespace {

using platform::Colour;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;
using platform::headless::PaintOp;
using platform::headless::traceMatches;
using testing::RecordingUnitHost;

constexpr std::uint32_t kWindowId = 0x52010001;
constexpr std::uint32_t kContainerId = 0x16010002;
// The container starts 8 pixels left of its parent's client area, so container and parent
// coordinates differ and a mix-up between them shows in the tests.
constexpr Rect kContainerRect{-8, 0, 688, 400};
constexpr Colour kButtonFace = 0x00F0F0F0;
constexpr Colour kBlack = 0x00000000;
// Colours hold red in the low byte and blue in the third.
constexpr Colour kRed = 0x000000FF;
constexpr Colour kBlue = 0x00FF0000;
constexpr Colour kGrey = 0x00808080;

std::string nameOf(WindowHandle window) {
  return "#" + std::to_string(window.value);
}
std::string pointText(Point p) {
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

// An event of the container as the recording host writes it.
std::string eventLine(std::int32_t index, std::initializer_list<std::int32_t> args = {}) {
  // An event line carries the index and then the arguments, so tab 5 in event 2 ends in "2 5".
  // Without arguments it ends at the index, and can then serve as a prefix too.
  std::string line =
      "event " + RecordingUnitHost::ids(kWindowId, kContainerId) + " " + std::to_string(index);
  for (const std::int32_t arg : args) line += " " + std::to_string(arg);
  return line;
}

const std::string kShowPage = "show-page " + RecordingUnitHost::ids(kWindowId, kContainerId);

platform::LogFont songTi() {
  platform::LogFont font;
  font.height = -12;
  font.weight = 400;
  font.charSet = 0x86;
  // The name is given as escaped bytes, which keeps it independent of the encoding of the source
  // file.
  std::copy_n("\xCB\xCE\xCC\xE5", 4, font.faceName.begin());  // 宋体
  return font;
}

std::vector<TabRecord> tabsWith(const std::vector<std::string>& captions) {
  std::vector<TabRecord> tabs(captions.size());
  for (std::size_t i = 0; i < captions.size(); ++i) tabs[i].caption = captions[i];
  return tabs;
}

// The startup window's container: nineteen tabs, page 18 current, 宋体 captions.
PageControlSettings windowSettings() {
  PageControlSettings settings;
  settings.currentPage = 18;
  settings.captionFont = songTi();
  settings.tabList = writeTabList(tabsWith(windowCaptions()));
  return settings;
}

std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines,
                                           std::string_view prefix) {
  std::vector<std::string> found;
  for (const auto& line : lines) {
    if (line.starts_with(prefix)) found.push_back(line);
  }
  return found;
}

class PageControlTest : public ::testing::Test {
 protected:
  // The top window is shown because the tests send pointer input through it to the container.
  PageControlTest() {
    platform::WindowSpec spec;
    spec.title = "Top";
    spec.rect = {0, 0, 700, 450};
    top_ = windows().createWindow(spec);
    windows().show(top_, platform::ShowCommand::Show);
  }

  platform::headless::HeadlessWindowSystem& windows() { return system_.windows(); }
  platform::headless::Trace& trace() { return system_.trace(); }

  ~PageControlTest() override { endUnit(); }

  // The unit's window goes before the unit, which is its client.
  void endUnit() {
    if (unit_) windows().destroyWindow(unit_->window());
    unit_.reset();
  }

  // Any earlier unit is taken down first, so that a test can create several in turn without two
  // containers lying under the same parent. The result is null when the block cannot be loaded,
  // and the caller has to store it in unit_ for endUnit to clean up.
  std::unique_ptr<Unit> createUnit(const Bytes& block, std::uint32_t styleBits = 0) {
    endUnit();
    UnitCreation creation;
    creation.propertyBlock = block;
    creation.styleBits = styleBits;
    creation.parent = top_;
    creation.childId = 100;
    creation.rect = kContainerRect;
    creation.windowId = kWindowId;
    creation.unitId = kContainerId;
    return kind_.create(creation, host_);
  }

  // A shown container with its first paint done and the records cleared.
  PageControl& showContainer(const PageControlSettings& settings) {
    // The returned reference holds until the next createUnit or endUnit, which destroys the unit
    // behind it.
    unit_ = createUnit(writePageControlBlock(settings));
    EXPECT_NE(unit_, nullptr);
    windows().show(unit_->window(), platform::ShowCommand::ShowNoActivate);
    clearRecords();
    return container();
  }

  // The cast holds because kind_ creates page controls; unit_ must not be null.
  PageControl& container() { return static_cast<PageControl&>(*unit_); }
  std::string name() { return nameOf(container().window()); }

  void clearRecords() {
    // Pending messages go first: a paint still waiting would otherwise be recorded after the
    // clearing and be counted against the test.
    windows().deliverPendingMessages();
    trace().clear();
    windows().clearPaintOps();
  }

  // The middle of a tab's head, in the container's client coordinates.
  Point headCentre(std::size_t tab) {
    // Head rectangles are relative to the strip, so the strip's own corner is added. With 36 by 20
    // heads and the strip at 0,0, tab 1 has its middle at 54,10.
    const Rect strip = container().stripArea();
    for (const TabHead& head : container().stripLayout().heads) {
      if (head.tab == tab) {
        return {strip.x + head.rect.x + head.rect.width / 2,
                strip.y + head.rect.y + head.rect.height / 2};
      }
    }
    // A tab without a head makes the test fail here, and the point 0,0 just lets it run on.
    ADD_FAILURE() << "no head for tab " << tab;
    return {};
  }
  Point onTop(Point inContainer) {
    // Moves a container point into the top window: 54,10 becomes 46,10, since the container lies
    // at -8,0.
    return {inContainer.x + kContainerRect.x, inContainer.y + kContainerRect.y};
  }
  // Sends the press without a release, because picking a tab happens on the press.
  void click(std::size_t tab) { system_.input().buttonDown(top_, onTop(headCentre(tab))); }
  std::string pressLine(std::size_t tab, const char* button = "left") {
    // The trace gives the point in the container's coordinates, so it is not moved through onTop
    // here.
    return "button-down " + name() + " " + button + " " + pointText(headCentre(tab));
  }

  std::vector<PaintOp> paint() {
    std::vector<PaintOp> ops;
    // Paints straight into a local list, so the result holds this one paint and leaves the window
    // system's own records alone.
    platform::headless::RecordingPainter painter(container().window(), windows().defaultGuiFont(),
                                                 ops);
    container().onPaint(painter, {0, 0, kContainerRect.width, kContainerRect.height});
    return ops;
  }

  // Members are built in this order, and host_ takes system_, so system_ has to stay above it.
  // unit_ comes last and is destroyed first, while the host and kind it was made with still exist.
  platform::headless::HeadlessPlatform system_;
  RecordingUnitHost host_{system_};
  PageControlKind kind_;
  WindowHandle top_;
  std::unique_ptr<Unit> unit_;
};

TEST_F(PageControlTest, CreationSelectsTheStoredPageWithoutEventOrPageSwitch) {
  unit_ = createUnit(writePageControlBlock(windowSettings()), platform::style::kTabStop);
  ASSERT_NE(unit_, nullptr);

  EXPECT_EQ(unit_->currentPage(), 18);
  EXPECT_EQ(container().tabs().size(), 19u);
  // The trace has not been cleared since the fixture began, so these checks cover the whole
  // creation.
  EXPECT_THAT(linesStartingWith(trace().lines(), "event"), ::testing::IsEmpty());
  EXPECT_THAT(linesStartingWith(trace().lines(), kShowPage), ::testing::IsEmpty());
  const auto window = unit_->window();
  EXPECT_EQ(windows().parentOf(window), top_);
  EXPECT_EQ(windows().rectOf(window), kContainerRect);
  EXPECT_EQ(windows().stylesOf(window).style,
            platform::style::kTabStop | platform::style::kChild | platform::style::kClipSiblings);
  // Creation leaves the window hidden; showing it is a separate step, which showContainer takes.
  EXPECT_FALSE(windows().isVisible(window));
  EXPECT_EQ(windows().cursorOf(window), platform::Cursor::Arrow);
  EXPECT_EQ(windows().childIdOf(window), 100);
  EXPECT_FALSE(kind_.takesFocus());
}

TEST_F(PageControlTest, BlockCutInsideAFieldCreatesNothing) {
  Bytes block = writePageControlBlock(windowSettings());
  // Ten bytes end inside the third dword. The load fails before a window is made, so nothing is
  // left under the parent.
  block.resize(10);
  EXPECT_EQ(createUnit(block), nullptr);
  EXPECT_THAT(windows().childrenOf(top_), ::testing::IsEmpty());
}

TEST_F(PageControlTest, WindowCompleteShowsTheStoredPageWithoutEvents) {
  showContainer(windowSettings());
  // The page is first shown here and not at creation. The exact trace match also proves that this
  // start-up switch raises no event.
  kind_.onWindowComplete(*unit_);
  EXPECT_TRUE(traceMatches("window complete", {kShowPage}, trace()));
  EXPECT_EQ(unit_->currentPage(), 18);
}

TEST_F(PageControlTest, ClickOnTheCurrentTabRaisesEventTwoOnly) {
  showContainer(windowSettings());
  // A press on a head raises event 2 even when the tab is already current. With no change of page,
  // events 1 and 0 and the repaint stay out.
  click(18);
  EXPECT_TRUE(traceMatches("click on current tab", {pressLine(18), eventLine(2, {18})}, trace()));
  EXPECT_EQ(unit_->currentPage(), 18);
}

TEST_F(PageControlTest, PickingAnotherTabSwitchesBetweenEventsOneAndZero) {
  showContainer(windowSettings());
  click(5);
  // Event 1 comes before the change and names the tab about to be shown, 5, while 18 is still
  // current. Event 0 comes after the page has been shown, so its handler finds the switch
  // complete.
  const std::vector<std::string> expected = {
      pressLine(5),           eventLine(2, {5}), eventLine(1, {5}),
      "invalidate " + name(), kShowPage,         eventLine(0),
  };
  EXPECT_TRUE(traceMatches("pick tab 5", expected, trace()));
  EXPECT_EQ(unit_->currentPage(), 5);
}

TEST_F(PageControlTest, HandlerAnswerToEventOneDecidesTheSwitch) {
  struct Case {
    std::optional<std::int32_t> answer;
    int page;
  };
  // An answer of 0 refuses the switch and keeps page 18. Both an answer of 1 and no answer at all
  // let it go on to page 5.
  const Case cases[] = {{0, 18}, {1, 5}, {std::nullopt, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or(-1));
    showContainer(windowSettings());
    // The host outlives the unit of each case, so an answer from the case before would still apply
    // in the one without an answer.
    host_.answers.clear();
    if (c.answer) host_.answers[page_control_event::kPageChanging] = {true, *c.answer};
    click(5);
    EXPECT_EQ(unit_->currentPage(), c.page);
    const bool switched = c.page == 5;
    EXPECT_EQ(linesStartingWith(trace().lines(), kShowPage).size(), switched ? 1u : 0u);
    EXPECT_EQ(linesStartingWith(trace().lines(), eventLine(0)).size(), switched ? 1u : 0u);
  }
}

TEST_F(PageControlTest, HoverAndRightReleaseReportTheTab) {
  showContainer(windowSettings());
  const Point onHead = headCentre(3);
  const Point belowHeads{onHead.x, 200};
  system_.input().pointerMove(top_, onTop(onHead));
  // A second move over the same head adds its mouse-move line and nothing more: event 3 is raised
  // on entering a head, not on each move within it.
  system_.input().pointerMove(top_, onTop(onHead));
  system_.input().buttonUp(top_, onTop(onHead), platform::MouseButton::Right);
  // Leaving the heads repaints the container to drop the hover look and gives up the capture taken
  // on entering, without an event.
  system_.input().pointerMove(top_, onTop(belowHeads));
  const std::vector<std::string> expected = {
      "mouse-move " + name() + " " + pointText(onHead),
      "invalidate " + name(),
      "capture " + name(),
      eventLine(3, {3}),
      "mouse-move " + name() + " " + pointText(onHead),
      "button-up " + name() + " right " + pointText(onHead),
      eventLine(4, {3}),
      "mouse-move " + name() + " " + pointText(belowHeads),
      "invalidate " + name(),
      "release-capture " + name(),
  };
  EXPECT_TRUE(traceMatches("hover, right release, leave", expected, trace()));
  EXPECT_EQ(container().hoveredTab(), std::nullopt);
}

TEST_F(PageControlTest, HeadsThatIgnoreTheMouseReportNothing) {
  auto settings = windowSettings();
  settings.headsIgnoreMouse = true;
  showContainer(settings);
  // Moving, pressing and right release would raise events 3, 2 and 4 on ordinary heads. The
  // setting silences all three and also keeps the press from switching pages.
  system_.input().pointerMove(top_, onTop(headCentre(5)));
  click(5);
  system_.input().buttonUp(top_, onTop(headCentre(5)), platform::MouseButton::Right);
  EXPECT_THAT(linesStartingWith(trace().lines(), "event"), ::testing::IsEmpty());
  EXPECT_EQ(unit_->currentPage(), 18);
}

TEST_F(PageControlTest, HeadsDrawTheirStateColours) {
  auto tabs = tabsWith({"AAAA", "BBBB", "CCCC", "DDDD"});
  // Four tabs cover four states: tab 0 is current, tab 1 is under the pointer, tab 2 has its own
  // fill and tab 3 is disabled.
  tabs[2].ownFillColours.ordinary = 0x00112233;
  tabs[3].enabled = false;
  auto settings = windowSettings();
  settings.currentPage = 0;
  settings.tabList = writeTabList(tabs);
  showContainer(settings);
  system_.input().pointerMove(top_, onTop(headCentre(1)));

  const auto font = songTi();
  // A head is a fill, then one pixel wide edges on the left, top and right, then the caption. Head
  // 1 covers x 36 to 71, so its right edge is drawn at 36 + 35 = 71.
  auto head = [&](int i, Colour fill, std::string caption, Colour text) {
    const Rect rect{36 * i, 0, 36, 20};
    const auto w = container().window();
    return std::vector<PaintOp>{
        {w, PaintOp::Kind::Fill, rect, fill, {}, {}},
        {w, PaintOp::Kind::Fill, {rect.x, 0, 1, 20}, 0x00FFFFFF, {}, {}},
        {w, PaintOp::Kind::Fill, {rect.x, 0, 36, 1}, 0x00FFFFFF, {}, {}},
        {w, PaintOp::Kind::Fill, {rect.x + 35, 0, 1, 20}, 0x00A0A0A0, {}, {}},
        {w, PaintOp::Kind::Text, rect, text, std::move(caption), font}};
  };
  // The strip is filled before the heads, which cover it. The settings keep their default fill,
  // 0xFF000000 in the stored block, and it is painted as the button face colour.
  std::vector<PaintOp> expected = {
      {container().window(), PaintOp::Kind::Fill, {0, 0, 688, 20}, kButtonFace, {}, {}}};
  for (auto part : {head(0, kButtonFace, "AAAA", kBlue), head(1, kButtonFace, "BBBB", kRed),
                    head(2, 0x00112233, "CCCC", kBlack), head(3, kButtonFace, "DDDD", kGrey)}) {
    expected.insert(expected.end(), part.begin(), part.end());
  }
  EXPECT_EQ(paint(), expected);

  // Disabling the whole window turns all captions grey, including the current one and the one
  // under the pointer, although their tabs stay enabled.
  windows().setEnabled(container().window(), false);
  for (const PaintOp& op : paint()) {
    if (op.kind == PaintOp::Kind::Text) {
      EXPECT_EQ(op.colour, kGrey) << op.text;
    }
  }
}

TEST_F(PageControlTest, StoredBlockAndTabListRoundTripByteForByte) {
  const Bytes block = writePageControlBlock(windowSettings());
  unit_ = createUnit(block);
  ASSERT_NE(unit_, nullptr);
  EXPECT_EQ(kind_.writeBlock(*unit_), block);
  EXPECT_EQ(asBytes(kind_.readProperty(*unit_, 11 - 8)), windowSettings().tabList);

  // An empty caption, a hidden tab and image lists of different use are in the list because each
  // must come back from its own field. The last check compares the decoded records, which a kept
  // copy of the written bytes alone would not satisfy.
  auto tabs = tabsWith({"one", "", "three"});
  tabs[0].imageList1 = {1, 2, 3};
  tabs[1].secondTriple = {4, 5, 6};
  tabs[1].ownFillColours = {0x00000011, 0x00000022, 0x00000033};
  tabs[2].visible = false;
  tabs[2].hint = "hint";
  tabs[2].tabValue = 7;
  const Bytes written = writeTabList(tabs);
  kind_.writeProperty(*unit_, 11 - 8, written);
  EXPECT_EQ(asBytes(kind_.readProperty(*unit_, 11 - 8)), written);
  EXPECT_EQ(std::vector<TabRecord>(container().tabs().begin(), container().tabs().end()), tabs);
}

TEST_F(PageControlTest, EmptyTabListWriteKeepsTheTabsAndEmptiesTheKeptBlock) {
  unit_ = createUnit(writePageControlBlock(windowSettings()));
  ASSERT_NE(unit_, nullptr);
  // Empty bytes are not the same as a written list of no tabs, which does replace the tabs. Here
  // all nineteen tabs and the current page stay.
  kind_.writeProperty(*unit_, 11 - 8, Bytes{});
  EXPECT_EQ(container().tabs().size(), 19u);
  EXPECT_EQ(unit_->currentPage(), 18);
  // This has to be checked before the property is read, since the read fills the kept block again.
  EXPECT_TRUE(container().storedSettings().tabList.empty());
  // A read builds the block afresh from the tabs and keeps it.
  EXPECT_EQ(asBytes(kind_.readProperty(*unit_, 11 - 8)), windowSettings().tabList);
  EXPECT_EQ(container().storedSettings().tabList, windowSettings().tabList);
}

TEST_F(PageControlTest, ContainerLeftWithoutTabsGetsOneEmptyTab) {
  const Bytes noTabs = writeTabList({});
  auto stored = windowSettings();
  stored.tabList = noTabs;
  struct Case {
    const char* road;
    Bytes block;
    bool writeEmptyList;
  };
  // An empty block is accepted and gives the defaults, unlike one cut inside a field. The other
  // two roads begin with page 18 stored or current, which must drop to 0 because the one tab left
  // has that index.
  const Case cases[] = {
      {"no block", {}, false},
      {"stored list without tabs", writePageControlBlock(stored), false},
      {"written list without tabs", writePageControlBlock(windowSettings()), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    unit_ = createUnit(c.block);
    ASSERT_NE(unit_, nullptr);
    if (c.writeEmptyList) kind_.writeProperty(*unit_, 11 - 8, noTabs);
    EXPECT_EQ(std::vector<TabRecord>(container().tabs().begin(), container().tabs().end()),
              std::vector<TabRecord>(1));
    EXPECT_EQ(unit_->currentPage(), 0);
  }
}

TEST_F(PageControlTest, AdoptedUnitsLieInThePageAreaBelowTheHeads) {
  showContainer(windowSettings());
  platform::WindowSpec spec;
  spec.parent = top_;
  // The box's numbers are taken over as container coordinates when it is adopted. Its x stays 8,
  // where converting from the parent at offset -8 would give 16.
  spec.rect = {8, 24, 544, 376};
  spec.styles.style = platform::style::kChild;
  const WindowHandle box = windows().createWindow(spec);
  windows().show(box, platform::ShowCommand::ShowNoActivate);

  ASSERT_TRUE(unit_->adoptChild(box));
  // Two rows of 20 pixel heads make the strip 40 high and leave 400 - 40 = 360 for the page area.
  EXPECT_EQ(container().stripLayout().height(), 40);
  EXPECT_EQ(windows().rectOf(container().pageAreaWindow()), (Rect{0, 40, 688, 360}));
  EXPECT_EQ(windows().parentOf(box), container().pageAreaWindow());
  // The box now counts from the page area's corner: 24 - 40 = -16. It keeps its place in the
  // container, and the 16 rows above the page area are cut off, which is why a head there still
  // gets the pointer.
  EXPECT_EQ(windows().rectOf(box), (Rect{8, -16, 544, 376}));
  // A head of the second row, over the top of the box as stored, goes to the container.
  EXPECT_EQ(windows().hitTest(top_, onTop(headCentre(11))), container().window());
  EXPECT_EQ(windows().hitTest(top_, onTop({100, 100})), box);

  // Hiding the heads moves the page area to the container's top, and the box's y goes back from
  // -16 to 24 so that it does not move in the container.
  kind_.writeProperty(*unit_, 13 - 8, std::int32_t{1});
  EXPECT_EQ(windows().rectOf(container().pageAreaWindow()), (Rect{0, 0, 688, 400}));
  EXPECT_EQ(windows().rectOf(box), (Rect{8, 24, 544, 376}));
}

TEST_F(PageControlTest, CaptionFontReadsBackAsItsStoredBytes) {
  unit_ = createUnit(writePageControlBlock(windowSettings()));
  ASSERT_NE(unit_, nullptr);
  ByteWriter expected;
  // The expected bytes come from the writer used for stored blocks, so the property and the block
  // must agree on the font's layout.
  writeLogFont(expected, songTi());
  EXPECT_EQ(asBytes(kind_.readProperty(*unit_, 10 - 8)), expected.bytes());
}

TEST(PageControlKindTest, PropertyTableGivesEachSettingsTypeCode) {
  const std::map<int, std::uint32_t> expected = {
      {8, 1006},  {9, 1003},  {10, 1013}, {11, 1009}, {12, 1001}, {13, 1003}, {14, 1003},
      {18, 1001}, {19, 1006}, {20, 1003}, {21, 1006}, {22, 1009}, {23, 1009}, {24, 1009},
      {25, 1009}, {28, 1003}, {29, 1014}, {30, 1014}, {31, 1014}, {34, 1014}, {35, 1014},
      {38, 1014}, {39, 1014}, {40, 1014}, {44, 1014}, {47, 1003}, {48, 1003}, {49, 1003},
      {53, 1003}, {54, 1014}, {55, 1014}, {56, 1014}, {62, 1003},
  };
  PageControlKind kind;
  // The range runs past both ends of the table. Numbers below 8 turn into negative indexes, and
  // these, like the gaps in the table, must give no type.
  for (int property = 0; property < 80; ++property) {
    SCOPED_TRACE(property);
    const auto type = kind.propertyType(property - 8);
    const auto known = expected.find(property);
    if (known == expected.end()) {
      EXPECT_FALSE(type.has_value());
    } else {
      ASSERT_TRUE(type.has_value());
      EXPECT_EQ(static_cast<std::uint32_t>(*type), known->second);
    }
  }
}

// Each write by index changes its own setting and no other, reads back as held, and repaints
// what the setting shows in: the container ("C"), the page area ("P") or nothing.
TEST_F(PageControlTest, EveryWriteByIndexReachesItsOwnSettingAndRepaintsWhatItShows) {
  struct Case {
    int property;
    PropertyValue written;
    // What a read gives after limits are applied: 9 written to property 8 reads as 3 and -2 as 0,
    // while a flag written as 7 reads as 1.
    PropertyValue read;
    // Makes the expected change on a copy of the settings held before the write, so a write that
    // touches another field fails the comparison.
    std::function<void(PageControlSettings&)> change;
    // Letters follow the order of the repaint lines. "CP" means the container first and then the
    // page area, and a repeated repaint would add a letter and fail.
    std::string repainted;
  };
  using S = PageControlSettings;
  const std::int32_t one = 1;
  // The cases share one container and their changes add up, so order matters. Head style is set to
  // 3 while heads are not slanted; near the end, slanting them clears that 3, and the last case
  // sets style 2 and clears the slant again.
  const std::vector<Case> cases = {
      {8, std::int32_t{9}, std::int32_t{3}, [](S& s) { s.tabPosition = 3; }, "C"},
      {8, std::int32_t{-2}, std::int32_t{0}, [](S& s) { s.tabPosition = 0; }, "C"},
      {9, std::int32_t{0}, std::int32_t{0}, [](S& s) { s.multiRow = false; }, "C"},
      {13, std::int32_t{7}, one, [](S& s) { s.hideTabHeads = true; }, "C"},
      {13, std::int32_t{0}, std::int32_t{0}, [](S& s) { s.hideTabHeads = false; }, "C"},
      {14, std::int32_t{7}, one, [](S& s) { s.headsIgnoreMouse = true; }, "C"},
      {18, std::int32_t{-5}, std::int32_t{0}, [](S& s) { s.tabRowHeight = 0; }, "C"},
      {18, std::int32_t{30}, std::int32_t{30}, [](S& s) { s.tabRowHeight = 30; }, "C"},
      {19, std::int32_t{7}, std::int32_t{3}, [](S& s) { s.headStyle = 3; }, "CP"},
      {21, std::int32_t{4}, one, [](S& s) { s.headContentPlacement = 1; }, "C"},
      {21, std::int32_t{-4}, std::int32_t{0}, [](S& s) { s.headContentPlacement = 0; }, "C"},
      {22, Bytes{1, 2}, Bytes{1, 2},
       [](S& s) {
         s.headImageList1 = {1, 2};
       },
       ""},
      {23, Bytes{3}, Bytes{3}, [](S& s) { s.headImageList2 = {3}; }, ""},
      {24, Bytes{4, 5}, Bytes{4, 5},
       [](S& s) {
         s.scrollButtonImages = {4, 5};
       },
       ""},
      {25, Bytes{6}, Bytes{6}, [](S& s) { s.containerPicture = {6}; }, ""},
      {28, std::int32_t{2}, one, [](S& s) { s.shadedHeads = true; }, "C"},
      {29, std::int32_t{0x29}, std::int32_t{0x29}, [](S& s) { s.ordinaryHeadFillColour = 0x29; },
       "C"},
      {30, std::int32_t{0x30}, std::int32_t{0x30}, [](S& s) { s.hoverHeadFillColour = 0x30; }, "C"},
      {31, std::int32_t{0x31}, std::int32_t{0x31}, [](S& s) { s.currentHeadFillColour = 0x31; },
       "C"},
      {34, std::int32_t{0x34}, std::int32_t{0x34}, [](S& s) { s.pageBackgroundColour = 0x34; },
       "P"},
      {35, std::int32_t{0x35}, std::int32_t{0x35}, [](S& s) { s.headOutlineColour = 0x35; }, "C"},
      {38, std::int32_t{0x38}, std::int32_t{0x38}, [](S& s) { s.ordinaryCaptionColour = 0x38; },
       "C"},
      {39, std::int32_t{0x39}, std::int32_t{0x39}, [](S& s) { s.hoverCaptionColour = 0x39; }, "C"},
      {40, std::int32_t{0x40}, std::int32_t{0x40}, [](S& s) { s.currentCaptionColour = 0x40; },
       "C"},
      {44, std::int32_t{0x44}, std::int32_t{0x44}, [](S& s) { s.stripBackgroundColour = 0x44; },
       "C"},
      {47, std::int32_t{3}, one, [](S& s) { s.sideCaptionLayout = true; }, "C"},
      {48, std::int32_t{3}, one, [](S& s) { s.showHiddenTabs = true; }, "C"},
      {49, std::int32_t{3}, one, [](S& s) { s.pickDisabledTabs = true; }, "C"},
      {53, std::int32_t{3}, one, [](S& s) { s.fixedShadingColours = true; }, "C"},
      {54, std::int32_t{0x54}, std::int32_t{0x54}, [](S& s) { s.ordinaryShadingColour = 0x54; },
       "C"},
      {55, std::int32_t{0x55}, std::int32_t{0x55}, [](S& s) { s.hoverShadingColour = 0x55; }, "C"},
      {56, std::int32_t{0x56}, std::int32_t{0x56}, [](S& s) { s.currentShadingColour = 0x56; },
       "C"},
      {62, std::int32_t{3}, one, [](S& s) { s.noHoverOnCurrentHead = true; }, "C"},
      // Slanted heads and a head style other than 0 exclude each other.
      {20, std::int32_t{5}, one,
       [](S& s) {
         s.slantedHeads = 1;
         s.headStyle = 0;
       },
       "CP"},
      {19, std::int32_t{2}, std::int32_t{2},
       [](S& s) {
         s.headStyle = 2;
         s.slantedHeads = 0;
       },
       "CP"},
  };
  showContainer(windowSettings());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    // Taken anew for each case, because the writes before it remain in force.
    PageControlSettings expected = container().storedSettings();
    c.change(expected);
    // Also delivers the repaint asked for by the case before, so that it cannot be mixed with this
    // write's records.
    clearRecords();
    kind_.writeProperty(*unit_, c.property - 8, c.written);
    EXPECT_EQ(container().storedSettings(), expected);
    EXPECT_EQ(kind_.readProperty(*unit_, c.property - 8), c.read);
    std::string repainted;
    for (const auto& line : linesStartingWith(trace().lines(), "invalidate ")) {
      if (line == "invalidate " + name()) repainted += "C";
      if (line == "invalidate " + nameOf(container().pageAreaWindow())) repainted += "P";
    }
    EXPECT_EQ(repainted, c.repainted);
  }
}

}  // namespace
}  // namespace runtime
