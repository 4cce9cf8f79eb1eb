/*
 * Checks the headless web control, first as a traced child window and a source of notifications,
 * then in its recovery after the shared web process ends. The page's side is played by the fire
 * calls: each writes a web line to the trace and passes the notification to the events object,
 * which adds a box line to the same trace, so the order of both can be compared. Recovery runs on
 * the factory's own clock, so after a process has ended a test must call passTime, even with 0,
 * before a view is asked to reload.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_platform.h"
#include "platform/headless/trace_matchers.h"
#include "tests/platform/headless/scripted_client.h"

namespace platform::headless {
namespace {

// Records each notification in the shared trace and answers as told.
struct RecordingEvents : WebControlEvents {
  // Keeps a reference, so the trace must outlive this object.
  explicit RecordingEvents(Trace& trace) : trace(trace) {}

  bool onBeforeNavigate(const std::string& address) override {
    trace.add("box before-navigate " + address);
    // True cancels the navigation, and the page's fire call hands this answer back to its caller.
    return cancelNavigation;
  }
  void onNavigateComplete(const std::string& address) override {
    trace.add("box navigate-complete " + address);
  }
  void onDownloadBegin() override { trace.add("box download-begin"); }
  void onProgressChange(std::int32_t progress, std::int32_t maximum) override {
    trace.add("box progress " + std::to_string(progress) + "/" + std::to_string(maximum));
  }
  void onDownloadComplete() override { trace.add("box download-complete"); }
  void onDocumentComplete(const std::string& address) override {
    trace.add("box document-complete " + address);
  }
  void onStatusTextChange(const std::string& text) override { trace.add("box status " + text); }
  void onTitleChange(const std::string& title) override { trace.add("box title " + title); }
  void onCommandStateChange(std::int32_t command, bool enabled) override {
    trace.add("box command " + std::to_string(command) + (enabled ? " on" : " off"));
  }
  bool onNewWindow() override {
    trace.add("box new-window");
    // True cancels the new window.
    return cancelNewWindow;
  }
  void onPropertyChange() override { trace.add("box property-change"); }
  void onQuit() override { trace.add("box quit"); }
  void onVisible() override { trace.add("box visible"); }

  Trace& trace;
  bool cancelNavigation = false;
  bool cancelNewWindow = false;
};

class WebControlTest : public ::testing::Test {
 protected:
  WebControlTest() {
    // Main becomes #1 and the box #2, so the first control a test creates is #3.
    main = system.windows().createWindow(topLevelSpec(nullptr));
    box = system.windows().createWindow(childSpec(main, {8, 24, 552, 376}, 100, nullptr));
    system.windows().show(box, ShowCommand::ShowNoActivate);
    system.windows().show(main, ShowCommand::Show);
    system.trace().clear();
  }

  HeadlessPlatform system;
  // The factory reference and the events both draw on system, which therefore has to be declared
  // before them.
  HeadlessWebControlFactory& factory = system.webControls();
  RecordingEvents events{system.trace()};
  WindowHandle main, box;
};

TEST_F(WebControlTest, TheControlIsAVisibleChildWindowAndItsCallsAreTraced) {
  // The child id 0xE900 appears in the trace in decimal, as 59648.
  const std::unique_ptr<WebControl> control = factory.create(box, {0, 0, 552, 376}, 0xE900, events);
  ASSERT_TRUE(control);
  control->setOffline(true);
  control->setSilent(false);
  control->setZoom(4);
  control->navigate("http://www.zelvara.com.cn/a.html");
  // An empty address is neither refused nor skipped: it is traced and kept in the list of
  // navigations.
  control->navigate("");

  const WindowHandle window = control->window();
  EXPECT_EQ(system.windows().parentOf(window), box);
  EXPECT_EQ(system.windows().rectOf(window), (Rect{0, 0, 552, 376}));
  EXPECT_EQ(system.windows().childIdOf(window), 0xE900);
  EXPECT_TRUE(system.windows().isVisible(window));
  EXPECT_TRUE(control->offline());
  EXPECT_FALSE(control->silent());
  // The factory counts its controls from 0 in order of creation, and through it a test reaches
  // details that WebControl does not offer.
  EXPECT_EQ(factory.control(0)->zoom(), 4);
  EXPECT_EQ(factory.control(0)->navigations(),
            (std::vector<std::string>{"http://www.zelvara.com.cn/a.html", ""}));
  EXPECT_TRUE(traceMatches("control calls",
                           {
                               "create #3 parent #2 id 59648",
                               "show #3 noactivate",
                               "showing #3",
                               "web #3 offline 1",
                               "web #3 silent 0",
                               "web #3 zoom 4",
                               "web #3 navigate [http://www.zelvara.com.cn/a.html]",
                               "web #3 navigate []",
                           },
                           system.trace()));
}

TEST_F(WebControlTest, ScriptedNotificationsReachTheEventsAndCarryTheirAnswers) {
  const std::unique_ptr<WebControl> control = factory.create(box, {0, 0, 552, 376}, 0xE900, events);
  // The fire calls belong to the headless class, so the control is looked up again by its window.
  HeadlessWebControl& page = *factory.controlFor(control->window());
  page.setLocation("http://x/", "X");
  // Drops the lines written while the control was created, leaving just the notifications.
  system.trace().clear();

  EXPECT_FALSE(page.fireBeforeNavigate("http://x/"));
  // The events object is asked anew on each notification, so changing the flag between two calls
  // changes the answer.
  events.cancelNavigation = true;
  EXPECT_TRUE(page.fireBeforeNavigate("http://y/"));
  page.fireNavigateComplete("http://x/");
  page.fireDownloadBegin();
  page.fireProgressChange(50, 100);
  page.fireDownloadComplete();
  page.fireDocumentComplete("http://x/");
  page.fireStatusTextChange("done");
  page.fireTitleChange("X");
  // The enabled flag shows as 1 in the control's line and as on in the line of the events object.
  page.fireCommandStateChange(2, true);
  EXPECT_FALSE(page.fireNewWindow());
  events.cancelNewWindow = true;
  EXPECT_TRUE(page.fireNewWindow());
  page.firePropertyChange();
  page.fireQuit();
  page.fireVisible();

  EXPECT_EQ(control->locationUrl(), "http://x/");
  EXPECT_EQ(control->locationName(), "X");
  EXPECT_TRUE(traceMatches("notifications",
                           {
                               "web #3 before-navigate [http://x/]",
                               "box before-navigate http://x/",
                               "web #3 before-navigate [http://y/]",
                               "box before-navigate http://y/",
                               "web #3 navigate-complete [http://x/]",
                               "box navigate-complete http://x/",
                               "web #3 download-begin",
                               "box download-begin",
                               "web #3 progress 50 100",
                               "box progress 50/100",
                               "web #3 download-complete",
                               "box download-complete",
                               "web #3 document-complete [http://x/]",
                               "box document-complete http://x/",
                               "web #3 status-text [done]",
                               "box status done",
                               "web #3 title [X]",
                               "box title X",
                               "web #3 command-state 2 1",
                               "box command 2 on",
                               "web #3 new-window",
                               "box new-window",
                               "web #3 new-window",
                               "box new-window",
                               "web #3 property-change",
                               "box property-change",
                               "web #3 quit",
                               "box quit",
                               "web #3 visible",
                               "box visible",
                           },
                           system.trace()));
}

TEST_F(WebControlTest, AFailedCreationAnswersNothingAndTheNextOneWorks) {
  // Applies to a single creation. The next one fails for a different reason, its parent, and is
  // refused by the window system rather than by the factory, as the two trace lines show.
  factory.failNextCreation();
  EXPECT_FALSE(factory.create(box, {}, 0xE900, events));
  EXPECT_FALSE(factory.create(WindowHandle{77}, {}, 0xE900, events));  // no such parent
  const std::unique_ptr<WebControl> control = factory.create(box, {}, 0xE900, events);

  EXPECT_TRUE(control);
  // Failed attempts take neither an index nor a window number: the control that works is number 0
  // and its window is #3.
  EXPECT_EQ(factory.createdCount(), 1u);
  EXPECT_EQ(factory.control(0), factory.controlFor(control->window()));
  EXPECT_TRUE(traceMatches("failed creations",
                           {
                               "web refused parent #2 id 59648",
                               "create refused parent #77 id 59648",
                               "create #3 parent #2 id 59648",
                               "show #3 noactivate",
                               "showing #3",
                           },
                           system.trace()));
}

TEST_F(WebControlTest, DestroyingTheControlDestroysItsWindowOnlyWhileItExists) {
  std::unique_ptr<WebControl> first = factory.create(box, {}, 0xE900, events);
  // This one sits on main itself, beside the box, so the two controls lose their windows in
  // different ways.
  std::unique_ptr<WebControl> second = factory.create(main, {}, 0xE900, events);
  const WindowHandle firstWindow = first->window();
  system.trace().clear();

  // Resetting the first control destroys its window #3, while main and the box stay.
  first.reset();
  system.windows().destroyWindow(main);
  // Main has already taken window #4 with it, so this adds no line to the trace.
  second.reset();

  EXPECT_FALSE(system.windows().isWindow(firstWindow));
  // The factory drops a control once its object is gone, and its index then answers null.
  EXPECT_EQ(factory.control(0), nullptr);
  EXPECT_EQ(factory.control(1), nullptr);
  // Main loses activation and focus before anything is destroyed. The destroy lines go from the
  // parent down, with #4, the child created last, ahead of #2; the final-destroy lines go from the
  // children up.
  EXPECT_TRUE(traceMatches("control teardown",
                           {
                               "destroy #3",
                               "final-destroy #3",
                               "deactivate #1",
                               "focus-lost #1",
                               "destroy #1",
                               "destroy #4",
                               "destroy #2",
                               "final-destroy #4",
                               "final-destroy #2",
                               "final-destroy #1",
                           },
                           system.trace()));
}

TEST_F(WebControlTest, AClickIntoTheControlGivesItTheFocus) {
  const std::unique_ptr<WebControl> control = factory.create(box, {0, 0, 552, 376}, 0xE900, events);

  // The point 100,100 in main lies inside the box, which the control fills completely, so the
  // control is the window hit.
  system.input().buttonDown(main, {100, 100});

  EXPECT_EQ(system.windows().focus(), control->window());
}

// Two boxes on one window, one shown and one hidden, and a third that never loaded anything, all
// on the one web process their factory shares.
class WebProcessRecoveryTest : public WebControlTest {
 protected:
  WebProcessRecoveryTest() {
    // This box becomes #3 and is never shown, so the views on it are off screen. The views are
    // then numbered in order of creation: hidden is #4, shown is #5 and blank is #6.
    hiddenBox = system.windows().createWindow(childSpec(main, {8, 24, 552, 376}, 101, nullptr));
    hidden = factory.create(hiddenBox, {0, 0, 552, 376}, 0xE900, events);
    shown = factory.create(box, {0, 0, 552, 376}, 0xE900, events);
    blank = factory.create(hiddenBox, {0, 0, 552, 376}, 0xE901, events);
    // A view is brought back to its location. The blank one is given none, and so it is not asked
    // to reload.
    hiddenPage().setLocation("http://hidden/", "Hidden");
    shownPage().setLocation("http://shown/", "Shown");
    system.trace().clear();
  }
  // Looked up on each call through the control's window, so this must not be used once the control
  // is reset.
  HeadlessWebControl& hiddenPage() { return *factory.controlFor(hidden->window()); }
  HeadlessWebControl& shownPage() { return *factory.controlFor(shown->window()); }

  // The page's part of a load that ends well, as the GTK control reports it.
  static void loadWell(HeadlessWebControl& page, const std::string& address,
                       const std::string& title) {
    // Opens the load. A process that ends after this and before the rest has arrived counts
    // against the page.
    page.fireDownloadBegin();
    page.fireNavigateComplete(address);
    page.fireTitleChange(title);
    page.fireProgressChange(100, 100);
    page.fireDownloadComplete();
    page.fireDocumentComplete(address);
  }
  // A process that ends while the page loads and takes every view with it.
  void crashWhileLoading(HeadlessWebControl& page) {
    // Without this notification the end of the process would not be charged to the page, and the
    // view would not come closer to being stopped.
    page.fireDownloadBegin();
    factory.endWebProcess();
  }

  WindowHandle hiddenBox;
  // As members of the derived class these are destroyed before the platform in the base class, so
  // the factory is still there when the controls go.
  std::unique_ptr<WebControl> hidden, shown, blank;
};

TEST_F(WebProcessRecoveryTest, EveryViewComesBackOneAtATimeTheShownOneFirstAsAnOrdinaryLoad) {
  // All three views report the end in order of creation, but nothing is reloaded until time
  // passes.
  factory.endWebProcess();
  // Asks for the shown view's page, although the hidden view was created first.
  factory.passTime(0);
  loadWell(shownPage(), "http://shown/", "Shown");
  factory.passTime(0);
  // The hidden view's page was asked for only after the shown one had finished loading.
  loadWell(hiddenPage(), "http://hidden/", "Hidden");
  // With both loads finished, even the full patience time brings no further reload.
  factory.passTime(WebProcessRecovery::kLoadPatienceMs);

  EXPECT_TRUE(traceMatches("back from a process that ended",
                           {
                               "web #4 process-ended",
                               "web #5 process-ended",
                               "web #6 process-ended",
                               "web #5 reload [http://shown/]",
                               "web #5 download-begin",
                               "box download-begin",
                               "web #5 navigate-complete [http://shown/]",
                               "box navigate-complete http://shown/",
                               "web #5 title [Shown]",
                               "box title Shown",
                               "web #5 progress 100 100",
                               "box progress 100/100",
                               "web #5 download-complete",
                               "box download-complete",
                               "web #5 document-complete [http://shown/]",
                               "box document-complete http://shown/",
                               "web #4 reload [http://hidden/]",
                               "web #4 download-begin",
                               "box download-begin",
                               "web #4 navigate-complete [http://hidden/]",
                               "box navigate-complete http://hidden/",
                               "web #4 title [Hidden]",
                               "box title Hidden",
                               "web #4 progress 100 100",
                               "box progress 100/100",
                               "web #4 download-complete",
                               "box download-complete",
                               "web #4 document-complete [http://hidden/]",
                               "box document-complete http://hidden/",
                           },
                           system.trace()));
  EXPECT_EQ(shown->locationUrl(), "http://shown/");
}

TEST_F(WebProcessRecoveryTest, ALoadThatNeverEndsHoldsUpTheNextViewOnlyForAWhile) {
  factory.endWebProcess();
  // Starts the shown view's reload, which is then left without any notification from the page.
  factory.passTime(0);
  system.trace().clear();

  // One millisecond short of the limit the hidden view still waits; the next millisecond lets it
  // go ahead although the shown view has not finished.
  factory.passTime(WebProcessRecovery::kLoadPatienceMs - 1);
  EXPECT_TRUE(traceMatches("still waiting", {}, system.trace()));
  factory.passTime(1);
  EXPECT_TRUE(
      traceMatches("waited long enough", {"web #4 reload [http://hidden/]"}, system.trace()));
}

TEST_F(WebProcessRecoveryTest, AViewWhoseLoadsKeepEndingTheProcessWaitsLongerThenStops) {
  // This crash comes before the first round and each round ends with another, so there is one
  // crash more than there are waits.
  crashWhileLoading(hiddenPage());
  // Each try: how long after the crash the view's page is asked for again.
  for (const std::int64_t wait : WebProcessRecovery::kRetryWaitsMs) {
    factory.passTime(0);
    // The shown view comes back first in each round. Its load has to end, or the hidden view would
    // be held up by that and not by its own wait.
    loadWell(shownPage(), "http://shown/", "Shown");
    system.trace().clear();
    if (wait > 0) {
      // The wait is tested from both sides: nothing at one millisecond less, then the reload on
      // the last one. A wait of zero has no earlier moment to test.
      factory.passTime(wait - 1);
      EXPECT_TRUE(traceMatches("not yet", {}, system.trace())) << wait;
    }
    factory.passTime(wait > 0 ? 1 : 0);
    EXPECT_TRUE(traceMatches("tried again", {"web #4 reload [http://hidden/]"}, system.trace()))
        << wait;
    // The page fails again while loading, which uses up this try and leads on to the next wait.
    crashWhileLoading(hiddenPage());
  }
  system.trace().clear();
  // No waits are left, so the hidden view gets the stopped page here, and the shown view is
  // reloaded as usual.
  factory.passTime(0);
  loadWell(shownPage(), "http://shown/", "Shown");
  // A further minute brings no new try for the stopped view, as the expected trace confirms.
  factory.passTime(60'000);

  EXPECT_TRUE(hiddenPage().stopped());
  EXPECT_FALSE(shownPage().stopped());
  EXPECT_TRUE(traceMatches("stopped, the other view back",
                           {
                               "web #4 stopped-page [http://hidden/]",
                               "web #5 reload [http://shown/]",
                               "web #5 download-begin",
                               "box download-begin",
                               "web #5 navigate-complete [http://shown/]",
                               "box navigate-complete http://shown/",
                               "web #5 title [Shown]",
                               "box title Shown",
                               "web #5 progress 100 100",
                               "box progress 100/100",
                               "web #5 download-complete",
                               "box download-complete",
                               "web #5 document-complete [http://shown/]",
                               "box document-complete http://shown/",
                           },
                           system.trace()));
}

TEST_F(WebProcessRecoveryTest, AStoppedViewTriesOnceMoreWhenShownOrSentElsewhere) {
  // Four crashes while the page loads are enough to stop the view, which the assertion after the
  // loop makes sure of.
  for (int crash = 0; crash < 4; ++crash) {
    crashWhileLoading(hiddenPage());
    factory.passTime(60'000);
  }
  ASSERT_TRUE(hiddenPage().stopped());

  // A crash while it shows the stopped page shows it again, without asking for the page.
  factory.endWebProcess();
  factory.passTime(60'000);
  system.trace().clear();
  // Coming on screen gives the stopped view one new try, traced as a reload of its old page.
  hiddenPage().fireCameOnScreen();
  crashWhileLoading(hiddenPage());
  // The crash during that try leads straight back to the stopped page; the series of waits does
  // not begin again.
  factory.passTime(0);
  EXPECT_TRUE(hiddenPage().stopped()) << "one try only";
  // Sending the view to another address also ends the stopped state, at once and without time
  // having to pass.
  hidden->navigate("http://elsewhere/");
  EXPECT_FALSE(hiddenPage().stopped());
  // Sets the location the view is to be brought back to, which the last line of the trace checks.
  hiddenPage().setLocation("http://elsewhere/", "");
  loadWell(hiddenPage(), "http://elsewhere/", "Elsewhere");
  // After a load that ended well this counts as a first crash, so the view is tried again instead
  // of stopped.
  crashWhileLoading(hiddenPage());
  factory.passTime(0);
  loadWell(shownPage(), "http://shown/", "Shown");
  // The hidden view gets its turn now that the shown one has loaded; its reload is the last line
  // in the trace.
  factory.passTime(0);

  EXPECT_FALSE(hiddenPage().stopped()) << "a load that ended well starts the count anew";
  const std::vector<std::string>& lines = system.trace().lines();
  const auto from = std::find(lines.begin(), lines.end(), "web #4 on-screen");
  ASSERT_NE(from, lines.end());
  const std::vector<std::string> retries{
      "web #4 on-screen",
      "web #4 reload [http://hidden/]",
      "web #4 download-begin",
      "box download-begin",
      "web #4 process-ended",
      "web #5 process-ended",
      "web #6 process-ended",
      "web #4 stopped-page [http://hidden/]",
      "web #5 reload [http://shown/]",
      "web #4 navigate [http://elsewhere/]",
  };
  // Compares just the stretch from coming on screen to the new navigation; the retry after the
  // good load is checked separately through the last line.
  EXPECT_EQ(std::vector<std::string>(from, from + static_cast<std::ptrdiff_t>(retries.size())),
            retries);
  EXPECT_EQ(lines.back(), "web #4 reload [http://elsewhere/]");
}

TEST_F(WebProcessRecoveryTest, CrashesWhileNoPageLoadsNeverStopAView) {
  // Ten rounds are well beyond the four crashes that stopped the view in the test before.
  for (int crash = 0; crash < 10; ++crash) {
    // No load is open at this point, as both views finish theirs before the next round.
    factory.endWebProcess();
    factory.passTime(0);
    loadWell(shownPage(), "http://shown/", "Shown");
    factory.passTime(0);
    loadWell(hiddenPage(), "http://hidden/", "Hidden");
  }
  EXPECT_FALSE(hiddenPage().stopped());
  EXPECT_FALSE(shownPage().stopped());
}

}  // namespace
}  // namespace platform::headless
