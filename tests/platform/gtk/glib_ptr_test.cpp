/*
 * Checks the owners of GLib resources: outPtr lets a C call write its result straight into a smart
 * pointer, and SignalConnections ties signal handlers to a scope.
 */
#include <gtest/gtest.h>

#include <gio/gio.h>

#include "platform/gtk/glib_ptr.h"

namespace platform::gtk::testing {
namespace {

TEST(OutPtr, TheOwnerTakesWhatTheCallLeftAndOnlyThat) {
  GErrorPtr error;
  gchar* contents = nullptr;
  // The failed read leaves contents null, so only the error needs an owner.
  EXPECT_FALSE(g_file_get_contents("/nonexistent/zelvara", &contents, nullptr, outPtr(error)));
  ASSERT_TRUE(error);
  EXPECT_TRUE(g_error_matches(error.get(), G_FILE_ERROR, G_FILE_ERROR_NOENT));

  GStrvPtr words;
  EXPECT_TRUE(g_shell_parse_argv("one two", nullptr, outPtr(words), nullptr));
  ASSERT_TRUE(words);
  EXPECT_STREQ(words.get()[1], "two");
  EXPECT_EQ(words.get()[2], nullptr);
}

void count(GSimpleAction*, GVariant*, gpointer calls) {
  ++*static_cast<int*>(calls);
}

TEST(SignalConnections, HandlersOnEveryInstanceGoWithTheirOwner) {
  GObjectPtr<GSimpleAction> first(g_simple_action_new("first", nullptr));
  GObjectPtr<GSimpleAction> second(g_simple_action_new("second", nullptr));
  int calls = 0;
  {
    // Both actions outlive this block, so only the owner's destructor can remove the handlers; the
    // activations after the block must leave the count at 2.
    SignalConnections connections;
    connections.connect(first.get(), "activate", G_CALLBACK(count), &calls);
    connections.connectAfter(second.get(), "activate", G_CALLBACK(count), &calls);
    g_action_activate(G_ACTION(first.get()), nullptr);
    g_action_activate(G_ACTION(second.get()), nullptr);
    EXPECT_EQ(calls, 2);
  }
  g_action_activate(G_ACTION(first.get()), nullptr);
  g_action_activate(G_ACTION(second.get()), nullptr);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace platform::gtk::testing
