/*
 * Drives a hyperlink label through a headless platform and compares its paint operations, its
 * trace lines and the shell calls it makes. The fixture creates the label from a written property
 * block under a shown top window, and its helpers turn label coordinates into pointer input.
 * Paints and messages are queued, so a test has to settle before it reads or clears the records.
 * The tests go from creation and colours through painting, fonts, capture and opening links to the
 * property interface. Opening has two stages: the shell is asked first, and if it fails the
 * command line registered for ".htm" is run.
 */
#include "runtime/core/hyperlink/hyperlink_label.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/trace_matchers.h"
#include "tests/support/recording_unit_host.h"

namespace runtime {
namespace {

using platform::Colour;
using platform::Point;
using platform::Rect;
using platform::headless::HeadlessShell;
using platform::headless::PaintOp;
using platform::headless::traceMatches;
using testing::RecordingUnitHost;

constexpr std::uint32_t kWindowId = 0x52010001;
constexpr std::uint32_t kUnitId = 0x16010024;
constexpr Rect kLabelRect{10, 20, 120, 16};
// The label has no frame in the painting tests, so its client area has the full size of its
// rectangle, moved to the origin.
constexpr Rect kLabelClient{0, 0, 120, 16};
constexpr Colour kHover = 0x00C56A31;
constexpr Colour kVisited = 0x00000080;
constexpr Colour kBlue = 0x00FF0000;
constexpr Colour kRed = 0x000000FF;
constexpr Colour kButtonFace = 0x00F0F0F0;

// Gives a handle the form it has in trace lines, such as "#3".
std::string handleName(platform::WindowHandle window) {
  return "#" + std::to_string(window.value);
}

// The hover colour is set here because its default comes from the system highlight when a block is
// loaded. The other colours keep the defaults of the settings struct.
HyperLinkerSettings webLink(std::string caption, std::string address) {
  HyperLinkerSettings settings;
  settings.caption = std::move(caption);
  settings.linkKind = 1;
  settings.webAddress = std::move(address);
  settings.hoverColour = kHover;
  return settings;
}

// Member order matters: host_ is built on system_, and unit_ comes last so that the label is
// destroyed while the host and the platform still exist.
class HyperLinkerTest : public ::testing::Test {
 protected:
  HyperLinkerTest() {
    platform::WindowSpec spec;
    spec.title = "Top";
    spec.rect = {0, 0, 400, 200};
    top_ = windows().createWindow(spec);
    windows().show(top_, platform::ShowCommand::Show);
  }

  platform::headless::HeadlessWindowSystem& windows() { return system_.windows(); }
  HeadlessShell& shell() { return system_.shell(); }
  platform::headless::Trace& trace() { return system_.trace(); }

  // The unit is returned and not stored, so a test can hold a second one beside unit_. The result
  // is null when creation fails.
  std::unique_ptr<Unit> createUnit(const Bytes& block, std::uint32_t styleBits = 0) {
    UnitCreation creation;
    creation.propertyBlock = block;
    creation.styleBits = styleBits;
    creation.parent = top_;
    creation.childId = 7;
    creation.rect = kLabelRect;
    creation.windowId = kWindowId;
    creation.unitId = kUnitId;
    return kind_.create(creation, host_);
  }

  // A shown label with its first paint done and the trace cleared.
  HyperLinker& showLabel(const HyperLinkerSettings& settings) {
    unit_ = createUnit(writeHyperLinkerBlock(settings));
    EXPECT_NE(unit_, nullptr);
    // The unit is created hidden, so without this call there would be no first paint.
    windows().show(unit_->window(), platform::ShowCommand::ShowNoActivate);
    // Delivers the first paint. Its operations and trace lines stay on record until clearRecords
    // is called, and some tests read them.
    settle();
    return label();
  }

  // The cast holds because kind_ creates the unit. unit_ must not be null here.
  HyperLinker& label() { return static_cast<HyperLinker&>(*unit_); }
  std::string name() { return handleName(label().window()); }

  void settle() { windows().deliverPendingMessages(); }
  void clearRecords() {
    // Pending messages go first, otherwise a paint still in the queue would land in the records
    // just cleared.
    settle();
    trace().clear();
    windows().clearPaintOps();
  }

