/*
 * Checks that GtkShell answers registry-style lookups, command lines and title searches as the
 * classic Windows shell would, on top of GIO's desktop entries. The lookups rely on the entry that
 * installTestBrowser() writes to the user's data and configuration folders, so it has to run
 * before them.
 */
#include <gtest/gtest.h>

#include <glib/gstdio.h>

#include <fstream>

#include "platform/gtk/gtk_shell.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {

// The browser is "true", a program that exists, since GIO hides entries whose program it cannot
// find.
void installTestBrowser() {
  // Defined outside the unnamed namespace, so other test sources can link to it.
  const std::string applications = std::string(g_get_user_data_dir()) + "/applications";
  g_mkdir_with_parents(applications.c_str(), 0700);
  std::ofstream(applications + "/test-browser.desktop")
      << "[Desktop Entry]\nType=Application\nName=Test browser\n"
         "Exec=true --new-window %u\nMimeType=text/html;x-scheme-handler/http;\n";
  g_mkdir_with_parents(g_get_user_config_dir(), 0700);
  std::ofstream(std::string(g_get_user_config_dir()) + "/mimeapps.list")
      << "[Default Applications]\ntext/html=test-browser.desktop\n"
         "x-scheme-handler/http=test-browser.desktop\n";
}

namespace {

TEST(GtkShell, TheHtmHandlerIsTheDefaultHtmlApplicationWithItsClassicCommandLine) {
  GtkWindowSystem windows;
  GtkShell shell(windows);

  EXPECT_EQ(shell.readClassesRootValue(".htm"), "test-browser.desktop");
  // The entry's %u placeholder comes back as the classic %1, with the rest of its Exec line
  // unchanged.
  EXPECT_EQ(shell.readClassesRootValue("test-browser.desktop\\shell\\open\\command"),
            "true --new-window %1");
  EXPECT_EQ(shell.readClassesRootValue("no-such.desktop\\shell\\open\\command"), std::nullopt);
  EXPECT_EQ(shell.readClassesRootValue(".txt"), std::nullopt);
}

TEST(GtkShell, CommandLinesStartDirectlyAndMissingTargetsFailAsTheClassicShell) {
  GtkWindowSystem windows;
  GtkShell shell(windows);

  // Results follow ShellExecute: above 32 is success and 2 is "file not found", which a command
  // line with an unclosed quote gets too.
  EXPECT_GT(shell.runCommandLine("true 'quoted argument'", ShowState::Show), 32);
  EXPECT_EQ(shell.runCommandLine("no-such-program-anywhere x", ShowState::Show), 2);
  EXPECT_EQ(shell.runCommandLine("unclosed 'quote", ShowState::Show), 2);
  EXPECT_EQ(shell.open({}, "open", "no-such-file-here.htm", ShowState::Show), 2);
  EXPECT_GT(shell.open({}, "open", "http://127.0.0.1/", ShowState::Show), 32);
}

TEST(GtkShell, FindsOurTopLevelByWholeTitleIgnoringCase) {
  GtkWindowSystem windows;
  GtkShell shell(windows);
  RecordingClient client;
  const WindowHandle window =
      windows.createWindow(topLevelSpec("Zelvara Reader", {0, 0, 100, 100}, client));

  EXPECT_EQ(shell.findTopLevelByTitle("zelvara READER"), window);
  // Part of a title is no match, though case is ignored.
  EXPECT_FALSE(shell.findTopLevelByTitle("Zelvara"));
  windows.destroyWindow(window);
}

}  // namespace
}  // namespace platform::gtk::testing
