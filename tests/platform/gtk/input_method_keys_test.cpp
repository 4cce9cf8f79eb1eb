/*
 * Checks how key presses are shared between an input method, the runtime's input filter and a
 * focused web page. The fixture opens a real window with a web control, sends keys through xdotool
 * and watches two things: the key-down codes the filter saw, kept in downs, and the page's title,
 * where a script reports the composition state and the field's value. Keys taken by the method are
 * expected to reach the filter as kProcessKey, other keys under their own code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gtk/gtk_web_control.h"
#include "platform/gtk/gtk_window_system.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

// The field's composition state and value, in the title: "composing:u4e2d" while GTK's own
// input method composes U+4E2D, "ended:" once it has been cancelled.
constexpr const char* kFieldPage =
    "data:text/html;charset=utf-8,<input id=f autofocus><script>"
    "var f=document.getElementById('f'),s='none';"
    "function show(){document.title=s+':'+f.value}"
    "f.addEventListener('compositionstart',function(){s='composing'});"
    "f.addEventListener('compositionend',function(){s='ended';show()});"
    "f.addEventListener('input',show);</script>";

class InputMethodKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the window and page exist, so that GTK's built-in method, where Ctrl+Shift+U
    // starts a hexadecimal code, is the one in use.
    g_setenv("GTK_IM_MODULE", "gtk-im-context-simple", TRUE);
    windows.setInputFilter([this](const InputMessage& message) {
      if (message.kind == InputKind::KeyDown) downs.push_back(message.virtualKey);
      // The runtime's part: Esc closes and Tab moves the focus, so neither goes on.
      return message.virtualKey == vk::kEscape || message.virtualKey == vk::kTab;
    });
    top = windows.createWindow(topLevelSpec("composition", {50, 50, 406, 325}, client));
    control = factory.create(top, {0, 0, 400, 300}, 0xE900, events);
    ASSERT_TRUE(control);
    control->navigate(kFieldPage);
    windows.show(top, ShowCommand::Show);
    windows.setFocus(control->window());
    ASSERT_TRUE(pumpUntil([&] { return events.documentsComplete > 0; }));
    // xdotool is given no window and types into whatever has the focus, so the top-level must be
    // active before the first key.
    ASSERT_TRUE(pumpUntil([&] { return gtk_window_is_active(windows.gtkWindowOf(top)); }));
    pumpFor(300);
  }

  void TearDown() override {
    control.reset();
    if (top) windows.destroyWindow(top);
  }

  void press(const std::vector<std::string>& keys) {
    std::vector<std::string> command{"xdotool", "key", "--delay", "30"};
    command.insert(command.end(), keys.begin(), keys.end());
    ASSERT_TRUE(runTool(command));
  }

  void composeU4E2D() {
    press({"ctrl+shift+u", "4", "e", "2", "d"});
    ASSERT_TRUE(pumpUntil([&] { return events.title == "composing:u4e2d"; })) << events.title;
    // Forgets the key-downs of the composition itself, so a test sees only what it presses
    // afterwards.
    downs.clear();
  }

  int downsOf(int virtualKey) const {
    int count = 0;
    for (int down : downs) count += down == virtualKey;
    return count;
  }

  GtkWindowSystem windows;
  // Built from windows, which therefore has to be declared first.
  GtkWebControlFactory factory{windows};
  RecordingClient client;
  PageEvents events;
  std::vector<int> downs;
  WindowHandle top;
  std::unique_ptr<WebControl> control;
};

TEST_F(InputMethodKeys, EscDuringACompositionCancelsItAndOnlyTheNextEscIsTheRuntimes) {
  composeU4E2D();
  press({"Escape"});
  ASSERT_TRUE(pumpUntil([&] { return events.title == "ended:"; })) << events.title;
  // The cancelling Esc shows up as kProcessKey, a code the filter does not claim, so it goes on to
  // the method.
  EXPECT_EQ(downs, std::vector<int>{vk::kProcessKey});

  press({"Escape"});
  ASSERT_TRUE(pumpUntil([&] { return downsOf(vk::kEscape) == 1; }));
  // Gives a duplicate report of the same Esc time to arrive before the exact list is compared.
  pumpFor(200);
  EXPECT_EQ(downs, (std::vector<int>{vk::kProcessKey, vk::kEscape}));
}

TEST_F(InputMethodKeys, TabDuringACompositionStaysWithTheMethod) {
  composeU4E2D();
  press({"Tab", "Escape"});
  ASSERT_TRUE(pumpUntil([&] { return events.title == "ended:"; })) << events.title;
  EXPECT_EQ(downs, (std::vector<int>{vk::kProcessKey, vk::kProcessKey}));

  press({"Tab"});
  ASSERT_TRUE(pumpUntil([&] { return downsOf(vk::kTab) == 1; }));
}

TEST_F(InputMethodKeys, TheChosenCharacterReachesThePageAndPlainKeysKeepTheirCodes) {
  press({"a"});
  ASSERT_TRUE(pumpUntil([&] { return events.title == "none:a"; })) << events.title;
  EXPECT_EQ(downs, std::vector<int>{0x41});
  downs.clear();
  press({"ctrl+shift+u", "4", "e", "2", "d", "space"});
  // The title crosses the seam in GBK: "a中".
  ASSERT_TRUE(pumpUntil([&] { return events.title == "ended:a\xD6\xD0"; })) << events.title;
  EXPECT_EQ(downsOf(0x41), 0);
  // One each for u, 4, e, 2, d and space; the chord's modifiers add none.
  EXPECT_EQ(downsOf(vk::kProcessKey), 6);
}

}  // namespace
}  // namespace platform::gtk::testing