  // Points relative to the label's own client area.
  void moveTo(Point p) {
    // Input is given in the coordinates of the top window: label point 5,5 becomes 15,25. Points
    // outside the label, such as -5,5, are allowed and are used to leave it.
    system_.input().pointerMove(top_, {kLabelRect.x + p.x, kLabelRect.y + p.y});
  }
  void press(Point p = {5, 5}) {
    system_.input().buttonDown(top_, {kLabelRect.x + p.x, kLabelRect.y + p.y});
  }

  // Returns only the operations added since the last clearing, so that each step of a test sees
  // its own paints.
  std::vector<PaintOp> paintsNow() {
    settle();
    std::vector<PaintOp> ops = windows().paintOps();
    windows().clearPaintOps();
    return ops;
  }

  PaintOp fill(Colour colour) {
    return PaintOp{label().window(), PaintOp::Kind::Fill, kLabelClient, colour, {}, {}};
  }
  PaintOp text(std::string shown, Colour colour, const platform::LogFont& font) {
    return PaintOp{label().window(), PaintOp::Kind::Text, kLabelClient,
                   colour,           std::move(shown),    font};
  }
  // This is the expected text for a label whose stored font is missing or has an unusable length.
  PaintOp text(std::string shown, Colour colour) {
    return text(std::move(shown), colour, windows().defaultGuiFont());
  }

