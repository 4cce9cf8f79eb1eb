#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gtk/gtk_window_system.h"
#include "platform/gtk/session_question.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kManagerName = "org.gnome.SessionManager";
constexpr const char* kManagerPath = "/org/gnome/SessionManager";
constexpr const char* kClientPath = "/org/gnome/SessionManager/Client1";
constexpr const char* kClientInterface = "org.gnome.SessionManager.ClientPrivate";

// The order of the two interfaces matters: run() registers the first at the manager's path and the
// second at the client's path by their index.
constexpr const char* kInterfaces = R"(<node>
  <interface name="org.gnome.SessionManager">
    <method name="RegisterClient">
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="o" direction="out"/>
    </method>
    <method name="UnregisterClient"><arg type="o" direction="in"/></method>
    <method name="Inhibit">
      <arg type="s" direction="in"/><arg type="u" direction="in"/>
      <arg type="s" direction="in"/><arg type="u" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="Uninhibit"><arg type="u" direction="in"/></method>
  </interface>
  <interface name="org.gnome.SessionManager.ClientPrivate">
    <method name="EndSessionResponse">
      <arg type="b" direction="in"/><arg type="s" direction="in"/>
    </method>
    <signal name="QueryEndSession"><arg type="u"/></signal>
    <signal name="EndSession"><arg type="u"/></signal>
    <signal name="CancelEndSession"/>
    <signal name="Stop"/>
  </interface>
</node>)";

