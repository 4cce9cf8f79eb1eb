#include <gtest/gtest.h>

#include <gio/gio.h>

#include <gtk/gtk.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/gtk/gtk_web_control.h"
#include "platform/gtk/gtk_window_system.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

// An HTTP server on the loopback that answers every request with one small page and counts
// the connections it has seen, each on a thread of its own (WebKit may open a connection
// before it has anything to ask).
class PageServer {
 public:
  explicit PageServer(
      std::string body = "<html><head><title>Topic</title></head><body>x</body></html>")
      : body_(std::move(body)), service_(g_threaded_socket_service_new(4)) {
    port_ = g_socket_listener_add_any_inet_port(G_SOCKET_LISTENER(service_), nullptr, nullptr);
    g_signal_connect(
        service_, "run",
        G_CALLBACK(+[](GThreadedSocketService*, GSocketConnection* c, GObject*, gpointer self) {
          static_cast<PageServer*>(self)->answer(c);
          return gboolean{TRUE};
        }),
        this);
    g_socket_service_start(service_);
  }
  ~PageServer() {
    g_socket_service_stop(service_);
    g_socket_listener_close(G_SOCKET_LISTENER(service_));
    g_object_unref(service_);
  }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/page"; }
  std::atomic<int> connections = 0;

 private:
  void answer(GSocketConnection* connection) {
    ++connections;
    GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
    char request[4096];
    g_input_stream_read(in, request, sizeof request, nullptr, nullptr);
    const std::string& body = body_;
    const std::string reply =
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
        "Content-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
    g_output_stream_write_all(out, reply.data(), reply.size(), nullptr, nullptr, nullptr);
    g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
  }
  std::string body_;
  GSocketService* service_;
  guint16 port_ = 0;
};

class TracingEvents : public WebControlEvents {
 public:
  std::vector<std::string> trace;
  bool completed = false;
  bool onBeforeNavigate(const std::string& address) override {
    trace.push_back("before " + address);
    return false;
  }
  void onNavigateComplete(const std::string& address) override {
    trace.push_back("navigated " + address);
  }
  void onDownloadBegin() override { trace.push_back("download begin"); }
  void onProgressChange(std::int32_t, std::int32_t) override {}
  void onDownloadComplete() override { trace.push_back("download complete"); }
  void onDocumentComplete(const std::string& address) override {
    trace.push_back("document " + address);
    completed = true;
  }
  void onStatusTextChange(const std::string&) override {}
  void onTitleChange(const std::string& title) override { lastTitle = title; }
  std::string lastTitle;
  void onCommandStateChange(std::int32_t command, bool enabled) override {
    commands.push_back({command, enabled});
  }
  std::vector<std::pair<std::int32_t, bool>> commands;
  bool onNewWindow() override {
    ++newWindows;
    return cancelNewWindows;
  }
  int newWindows = 0;
  bool cancelNewWindows = true;
};

class GtkWebControlLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = windows_.createWindow(topLevelSpec("web", {0, 0, 406, 325}, client_));
    control_ = factory_.create(top_, {0, 0, 400, 300}, 0xE900, events_);
    ASSERT_TRUE(control_);
  }
  void TearDown() override {
    control_.reset();
    windows_.destroyWindow(top_);
  }
  PageServer server_;
  GtkWindowSystem windows_;
  GtkWebControlFactory factory_{windows_};
  RecordingClient client_;
  TracingEvents events_;
  WindowHandle top_;
  std::unique_ptr<WebControl> control_;
};

TEST_F(GtkWebControlLoads, AnOnlinePageReportsItsLoadInTheClassicOrder) {
  control_->navigate(server_.address());
  ASSERT_TRUE(pumpUntil([&] { return events_.completed; }));
  pumpFor(100);

  const std::string page = server_.address();
  EXPECT_EQ(events_.trace,
            (std::vector<std::string>{"before " + page, "download begin", "navigated " + page,
                                      "download complete", "document " + page}));
  EXPECT_EQ(control_->locationUrl(), page);
  ASSERT_TRUE(pumpUntil([&] { return events_.lastTitle == "Topic"; }));
  EXPECT_EQ(control_->locationName(), "Topic");
}

TEST_F(GtkWebControlLoads, AnOfflineViewSendsNoRequestAndShowsThePageAsUnreachable) {
  control_->setOffline(true);
  control_->navigate(server_.address());
  ASSERT_TRUE(pumpUntil([&] { return events_.completed; }))
      << ::testing::PrintToString(events_.trace);
  pumpFor(300);

  EXPECT_EQ(server_.connections, 0);
  EXPECT_EQ(events_.trace.front(), "before " + server_.address());
  EXPECT_EQ(events_.trace.back(), "document " + server_.address());
  EXPECT_EQ(control_->locationUrl(), server_.address());
}