  platform::headless::HeadlessPlatform system_;
  RecordingUnitHost host_{system_};
  HyperLinkerKind kind_;
  platform::WindowHandle top_;
  std::unique_ptr<Unit> unit_;
};

TEST_F(HyperLinkerTest, CreatesAHiddenChildWindowWithTheCaptionHandCursorAndNoBorder) {
  HyperLinkerSettings settings = webLink("caption", "http://zelvara.com.cn");
  trace().clear();
  // The disabled bit is passed in to show that the caller's style bits reach the window. Child
  // 0x40000000, disabled 0x08000000 and clip siblings 0x04000000 add up to the 0x4C000000 expected
  // below, without the visible bit.
  unit_ = createUnit(writeHyperLinkerBlock(settings), platform::style::kDisabled);
  ASSERT_NE(unit_, nullptr);
  const auto window = unit_->window();
  EXPECT_TRUE(
      traceMatches("creation",
                   {"create " + handleName(window) + " parent " + handleName(top_) + " id 7",
                    "set-styles " + handleName(window) + " 0x4C000000 0x00000000"},
                   trace()));
  EXPECT_FALSE(windows().isVisible(window));
  EXPECT_EQ(windows().textOf(window), "caption");
  EXPECT_EQ(windows().cursorOf(window), platform::Cursor::Hand);
  EXPECT_EQ(windows().rectOf(window), kLabelRect);
  EXPECT_EQ(windows().childIdOf(window), 7);
  EXPECT_FALSE(label().hovered());
  EXPECT_FALSE(label().visited());
}

TEST_F(HyperLinkerTest, HoverColourDefaultsToTheHighlightWhenTheDefaultsAreSet) {
  windows().setSystemColour(platform::SystemColour::Highlight, 0x00123456);
  unit_ = createUnit({});
  ASSERT_NE(unit_, nullptr);
  // The highlight changes again after creation. The property must still read 0x00123456, because
  // the default is taken once, when the block is loaded.
  windows().setSystemColour(platform::SystemColour::Highlight, 0x00654321);
  // Property indexes are written as a setting's number less 8, the number of the first setting, so
  // 14 - 8 is index 6.
  EXPECT_EQ(kind_.readProperty(*unit_, 14 - 8), PropertyValue{std::int32_t{0x00123456}});
  EXPECT_EQ(kind_.readProperty(*unit_, 12 - 8), PropertyValue{std::int32_t{0x00FF0000}});
  EXPECT_EQ(kind_.readProperty(*unit_, 13 - 8), PropertyValue{std::int32_t{0x00000080}});
  EXPECT_EQ(kind_.readProperty(*unit_, 15 - 8),
            PropertyValue{static_cast<std::int32_t>(0xFF000000)});

  const Bytes stored = writeHyperLinkerBlock(webLink("a", "b"));
  // A colour stored in the block wins over the current highlight.
  auto storedUnit = createUnit(stored);
  ASSERT_NE(storedUnit, nullptr);
  EXPECT_EQ(kind_.readProperty(*storedUnit, 14 - 8), PropertyValue{std::int32_t{kHover}});
}

TEST_F(HyperLinkerTest, CreationFailsOnANewerOrCutBlockOrARefusedWindow) {
  const Bytes good = writeHyperLinkerBlock(webLink("caption", "http://x"));
  Bytes newer = good;
  // The version is little-endian, so changing its low byte turns version 1 into version 2.
  newer[0] = 2;
  Bytes allOnes = good;
  // As a signed number this version would be -1 and would pass a check for "at most 1", so the
  // case needs an unsigned comparison.
  allOnes[0] = allOnes[1] = allOnes[2] = allOnes[3] = 0xFF;
  // The web address is the last text in the block. Without its final byte, its stored length
  // reaches past the end.
  const Bytes cut(good.begin(), good.end() - 1);
  for (const Bytes& block : {newer, allOnes, cut}) {
    trace().clear();
    EXPECT_EQ(createUnit(block), nullptr);
    EXPECT_TRUE(trace().lines().empty()) << "no window is made for a block that cannot be read";
  }
  // Only windows with a parent are refused, which is the case for the label. The block is good
  // this time, so the null result comes from the window alone.
  windows().refuseCreation([](const platform::WindowSpec& spec) { return spec.parent.value != 0; });
  EXPECT_EQ(createUnit(good), nullptr);
}

TEST_F(HyperLinkerTest, ColourFollowsHoverVisitedAndTextStatesThroughPressesAndLeaves) {
  showLabel(webLink("QB", "http://bbs.zelvara.com.cn/t"));
  clearRecords();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::optional<Colour> painted;  // none: nothing is repainted
    bool visitedAfter;
  };
  // The order of the steps matters, since each one starts in the state left by the one before.
  // Hover wins over visited, so the successful press paints the hover colour again although
  // visited is now set. The failed press clears visited without a repaint, and the change shows
  // only when the pointer leaves and the text turns blue instead of the visited colour.
  const std::vector<Step> steps = {
      {"pointer enters",
       [&] {
         moveTo({5, 5});
       },
       kHover, false},
      {"press opens", [&] { press(); }, kHover, true},
      {"pointer leaves",
       [&] {
         moveTo({-5, 5});
       },
       kVisited, true},
      {"pointer enters again",
       [&] {
         moveTo({5, 5});
       },
       kHover, true},
      {"press fails",
       [&] {
         // Results up to 32 count as failures. No ".htm" handler is registered here, so the
         // fallback fails as well and the press as a whole does not open anything.
         shell().setOpenResult("http://bbs.zelvara.com.cn/t", 2);
         press();
       },
       std::nullopt, false},
      {"pointer leaves after the failure",
       [&] {
         // The label is 16 high, so y = 50 is below it.
         moveTo({5, 50});
       },
       kBlue, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    const auto ops = paintsNow();
    if (step.painted) {
      // A repaint is exactly one fill followed by one text. The comparison also fails on a second
      // paint within the same step.
      EXPECT_EQ(ops, (std::vector<PaintOp>{fill(kButtonFace), text("QB", *step.painted)}));
    } else {
      EXPECT_TRUE(ops.empty());
    }
    EXPECT_EQ(label().visited(), step.visitedAfter);
  }
}

TEST_F(HyperLinkerTest, ButtonFaceBackgroundIsLookedUpAtEveryPaintOtherColoursAreUsedUnchanged) {
  HyperLinkerSettings settings = webLink("x", "http://x");
  // The same value means the button face when it is the background, but as a text colour it has no
  // special meaning and must reach the painter unchanged.
  settings.textColour = 0xFF000000;
  showLabel(settings);
  clearRecords();
  // The new colour is set after the first paint. Had the label kept the colour it looked up then,
  // the fill would show the old one.
  windows().setSystemColour(platform::SystemColour::ButtonFace, 0x00112233);
  windows().invalidate(label().window());
  EXPECT_EQ(paintsNow(), (std::vector<PaintOp>{fill(0x00112233), text("x", 0xFF000000)}));

  // Writing the property invalidates the label by itself, so no call to invalidate is needed.
  kind_.writeProperty(label(), 15 - 8, std::int32_t{0x00ABCDEF});
  EXPECT_EQ(paintsNow(), (std::vector<PaintOp>{fill(0x00ABCDEF), text("x", 0xFF000000)}));
}

TEST_F(HyperLinkerTest, AnEmptyDirtyBoxPaintsNothing) {
  showLabel(webLink("x", "http://x"));
  std::vector<PaintOp> ops;
  // A painter built by hand lets the test pass dirty boxes of its own choice directly to onPaint.
  platform::headless::RecordingPainter painter(label().window(), windows().defaultGuiFont(), ops);
  // A width of 0 makes the box empty although its height is 10.
  label().onPaint(painter, Rect{3, 3, 0, 10});
  EXPECT_TRUE(ops.empty());
  label().onPaint(painter, Rect{3, 4, 20, 5});
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].rect, (Rect{3, 4, 20, 5})) << "the fill covers the dirty box only";
  EXPECT_EQ(ops[1].rect, kLabelClient) << "the text is centred in the whole client area";
}

