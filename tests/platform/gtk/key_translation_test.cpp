/*
 * Checks the translation of GDK key values to virtual-key codes, first as a table, then live with
 * keys sent by xdotool. In the live test the filter records each message and claims Esc, while the
 * page copies what is typed into its title, so the title shows what got past the filter. The page
 * must be loaded and its window active before any key is sent.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gtk/gtk_web_control.h"
#include "platform/gtk/gtk_window_system.h"
#include "platform/gtk/key_codes.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

struct KeyCase {
  guint keyval;
  int virtualKey;
};

TEST(GtkKeyCodes, KeyvalsMapToTheClassicVirtualKeys) {
  // Letters give one code in either case (a is 0x41, Z is 0x5A), keypad digits stay apart from the
  // main row (9 is 0x39, keypad 9 is 0x69), and a key value with no code of its own, such as
  // exclam, gives 0.
  const KeyCase cases[] = {
      {GDK_KEY_Escape, 0x1B},      {GDK_KEY_Tab, 0x09},         {GDK_KEY_ISO_Left_Tab, 0x09},
      {GDK_KEY_Return, 0x0D},      {GDK_KEY_KP_Enter, 0x0D},    {GDK_KEY_F1, 0x70},
      {GDK_KEY_F12, 0x7B},         {GDK_KEY_0, 0x30},           {GDK_KEY_9, 0x39},
      {GDK_KEY_a, 0x41},           {GDK_KEY_Z, 0x5A},           {GDK_KEY_KP_0, 0x60},
      {GDK_KEY_KP_9, 0x69},        {GDK_KEY_KP_Multiply, 0x6A}, {GDK_KEY_KP_Add, 0x6B},
      {GDK_KEY_KP_Subtract, 0x6D}, {GDK_KEY_KP_Decimal, 0x6E},  {GDK_KEY_KP_Divide, 0x6F},
      {GDK_KEY_minus, 0xBD},       {GDK_KEY_period, 0xBE},      {GDK_KEY_slash, 0xBF},
      {GDK_KEY_Left, 0x25},        {GDK_KEY_KP_Home, 0x24},     {GDK_KEY_space, 0x20},
      {GDK_KEY_exclam, 0},
  };
  for (const KeyCase& key : cases) {
    EXPECT_EQ(virtualKeyOf(key.keyval), key.virtualKey) << gdk_keyval_name(key.keyval);
  }
}

// The page puts what is typed into its title, so the test can read it back.
constexpr const char* kTypingPage =
    "data:text/html,<input id=i autofocus oninput='document.title=this.value'>";

TEST(GtkKeyPreTranslation, TheFilterSeesKeysBeforeTheFocusedWebViewWhichGetsTheOthers) {
  GtkWindowSystem windows;
  GtkWebControlFactory factory(windows);
  RecordingClient client;
  PageEvents events;
  std::vector<InputMessage> filtered;
  windows.setInputFilter([&](const InputMessage& message) {
    filtered.push_back(message);
    // True claims the message, so Esc ends here, while the a goes on to the page.
    return message.virtualKey == 0x1B;
  });
  const WindowHandle top = windows.createWindow(topLevelSpec("keys", {50, 50, 406, 325}, client));
  auto control = factory.create(top, {0, 0, 400, 300}, 0xE900, events);
  ASSERT_TRUE(control);
  control->navigate(kTypingPage);
  windows.show(top, ShowCommand::Show);
  windows.setFocus(control->window());
  ASSERT_EQ(windows.focus(), control->window());
  ASSERT_TRUE(pumpUntil([&] { return events.documentsComplete > 0; }));
  ASSERT_TRUE(pumpUntil([&] { return gtk_window_is_active(windows.gtkWindowOf(top)); }));
  pumpFor(300);

  ASSERT_TRUE(runTool({"xdotool", "key", "Escape", "a"}));
  ASSERT_TRUE(pumpUntil([&] { return events.title == "a"; }));
  // A second report of the same press could come after the title has changed; the pause lets it
  // arrive before the counts are taken.
  pumpFor(200);

  auto downs = [&](int virtualKey) {
    int count = 0;
    for (const InputMessage& message : filtered) {
      if (message.kind == InputKind::KeyDown && message.virtualKey == virtualKey) {
        // The messages must name the web control's window as their target, not the top-level
        // around it.
        EXPECT_EQ(message.target, control->window());
        ++count;
      }
    }
    return count;
  };
  EXPECT_EQ(downs(0x1B), 1);
  EXPECT_EQ(downs(0x41), 1);  // once, though WebKit hands the press back to the window
  // The top-level's own client must get neither the claimed Esc nor the a that went to the page.
  EXPECT_TRUE(client.inputs.empty());
  control.reset();
  windows.destroyWindow(top);
}

}  // namespace
}  // namespace platform::gtk::testing
