#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "platform/headless/trace_matchers.h"
#include "tests/platform/headless/scripted_client.h"

namespace platform::headless {
namespace {

// Records each notification in the shared trace and answers as told.
struct RecordingEvents : WebControlEvents {
  explicit RecordingEvents(Trace& trace) : trace(trace) {}

  bool onBeforeNavigate(const std::string& address) override {
    trace.add("box before-navigate " + address);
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
    main = system.windows().createWindow(topLevelSpec(nullptr));
    box = system.windows().createWindow(childSpec(main, {8, 24, 552, 376}, 100, nullptr));
    system.windows().show(box, ShowCommand::ShowNoActivate);
    system.windows().show(main, ShowCommand::Show);
    system.trace().clear();
  }

  HeadlessPlatform system;
  HeadlessWebControlFactory& factory = system.webControls();
  RecordingEvents events{system.trace()};
  WindowHandle main, box;
};

TEST_F(WebControlTest, TheControlIsAVisibleChildWindowAndItsCallsAreTraced) {
  const std::unique_ptr<WebControl> control = factory.create(box, {0, 0, 552, 376}, 0xE900, events);
  ASSERT_TRUE(control);
  control->setOffline(true);
  control->setSilent(false);
  control->setZoom(4);
  control->navigate("http://www.zelvara.com.cn/a.html");
  control->navigate("");

  const WindowHandle window = control->window();
  EXPECT_EQ(system.windows().parentOf(window), box);
  EXPECT_EQ(system.windows().rectOf(window), (Rect{0, 0, 552, 376}));
  EXPECT_EQ(system.windows().childIdOf(window), 0xE900);
  EXPECT_TRUE(system.windows().isVisible(window));
  EXPECT_TRUE(control->offline());
  EXPECT_FALSE(control->silent());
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
  HeadlessWebControl& page = *factory.controlFor(control->window());
  page.setLocation("http://x/", "X");
  system.trace().clear();

  EXPECT_FALSE(page.fireBeforeNavigate("http://x/"));
  events.cancelNavigation = true;
  EXPECT_TRUE(page.fireBeforeNavigate("http://y/"));
  page.fireNavigateComplete("http://x/");
  page.fireDownloadBegin();
  page.fireProgressChange(50, 100);
  page.fireDownloadComplete();
  page.fireDocumentComplete("http://x/");
  page.fireStatusTextChange("done");
  page.fireTitleChange("X");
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
  factory.failNextCreation();
  EXPECT_FALSE(factory.create(box, {}, 0xE900, events));
  EXPECT_FALSE(factory.create(WindowHandle{77}, {}, 0xE900, events));  // no such parent
  const std::unique_ptr<WebControl> control = factory.create(box, {}, 0xE900, events);

  EXPECT_TRUE(control);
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
  std::unique_ptr<WebControl> second = factory.create(main, {}, 0xE900, events);
  const WindowHandle firstWindow = first->window();
  system.trace().clear();

  first.reset();
  system.windows().destroyWindow(main);
  second.reset();

  EXPECT_FALSE(system.windows().isWindow(firstWindow));
  EXPECT_EQ(factory.control(0), nullptr);
  EXPECT_EQ(factory.control(1), nullptr);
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

  system.input().buttonDown(main, {100, 100});

  EXPECT_EQ(system.windows().focus(), control->window());
}

}  // namespace
}  // namespace platform::headless