TEST_F(HyperLinkerTest, AnEmptyCaptionShowsTheAddressOfTheLinkKind) {
  struct Case {
    std::int32_t linkKind;
    const char* shown;
  };
  // Kind 0 selects the e-mail address. Kind 7 is out of range but still selects the web address,
  // as 1 does.
  for (const Case& c : {Case{1, "http://web"}, Case{7, "http://web"}, Case{0, "me@zelvara"}}) {
    SCOPED_TRACE(c.linkKind);
    HyperLinkerSettings settings = webLink("", "http://web");
    settings.linkKind = c.linkKind;
    settings.emailAddress = "me@zelvara";
    showLabel(settings);
    // These operations come from the first paint made by showLabel, so the records must not be
    // cleared before this line.
    const auto ops = windows().paintOps();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.back().text, c.shown);
    // The window goes before unit_ is replaced in the next round, and the records are cleared so
    // that the next case does not read this label's paints.
    windows().destroyWindow(label().window());
    clearRecords();
  }
}

TEST_F(HyperLinkerTest, PaintShowsTheWindowTextWhileReadingGivesTheCaptionSetting) {
  showLabel(webLink("caption", "http://web"));
  clearRecords();
  // This changes the window's text behind the label's back and leaves the caption setting alone.
  // Painting then falls back to the address, while reading the property still gives "caption".
  windows().setText(label().window(), "");
  windows().invalidate(label().window());
  EXPECT_EQ(paintsNow(), (std::vector<PaintOp>{fill(kButtonFace), text("http://web", kBlue)}));
  EXPECT_EQ(kind_.readProperty(label(), 8 - 8), PropertyValue{std::string("caption")});
}

TEST_F(HyperLinkerTest, WritingAnAddressRepaintsOnlyWhenTheCaptionIsEmpty) {
  showLabel(webLink("", "http://old"));
  clearRecords();
  // With an empty caption the address is the visible text, so writing it has to repaint.
  kind_.writeProperty(label(), 11 - 8, std::string("http://new"));
  EXPECT_EQ(paintsNow(), (std::vector<PaintOp>{fill(kButtonFace), text("http://new", kBlue)}));

  kind_.writeProperty(label(), 8 - 8, std::string("caption"));
  clearRecords();
  kind_.writeProperty(label(), 11 - 8, std::string("http://newer"));
  kind_.writeProperty(label(), 10 - 8, std::string("a@b"));
  // Neither address is visible while there is a caption, so the writes leave no trace line at all.
  // The next check shows that the value was stored all the same.
  EXPECT_TRUE(trace().lines().empty());
  EXPECT_EQ(kind_.readProperty(label(), 11 - 8), PropertyValue{std::string("http://newer")});
}

TEST_F(HyperLinkerTest, ASixtyByteFontIsDrawnWithFiveFieldsReplacedOtherLengthsWithTheDefault) {
  platform::LogFont stored;
  stored.height = -12;
  stored.weight = 700;
  stored.charSet = 0x86;
  stored.outPrecision = 3;
  stored.clipPrecision = 2;
  stored.quality = 1;
  stored.pitchAndFamily = 0x31;
  stored.faceName = {'S', 'i', 'm', 'S', 'u', 'n'};
  Bytes fontBytes(platform::kLogFontBytes);
  // The stored bytes are a plain memory image of LogFont, so the struct must be kLogFontBytes long
  // with the same field layout.
  std::memcpy(fontBytes.data(), &stored, fontBytes.size());
  // Height, weight and face name are drawn as stored. The five fields set below are replaced for
  // drawing, whatever the block holds.
  platform::LogFont drawn = stored;
  drawn.charSet = 1;
  drawn.outPrecision = 0;
  drawn.clipPrecision = 0;
  drawn.quality = 2;
  drawn.pitchAndFamily = 0;

  HyperLinkerSettings settings = webLink("x", "http://x");
  settings.font = fontBytes;
  showLabel(settings);
  EXPECT_EQ(windows().paintOps().back(), text("x", kBlue, drawn));

  clearRecords();
  // One byte less than the required length makes the font unusable. The default font is drawn, but
  // the property still returns the 59 bytes as written.
  Bytes shorter(fontBytes.begin(), fontBytes.end() - 1);
  kind_.writeProperty(label(), 17 - 8, shorter);
  EXPECT_EQ(paintsNow().back(), text("x", kBlue));
  EXPECT_EQ(kind_.readProperty(label(), 17 - 8), PropertyValue{shorter});
}