TEST_F(GtkWebControlLoads, BeforeItsViewExistsTheControlAnswersTheAddressItWasGiven) {
  control_->navigate(server_.address());
  EXPECT_EQ(control_->locationUrl(), server_.address());
  // A page without a title yet is named by its address.
  EXPECT_EQ(control_->locationName(), server_.address());
  ASSERT_TRUE(pumpUntil([&] { return events_.completed; }));
}

TEST_F(GtkWebControlLoads, AControlDestroyedBeforeItsViewExistsLoadsNothing) {
  control_->navigate(server_.address());
  control_.reset();
  pumpFor(500);
  EXPECT_EQ(server_.connections, 0);
  EXPECT_TRUE(events_.trace.empty()) << ::testing::PrintToString(events_.trace);
}

TEST_F(GtkWebControlLoads, BackBecomesAvailableOnceAfterASecondPage) {
  control_->navigate(server_.address());
  ASSERT_TRUE(pumpUntil([&] { return events_.completed; }));
  EXPECT_TRUE(events_.commands.empty()) << "nothing to go back to yet";
  events_.completed = false;
  control_->navigate(server_.address() + "?second");
  ASSERT_TRUE(pumpUntil([&] { return events_.completed; }));
  pumpFor(200);
  EXPECT_EQ(events_.commands, (std::vector<std::pair<std::int32_t, bool>>{{2, true}}));
}

int gtkTopLevelCount() {
  GList* all = gtk_window_list_toplevels();
  const int count = static_cast<int>(g_list_length(all));
  g_list_free(all);
  return count;
}

// A page that is one big link into a new window.
constexpr const char* kOpenerPage =
    "<html><head><title>opener</title></head><body style='margin:0'>"
    "<a href='about:blank' target='_blank' style='display:block;height:300px'>new</a>"
    "</body></html>";

class GtkWebControlPopups : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = windows_.createWindow(topLevelSpec("web", {0, 0, 406, 325}, client_));
    control_ = factory_.create(top_, {0, 0, 400, 300}, 0xE900, events_);
    ASSERT_TRUE(control_);
    windows_.show(top_, ShowCommand::Show);
  }
  void TearDown() override {
    control_.reset();
    windows_.destroyWindow(top_);
  }
  // A click on the page, as the user makes it.
  void clickThePage() {
    const Point at = screenPointOf(windows_.clientWidgetOf(top_), {200, 150});
    ASSERT_TRUE(runTool(
        {"xdotool", "mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}));
  }
  PageServer server_{kOpenerPage};
  GtkWindowSystem windows_;
  GtkWebControlFactory factory_{windows_};
  RecordingClient client_;
  TracingEvents events_;
  WindowHandle top_;
  std::unique_ptr<WebControl> control_;
};

TEST_F(GtkWebControlPopups, ACancelledNewWindowMakesNoWindowAndAnAllowedOneDoes) {
  for (const bool cancel : {true, false}) {
    events_.cancelNewWindows = cancel;
    events_.newWindows = 0;
    events_.completed = false;
    control_->navigate(server_.address());
    ASSERT_TRUE(pumpUntil([&] { return events_.completed; })) << cancel;
    pumpFor(300);
    const int before = gtkTopLevelCount();
    clickThePage();
    ASSERT_TRUE(pumpUntil([&] { return events_.newWindows == 1; })) << cancel;
    pumpFor(500);
    EXPECT_EQ(gtkTopLevelCount() - before, cancel ? 0 : 1) << cancel;
  }
}

TEST(GtkWebControlSilent, ASilentViewAnswersScriptDialogsWithoutShowingThem) {
  PageServer server(
      "<html><head><title>before</title></head><body><script>"
      "alert('one'); confirm('two'); document.title = 'after';"
      "</script></body></html>");
  GtkWindowSystem windows;
  GtkWebControlFactory factory{windows};
  RecordingClient client;
  TracingEvents events;
  const auto top = windows.createWindow(topLevelSpec("web", {0, 0, 406, 325}, client));
  auto control = factory.create(top, {0, 0, 400, 300}, 0xE900, events);
  ASSERT_TRUE(control);
  control->setSilent(true);
  EXPECT_TRUE(control->silent());
  control->navigate(server.address());
  EXPECT_TRUE(pumpUntil([&] { return events.lastTitle == "after"; }))
      << "the script went on past its dialogs; title " << events.lastTitle;
  control.reset();
  windows.destroyWindow(top);
}

}  // namespace
}  // namespace platform::gtk::testing