// A session manager of the tests' own on the tests' session bus, in a thread of its own, since
// GTK calls it synchronously from the GUI thread. It writes down what its client says.
class StandInSessionManager {
 public:
  // Blocks until run() has tried to take the bus name. After that owned_, context_, loop_ and bus_
  // are set and can be read from the test's thread.
  StandInSessionManager() : thread_([this] { run(); }) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return started_; });
  }
  ~StandInSessionManager() {
    // The quit is queued on the manager's context, not called from here. The constructor may
    // return before the thread has entered g_main_loop_run, which would mark the loop as running
    // again and lose an earlier quit; a queued source waits for the loop.
    g_main_context_invoke(
        context_,
        +[](gpointer loop) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_);
    thread_.join();
  }

  bool owned() const { return owned_; }

  // Emits a signal of the client's interface from the manager's thread.
  void ask(const char* signal) {
    struct Call {
      StandInSessionManager* self;
      std::string signal;
    };
    // The source owns the Call and deletes it after the emission, and the signal's name is copied
    // into it. ask() returns before anything is sent, so a test must pump until the log shows the
    // answer.
    g_main_context_invoke_full(
        context_, G_PRIORITY_DEFAULT,
        +[](gpointer data) -> gboolean {
          auto* call = static_cast<Call*>(data);
          // CancelEndSession is declared without an argument and so goes out with no body;
          // QueryEndSession and EndSession carry one unsigned number.
          const bool hasSerial = call->signal != "CancelEndSession";
          const std::string client = call->self->client();
          // Addressed to the client's own bus name, since every client is given the same object
          // path and a broadcast would reach the others too.
          g_dbus_connection_emit_signal(call->self->bus_, client.c_str(), kClientPath,
                                        kClientInterface, call->signal.c_str(),
                                        hasSerial ? g_variant_new("(u)", 0u) : nullptr, nullptr);
          return G_SOURCE_REMOVE;
        },
        new Call{this, signal}, +[](gpointer data) { delete static_cast<Call*>(data); });
  }

  Lines log() {
    std::lock_guard lock(mutex_);
    return log_;
  }

  // The bus name of the program's own client; other clients of the test session (the
  // accessibility bus launcher registers too) are not listened to.
  std::string client() {
    std::lock_guard lock(mutex_);
    return client_;
  }

 private:
  void note(std::string line) {
    std::lock_guard lock(mutex_);
    log_.push_back(std::move(line));
  }

  void run() {
    context_ = g_main_context_new();
    // GDBus delivers calls to the context that is the thread default when an object is registered.
    // Pushed later, answer() would not run on this thread's loop.
    g_main_context_push_thread_default(context_);
    loop_ = g_main_loop_new(context_, FALSE);
    // A connection of its own gives the manager a bus name apart from the program's shared
    // connection, so the two talk over the bus as separate processes would.
    bus_ = g_dbus_connection_new_for_address_sync(
        g_getenv("DBUS_SESSION_BUS_ADDRESS"),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterfaces, nullptr);
    static const GDBusInterfaceVTable vtable = {
        +[](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
            GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
          static_cast<StandInSessionManager*>(self)->answer(method, parameters, invocation);
        },
        nullptr,
        nullptr,
        {}};
    if (bus_) {
      g_dbus_connection_register_object(bus_, kManagerPath, node->interfaces[0], &vtable, this,
                                        nullptr, nullptr);
      g_dbus_connection_register_object(bus_, kClientPath, node->interfaces[1], &vtable, this,
                                        nullptr, nullptr);
      // The name is asked for after both objects are registered, so whoever sees it owned can call
      // at once. Flag 4 tells the bus not to queue the request, and reply 1 means the name is
      // ours; if another manager holds it, owned_ stays false.
      GVariant* reply = g_dbus_connection_call_sync(
          bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "RequestName", g_variant_new("(su)", kManagerName, 4u), G_VARIANT_TYPE("(u)"),
          G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      if (reply) {
        guint32 result = 0;
        g_variant_get(reply, "(u)", &result);
        owned_ = result == 1;
        g_variant_unref(reply);
      }
    }
    {
      // The lock publishes what was written before it, owned_ included, to the thread waiting in
      // the constructor.
      std::lock_guard lock(mutex_);
      started_ = true;
    }
    ready_.notify_all();
    g_main_loop_run(loop_);
    g_dbus_node_info_unref(node);
    if (bus_) g_object_unref(bus_);
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }

  // Runs on the manager's thread for both objects. Each branch sends a reply, because the caller
  // may be blocked on it, and writes its note first, so a caller that has its reply finds the line
  // already in the log.
  void answer(const std::string& method, GVariant* parameters, GDBusMethodInvocation* invocation) {
    const std::string sender = g_dbus_method_invocation_get_sender(invocation);
    if (method == "RegisterClient") {
      const gchar* appId = nullptr;
      const gchar* startupId = nullptr;
      g_variant_get(parameters, "(&s&s)", &appId, &startupId);
      // A prefix test: rfind from position 0 matches only at the start, so whatever follows the
      // prefix in the id is accepted.
      if (std::string(appId).rfind("cn.zelvara.Reader.Instance", 0) == 0) {
        {
          // The inner block ends the lock before note(), which takes the same non-recursive mutex
          // and would otherwise deadlock.
          std::lock_guard lock(mutex_);
          client_ = sender;
        }
        note("register an instance id");
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kClientPath));
      return;
    }
    if (sender != client()) {
      g_dbus_method_invocation_return_value(invocation, nullptr);
      return;
    }
    if (method == "Inhibit") {
      const gchar* appId = nullptr;
      guint32 toplevel = 0;
      const gchar* reason = nullptr;
      guint32 flags = 0;
      // The & in the format borrows the strings from the parameters instead of copying them. They
      // go away with the invocation, which the reply consumes, so the note is composed before it.
      g_variant_get(parameters, "(&su&su)", &appId, &toplevel, &reason, &flags);
      note("inhibit " + std::to_string(flags) + " [" + reason + "]" +
           (toplevel != 0 ? " with its window" : ""));
      // Cookies count up from 1, so 0 is not the first one given.
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", ++cookies_));
    } else if (method == "Uninhibit") {
      note("uninhibit");
      g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (method == "EndSessionResponse") {
      gboolean ok = FALSE;
      const gchar* reason = nullptr;
      g_variant_get(parameters, "(b&s)", &ok, &reason);
      note(ok ? "response ok" : "response refused");
      g_dbus_method_invocation_return_value(invocation, nullptr);
    } else {
      // Of the declared methods, UnregisterClient is the one left for this branch.
      note(method);
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  bool owned_ = false;
  guint32 cookies_ = 0;
  // Guards started_, log_ and client_, which both threads use.
  std::mutex mutex_;
  std::condition_variable ready_;
  bool started_ = false;
  Lines log_;
  std::string client_;
  // Declared last so that every member run() touches is constructed before the thread starts.
  std::thread thread_;
};

class EndSessionClient : public RecordingClient {
 public:
  bool agrees = true;
  int questions = 0;
  bool onQueryEndSession() override {
    ++questions;
    return agrees;
  }
};

// Every call made before it on the shared session connection has reached the bus.
void flushSessionBus() {
  // The bus handles one connection's messages in order, so the reply to GetId proves that what was
  // sent before it has arrived. The connection is the process's shared one, hence the unref
  // without a close.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  ASSERT_NE(bus, nullptr);
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
      nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  if (reply) g_variant_unref(reply);
  g_object_unref(bus);
}

TEST(GtkSessionQuestion, EachQuestionAsksTheWindowsAndARefusalInhibitsLoggingOut) {
  StandInSessionManager manager;
  ASSERT_TRUE(manager.owned()) << "the tests' session bus must be free of a session manager";
  GtkWindowSystem windows;
  EndSessionClient client;
  const WindowHandle window = windows.createWindow(topLevelSpec("Test", {0, 0, 300, 200}, client));
  windows.show(window, ShowCommand::Show);
  SessionQuestion question(windows);
  ASSERT_TRUE(question.registered());
  flushSessionBus();

  struct Step {
    const char* name;
    const char* signal;
    bool agrees;
    Lines expectedAfter;  // the manager's log once the step is answered
  };
  // Each list is the whole log so far, growing from 2 lines to 4 to 6. A refusal still answers
  // "response ok": the objection is the Inhibit call made just before it, which a later agreement
  // takes back with Uninhibit.
  const Step steps[] = {
      {"agreeing", "QueryEndSession", true, {"register an instance id", "response ok"}},
      {"refusing",
       "QueryEndSession",
       false,
       {"register an instance id", "response ok", "inhibit 1 [Test] with its window",
        "response ok"}},
      {"agreeing again withdraws the refusal",
       "QueryEndSession",
       true,
       {"register an instance id", "response ok", "inhibit 1 [Test] with its window", "response ok",
        "uninhibit", "response ok"}},
  };
  int questions = 0;
  for (const auto& step : steps) {
    client.agrees = step.agrees;
    manager.ask(step.signal);
    // Waiting for at least the expected length lets a surplus line through to the comparison
    // below, where it fails the step.
    EXPECT_TRUE(pumpUntil([&] { return manager.log().size() >= step.expectedAfter.size(); }))
        << step.name;
    EXPECT_EQ(manager.log(), step.expectedAfter) << step.name;
    EXPECT_EQ(client.questions, ++questions) << step.name << ": the window is asked once";
  }

  // The end itself changes nothing of the program: no window is closed.
  manager.ask("EndSession");
  EXPECT_TRUE(pumpUntil([&] { return manager.log().size() > steps[2].expectedAfter.size(); }));
  // Leaves time for a late close or a second question to show up before the checks.
  pumpFor(100);
  EXPECT_TRUE(windows.isWindow(window));
  EXPECT_EQ(client.questions, questions);
  for (const auto& line : client.trace) EXPECT_NE(line, "close");
  windows.destroyWindow(window);
}

TEST(GtkSessionQuestion, WithoutASessionManagerNothingIsRegistered) {
  GtkWindowSystem windows;
  SessionQuestion question(windows);
  EXPECT_FALSE(question.registered());
}

}  // namespace
}  // namespace platform::gtk::testing