TEST_F(HyperLinkerTest, HoverTakesTheCaptureRetakesALostOneAndEndsOnTheRightOrBottomEdge) {
  showLabel(webLink("x", "http://x"));
  clearRecords();
  const std::string l = name();
  // Settling after each move puts the paint line directly after the move that caused it. Without
  // it, the paints of several moves could merge.
  const auto moveAndPaint = [&](Point p) {
    moveTo(p);
    settle();
  };
  // The first move inside starts the hover: it repaints and takes the capture. The move to 0,0 is
  // still inside and changes nothing.
  moveAndPaint({5, 5});
  moveAndPaint({0, 0});
  windows().releaseCapture();  // another window took the pointer and let it go
  // The label is still hovered, so it takes the capture back but does not repaint, as the colour
  // is the same.
  moveAndPaint({6, 6});
  // The label is 120 wide, so valid x values run from 0 to 119 and 120 is already outside. The
  // captured move still reaches the label, which releases the capture and repaints.
  moveAndPaint({120, 6});
  moveAndPaint({6, 6});
  // The bottom edge works the same way: with a height of 16, y = 16 is outside.
  moveAndPaint({6, 16});
  EXPECT_TRUE(traceMatches("hover road",
                           {
                               "mouse-move " + l + " 5,5",
                               "invalidate " + l,
                               "capture " + l,
                               "paint " + l,
                               "mouse-move " + l + " 0,0",
                               "release-capture " + l,
                               "mouse-move " + l + " 6,6",
                               "capture " + l,
                               "mouse-move " + l + " 120,6",
                               "release-capture " + l,
                               "invalidate " + l,
                               "paint " + l,
                               "mouse-move " + l + " 6,6",
                               "invalidate " + l,
                               "capture " + l,
                               "paint " + l,
                               "mouse-move " + l + " 6,16",
                               "release-capture " + l,
                               "invalidate " + l,
                               "paint " + l,
                           },
                           trace()));
  EXPECT_FALSE(label().hovered());
}

TEST_F(HyperLinkerTest, HidingOrDestroyingReleasesTheCaptureAndTheEndIsReportedLast) {
  showLabel(webLink("x", "http://x"));
  // The hover takes the capture, so there is one to release when the label is hidden.
  moveTo({5, 5});
  clearRecords();
  const std::string l = name();
  windows().show(label().window(), platform::ShowCommand::Hide);
  EXPECT_TRUE(traceMatches("hide", {"show " + l + " hide", "hiding " + l, "release-capture " + l},
                           trace()));
  EXPECT_FALSE(windows().capture());

  trace().clear();
  windows().destroyWindow(label().window());
  ASSERT_FALSE(trace().lines().empty());
  // The host is told about the end only after the window's final destroy message. The two numbers
  // in the line are kWindowId and kUnitId from the creation data.
  EXPECT_EQ(trace().lines().back(), "unit-ended 0x52010001/0x16010024");
  EXPECT_EQ(trace().lines()[trace().lines().size() - 2], "final-destroy " + l);
}

TEST_F(HyperLinkerTest, APressOpensItsTargetOnceAsTheButtonGoesDown) {
  struct Case {
    const char* what;
    std::int32_t linkKind;
    const char* email;
    const char* web;
    std::vector<HeadlessShell::Open> opens;
  };
  using platform::ShowState;
  // An address without a scheme goes to the shell unchanged, while an e-mail address gets
  // "mailto:" in front. When the address of the chosen kind is empty nothing is opened, even if
  // the other address is filled.
  const std::vector<Case> cases = {
      {"web link",
       1,
       "a@b",
       "http://zelvara.com.cn/x",
       {{{}, "open", "http://zelvara.com.cn/x", ShowState::Show}}},
      {"host without scheme", 1, "", "nongbbs.net", {{{}, "open", "nongbbs.net", ShowState::Show}}},
      {"e-mail link", 0, "a@b", "http://web", {{{}, "open", "mailto:a@b", ShowState::Show}}},
      {"web link without address", 1, "a@b", "", {}},
      {"e-mail link without address", 0, "", "http://web", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The shell keeps its list of opens across all cases, so each case looks only at the entries
    // added after this count.
    const auto opened = static_cast<std::ptrdiff_t>(shell().opens().size());
    HyperLinkerSettings settings = webLink("x", c.web);
    settings.linkKind = c.linkKind;
    settings.emailAddress = c.email;
    showLabel(settings);
    moveTo({5, 5});
    // A double click must open the target once, not twice, and the right press after it must add
    // nothing.
    system_.input().doubleClick(top_, {kLabelRect.x + 5, kLabelRect.y + 5});
    system_.input().buttonDown(top_, {kLabelRect.x + 5, kLabelRect.y + 5},
                               platform::MouseButton::Right);
    const std::vector<HeadlessShell::Open> opens(shell().opens().begin() + opened,
                                                 shell().opens().end());
    EXPECT_EQ(opens, c.opens);
    // Only an open that took place marks the link as visited. A press on a link without an address
    // leaves it unvisited.
    EXPECT_EQ(label().visited(), !c.opens.empty());
    windows().destroyWindow(label().window());
    clearRecords();
  }
}

// The shell cannot open the target, so the ".htm" handler's command line gets it.
TEST_F(HyperLinkerTest, FallbackRunsTheHtmHandlersCommandLineCutAtItsPlaceholder) {
  const std::string host = "nongbbs.net";
  // "/usr/bin/browser ", the blank and the target fill 519 bytes.
  const std::string longest = "http://" + std::string(519 - 18 - 7, 'a');
  struct Case {
    const char* what;
    std::string handlerCommand;
    std::string target;
    std::optional<std::string> run;  // none: nothing runs and the open fails
  };
  // The command is cut at the first quoted "%1", or at the first bare %1 if there is no quoted
  // one, and everything after the cut is dropped. One blank and the target are then appended. In
  // "/usr/bin/browser %1 --private" the blank before the placeholder stays, so two blanks stand
  // before the target; without a placeholder there is only one. If nothing but blanks is left
  // before the cut, nothing runs.
  const std::vector<Case> cases = {
      {"quoted placeholder, switches after it",
       R"("C:\Program Files\Browser\browser.exe" -osint -url "%1" --new-window)", host,
       R"("C:\Program Files\Browser\browser.exe" -osint -url  nongbbs.net)"},
      {"bare placeholder", "/usr/bin/browser %1 --private", host, "/usr/bin/browser  nongbbs.net"},
      {"no placeholder", "/usr/bin/browser", host, "/usr/bin/browser nongbbs.net"},
      {"first of two placeholders", "browser %1 %1", host, "browser  nongbbs.net"},
      {"empty", "", host, std::nullopt},
      {"nothing before the placeholder", "\"%1\" -x", host, std::nullopt},
      {"blanks before the placeholder", "  %1", host, std::nullopt},
      {"exactly fills the buffer", "/usr/bin/browser \"%1\"", longest,
       "/usr/bin/browser  " + longest},
      {"one byte too long", "/usr/bin/browser \"%1\"", longest + "a", std::nullopt},
      // 0x81 is a lead byte: the quote after it is its trail byte, so the quoted placeholder
      // starts at the second one; a byte search would have cut at the first.
      {"double-byte character swallowing a quote", "app \x81\"%1\" \"%1\"", host,
       "app \x81\"%1\"  nongbbs.net"},
      {"double-byte character before a bare placeholder", "app\x81%1x", host,
       "app\x81 nongbbs.net"},
      // "浏览器.exe"
      {"GBK program path", "\xE4\xAF\xC0\xC0\xC6\xF7.exe \"%1\"", host,
       "\xE4\xAF\xC0\xC0\xC6\xF7.exe  nongbbs.net"},
      {"zero byte ends the value", std::string("browser\0 %1", 11), host, "browser nongbbs.net"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto runsBefore = static_cast<std::ptrdiff_t>(shell().commandRuns().size());
    // 31 is a failure, as only results above 32 count as success. This forces each case into the
    // fallback.
    shell().setOpenResult(c.target, 31);
    // The lookup takes two steps: ".htm" gives a class name, and the command is read from the key
    // below that class.
    shell().setClassesRootValue(".htm", "htmlfile");
    shell().setClassesRootValue("htmlfile\\shell\\open\\command", c.handlerCommand);
    showLabel(webLink("x", c.target));
    moveTo({5, 5});
    press();
    std::vector<std::string> runs;
    for (auto run = shell().commandRuns().begin() + runsBefore; run != shell().commandRuns().end();
         ++run) {
      runs.push_back(run->commandLine);
      EXPECT_EQ(run->show, platform::ShowState::Show);
    }
    EXPECT_EQ(runs, c.run ? std::vector<std::string>{*c.run} : std::vector<std::string>{});
    // A successful fallback counts as an open, so the link becomes visited exactly when a command
    // was run.
    EXPECT_EQ(label().visited(), c.run.has_value());
    windows().destroyWindow(label().window());
    clearRecords();
  }
}

TEST_F(HyperLinkerTest, FallbackFailsWithoutAReadableHandlerOrWhenTheRunFails) {
  const std::string target = "nongbbs.net";
  const std::string command = "htmlfile\\shell\\open\\command";
  struct Case {
    const char* what;
    std::optional<std::string> htmValue;
    std::optional<std::string> commandValue;
    int runResult;
    bool runs;
    bool succeeds;
  };
  // 259 characters and the terminating zero fill a buffer of 260 bytes. The cases below use 260
  // characters, one too many, and the end of the test shows that 259 still work.
  const std::string classOf259(259, 'c');
  const std::string commandOf260(260, 'd');
  // The run results 32 and 33 sit on either side of the limit, where 32 still fails and 33
  // succeeds. A failed run is recorded by the shell too, so runs and succeeds differ in that case.
  const std::vector<Case> cases = {
      {"no .htm key", std::nullopt, "browser %1", 33, false, false},
      {"no command key", "htmlfile", std::nullopt, 33, false, false},
      {"class name longer than its buffer", std::string(260, 'c'), "browser %1", 33, false, false},
      {"command longer than its buffer", "htmlfile", commandOf260, 33, false, false},
      {"run fails", "htmlfile", "browser %1", 32, true, false},
      {"run succeeds", "htmlfile", "browser %1", 33, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a platform of its own, since a registry value left over from an earlier case
    // would break the ones that need a missing key.
    platform::headless::HeadlessPlatform system;
    RecordingUnitHost host(system);
    if (c.htmValue) system.shell().setClassesRootValue(".htm", *c.htmValue);
    if (c.commandValue) system.shell().setClassesRootValue(command, *c.commandValue);
    system.shell().setOpenResult(target, 2);
    system.shell().setRunResult(c.runResult);
    const Bytes block = writeHyperLinkerBlock(webLink("x", target));
    UnitCreation creation;
    creation.propertyBlock = block;
    auto unit = kind_.create(creation, host);
    ASSERT_NE(unit, nullptr);
    auto& label = static_cast<HyperLinker&>(*unit);
    // open is called directly, without a pointer or a parent window, so its return value can be
    // checked.
    EXPECT_EQ(label.open(platform::ShowState::Show), c.succeeds);
    EXPECT_EQ(system.shell().commandRuns().size(), c.runs ? 1u : 0u);
  }
  // A class name that just fits is used.
  platform::headless::HeadlessPlatform system;
  RecordingUnitHost host(system);
  system.shell().setClassesRootValue(".htm", classOf259);
  // The long class name becomes the first part of the key, so this lookup succeeds only if the
  // name was read without being cut.
  system.shell().setClassesRootValue(classOf259 + "\\shell\\open\\command", "b %1");
  system.shell().setOpenResult(target, 2);
  const Bytes block = writeHyperLinkerBlock(webLink("x", target));
  UnitCreation creation;
  creation.propertyBlock = block;
  auto unit = kind_.create(creation, host);
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(static_cast<HyperLinker&>(*unit).open(platform::ShowState::Show));
}

TEST_F(HyperLinkerTest, PropertyTableGivesTheTypeCodesOfTheTenSettings) {
  const std::vector<std::uint32_t> expected = {1005, 1006, 1005, 1005, 1014,
                                               1014, 1014, 1017, 1006, 1013};
  // Indexes start at 0 and follow the order of the settings, from number 8 for the caption to
  // number 17 for the font. The indexes on both sides of this range have no type.
  for (int index = 0; index < 10; ++index) {
    ASSERT_TRUE(kind_.propertyType(index).has_value()) << index;
    EXPECT_EQ(static_cast<std::uint32_t>(*kind_.propertyType(index)), expected[index]) << index;
  }
  EXPECT_FALSE(kind_.propertyType(10));
  EXPECT_FALSE(kind_.propertyType(-1));
  EXPECT_EQ(kind_.name(), "HyperLinker");
  EXPECT_FALSE(kind_.takesFocus());
}

TEST_F(HyperLinkerTest, WritesClampAndRepaintAsEachSettingAsks) {
  showLabel(webLink("x", "http://x"));
  // Reading after a write shows the value as kept, which can differ from the value written.
  struct Case {
    int property;
    PropertyValue written;
    PropertyValue read;
    std::vector<std::string> trace;  // "L" stands for the label's handle
  };
  // A shown label's styles: child, clip siblings and visible.
  const std::vector<Case> cases = {
      {8, std::string("new"), std::string("new"), {"set-text L [new]", "invalidate L"}},
      {9, std::int32_t{5}, std::int32_t{1}, {"invalidate L"}},
      {9, std::int32_t{-3}, std::int32_t{0}, {"invalidate L"}},
      {12, std::int32_t{kRed}, std::int32_t{kRed}, {"invalidate L"}},
      {13, std::int32_t{1}, std::int32_t{1}, {"invalidate L"}},
      {14, std::int32_t{2}, std::int32_t{2}, {"invalidate L"}},
      {15, std::int32_t{3}, std::int32_t{3}, {"invalidate L"}},
      {17, Bytes{1, 2}, Bytes{1, 2}, {"invalidate L"}},
      {16, std::int32_t{5}, std::int32_t{5}, {"set-styles L 0x54800000 0x00000000"}},
      {16, std::int32_t{1}, std::int32_t{1}, {"set-styles L 0x54000000 0x00000200"}},
      {16, std::int32_t{4}, std::int32_t{4}, {"set-styles L 0x54000000 0x00000201"}},
      {16, std::int32_t{2}, std::int32_t{2}, {"set-styles L 0x54000000 0x00000001"}},
      {16, std::int32_t{3}, std::int32_t{3}, {"set-styles L 0x54000000 0x00020000"}},
      {16, std::int32_t{9}, std::int32_t{5}, {"set-styles L 0x54800000 0x00000000"}},
      {16, std::int32_t{-1}, std::int32_t{0}, {"set-styles L 0x54000000 0x00000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    clearRecords();
    kind_.writeProperty(label(), c.property - 8, c.written);
    std::vector<std::string> expected;
    for (std::string line : c.trace) {
      // Replaces the single letter L after the first blank, so each expected line has to contain "
      // L".
      line.replace(line.find(" L") + 1, 1, name());
      expected.push_back(line);
    }
    // The messages are not settled before this comparison, so an invalidate appears without the
    // paint that follows it.
    EXPECT_TRUE(traceMatches("write", expected, trace()));
    EXPECT_EQ(kind_.readProperty(label(), c.property - 8), c.read);
  }
  EXPECT_EQ(windows().textOf(label().window()), "new");
}

TEST_F(HyperLinkerTest, WritesTheBlockBackAsStoredWithAnOutOfRangeBorderKeptAndNoFrame) {
  HyperLinkerSettings settings = webLink("group", "http://qun.zelvara.com.cn");
  // A property write would clamp 7 to 5, but loading does not clamp. The value is kept for writing
  // back, and it gives the window no frame.
  settings.border = 7;
  settings.linkKind = 3;
  const Bytes block = writeHyperLinkerBlock(settings);
  unit_ = createUnit(block);
  ASSERT_NE(unit_, nullptr);
  EXPECT_EQ(windows().stylesOf(unit_->window()).exStyle, 0u);
  EXPECT_EQ(windows().stylesOf(unit_->window()).style & platform::style::kBorder, 0u);
  EXPECT_EQ(kind_.writeBlock(*unit_), block);
  // The link kind is also kept as loaded: 3 reads back as 3, while writing it through the property
  // would give 1.
  EXPECT_EQ(kind_.readProperty(*unit_, 9 - 8), PropertyValue{std::int32_t{3}});
}

}  // namespace
}  // namespace runtime
