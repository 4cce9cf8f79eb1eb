/*
 * Drives the WebKit-based web control against a small HTTP server on the loopback and checks the
 * events it reports, the requests it makes and how it recovers when its web process dies. Each
 * test navigates, pumps the GTK loop until TracingEvents has seen what it waits for, then compares
 * the trace with the server's counts. The server answers on worker threads, so what it records is
 * locked or atomic, while the control and its events belong to the test's thread. A control is
 * reset before its parent window is destroyed.
 */
#include <gtest/gtest.h>

#include <gio/gio.h>

#include <gtk/gtk.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gtk/gtk_web_control.h"
#include "platform/gtk/gtk_window_system.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

// The WebKit web processes running below this one (the sandbox puts them a level deeper).
std::set<int> webProcesses() {
  // Takes one pass over /proc to learn every process's parent, then climbs from each web process
  // towards this one. The climb needs the whole table, as a parent may be listed after its child.
  std::map<int, int> parents;
  std::set<int> named;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // A process may end between the listing and the read; it is then left out.
    if (!std::getline(stat, line)) continue;
    // The name stands in parentheses and may itself contain spaces or a closing one, so the last
    // one on the line ends it: in "12 (a) b) S 1" the name is "a) b".
    const auto open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    const int pid = std::stoi(name);
    std::istringstream rest(line.substr(close + 2));
    std::string state;
    int parent = 0;
    rest >> state >> parent;
    // A killed process stays listed as a zombie until its parent reaps it, and must not count as
    // running.
    if (state == "Z") continue;
    parents[pid] = parent;
    // The kernel keeps only 15 characters of a process name, which cuts the last letter off
    // WebKitWebProcess.
    if (line.substr(open + 1, close - open - 1) == "WebKitWebProces") named.insert(pid);
  }
  std::set<int> below;
  for (const int pid : named) {
    // With this process as 100, a sandbox 120 below it and a web process 130 below that, the climb
    // goes 130, 120, 100 and keeps 130. It gives up at process 1 or at a parent missing from the
    // table.
    for (int up = pid; up > 1 && parents.count(up); up = parents[up]) {
      if (up == getpid()) {
        below.insert(pid);
        break;
      }
    }
  }
  return below;
}

void killWebProcesses() {
  // SIGKILL cannot be caught, so the process gets no chance to clean up, as in a real crash.
  for (const int pid : webProcesses()) kill(pid, SIGKILL);
}

// What the server answers for one path; a route may end every web process on each request,
// as a page that kills its process would.
struct Route {
  std::string contentType;
  std::string body;
  bool endsWebProcess = false;
};

// An HTTP server on the loopback that answers every request with one small page (or by its
// routes) and counts the connections it has seen, each on a thread of its own (WebKit may open
// a connection before it has anything to ask).
class PageServer {
 public:
  // With no routes, every path is answered with this body.
  explicit PageServer(
      std::string body = "<html><head><title>Topic</title></head><body>x</body></html>")
      : PageServer(std::map<std::string, Route>{}) {
    body_ = std::move(body);
  }
  explicit PageServer(std::map<std::string, Route> routes)
      : routes_(std::move(routes)), service_(g_threaded_socket_service_new(4)) {
    // The system picks a free port, so the server does not collide with one already in use.
    port_ = g_socket_listener_add_any_inet_port(G_SOCKET_LISTENER(service_), nullptr, nullptr);
    // "run" is emitted on one of the service's up to four worker threads, so answer() can run
    // several times at once. Returning TRUE marks the connection as handled.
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
  std::string address(const std::string& path = "/page") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Compares the whole path, query included: a request for "/page?second" does not count as one
  // for "/page".
  int requestsFor(const std::string& path) {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(paths_.begin(), paths_.end(), path));
  }
  // Counted before anything is read, so a connection that never sends a request shows too, and
  // zero means the server was not contacted at all.
  std::atomic<int> connections = 0;

 private:
  void answer(GSocketConnection* connection) {
    ++connections;
    GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
    char request[4096];
    const gssize length = g_input_stream_read(in, request, sizeof request, nullptr, nullptr);
    // A failed read gives -1, which is taken as an empty request.
    const std::string head(request, length > 0 ? static_cast<std::size_t>(length) : 0);
    // For "GET /page HTTP/1.1" the first space is at 3 and the path starts at 4; the next space at
    // 9 makes it 5 characters long. In an empty request the search finds nothing, npos + 1 wraps
    // to 0 and the path is empty.
    const auto pathStart = head.find(' ') + 1;
    const std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
    {
      // Recorded before the route can kill the web process, so a request whose page never arrives
      // is counted as well.
      std::lock_guard lock(mutex_);
      paths_.push_back(path);
    }
    // A path without a route gets body_, which is empty when the server was made from routes; it
    // is still a 200 reply, not an error.
    Route route{"text/html", body_};
    if (const auto found = routes_.find(path); found != routes_.end()) route = found->second;
    // The process dies before the reply is written, so it cannot finish loading this page.
    if (route.endsWebProcess) killWebProcesses();
    const std::string& body = route.body;
    // Closing after each reply keeps it to one request per connection, which is all that answer()
    // reads.
    const std::string reply =
        "HTTP/1.1 200 OK\r\nContent-Type: " + route.contentType +
        "\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
        body;
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
    g_output_stream_write_all(out, reply.data(), reply.size(), nullptr, nullptr, nullptr);
    g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
  }
  std::string body_;
  std::map<std::string, Route> routes_;
  std::mutex mutex_;
  std::vector<std::string> paths_;
  GSocketService* service_;
  guint16 port_ = 0;
};

// Writes the events down in the order they come. Progress and status text are left out, so that
// the traces can be compared exactly.
class TracingEvents : public WebControlEvents {
 public:
  std::vector<std::string> trace;
  bool completed = false;
  int documents = 0;
  bool onBeforeNavigate(const std::string& address) override {
    trace.push_back("before " + address);
    // False lets the navigation go on.
    return false;
  }
  void onNavigateComplete(const std::string& address) override {
    trace.push_back("navigated " + address);
  }
  void onDownloadBegin() override { trace.emplace_back("download begin"); }
  void onProgressChange(std::int32_t, std::int32_t) override {}
  void onDownloadComplete() override { trace.emplace_back("download complete"); }
  void onDocumentComplete(const std::string& address) override {
    trace.push_back("document " + address);
    completed = true;
    ++documents;
  }
  void onStatusTextChange(const std::string&) override {}
  void onTitleChange(const std::string& title) override {
    lastTitle = title;
    if (traceTitles) trace.push_back("title " + title);
  }
  // Off at first, because a title may arrive before or after the document is complete and would
  // make the trace's order uncertain; lastTitle is kept either way.
  bool traceTitles = false;
  std::string lastTitle;
  void onCommandStateChange(std::int32_t command, bool enabled) override {
    commands.emplace_back(command, enabled);
  }
  std::vector<std::pair<std::int32_t, bool>> commands;
  bool onNewWindow() override {
    ++newWindows;
    // True cancels the new window.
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
  // Members are destroyed in reverse order, so the server, the window system and the events
  // outlive the control that uses them.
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
  // Gives stray events after the last expected one time to appear and spoil the comparison.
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

  // Not even a connection opened in advance is allowed, which a count of requests alone would
  // miss.
  EXPECT_EQ(server_.connections, 0);
  EXPECT_EQ(events_.trace.front(), "before " + server_.address());
  EXPECT_EQ(events_.trace.back(), "document " + server_.address());
  EXPECT_EQ(control_->locationUrl(), server_.address());
}

TEST_F(GtkWebControlLoads, BeforeItsViewExistsTheControlAnswersTheAddressItWasGiven) {
  control_->navigate(server_.address());
  // Asked without pumping since navigate(), so the answer cannot come from a loaded page.
  EXPECT_EQ(control_->locationUrl(), server_.address());
  // A page without a title yet is named by its address.
  EXPECT_EQ(control_->locationName(), server_.address());
  ASSERT_TRUE(pumpUntil([&] { return events_.completed; }));
}

TEST_F(GtkWebControlLoads, AControlDestroyedBeforeItsViewExistsLoadsNothing) {
  control_->navigate(server_.address());
  control_.reset();
  // Time enough for a load left pending after the reset to reach the server or the events.
  pumpFor(500);
  EXPECT_EQ(server_.connections, 0);
  EXPECT_TRUE(events_.trace.empty()) << ::testing::PrintToString(events_.trace);
}

TEST_F(GtkWebControlLoads, BackBecomesAvailableOnceAfterASecondPage) {
  control_->navigate(server_.address());
  ASSERT_TRUE(pumpUntil([&] { return events_.completed; }));
  EXPECT_TRUE(events_.commands.empty()) << "nothing to go back to yet";
  events_.completed = false;
  // The server sends the same body, but the different address makes a second entry in the history.
  control_->navigate(server_.address() + "?second");
  ASSERT_TRUE(pumpUntil([&] { return events_.completed; }));
  pumpFor(200);
  // Command 2 is the back command; the list also shows that it was reported just once and that no
  // other command changed.
  EXPECT_EQ(events_.commands, (std::vector<std::pair<std::int32_t, bool>>{{2, true}}));
}

// Windows of the top-level type only: GTK makes its tooltip window, a popup, on the first hover.
int gtkTopLevelCount() {
  GList* all = gtk_window_list_toplevels();
  int count = 0;
  for (GList* window = all; window; window = window->next) {
    if (gtk_window_get_window_type(GTK_WINDOW(window->data)) == GTK_WINDOW_TOPLEVEL) ++count;
  }
  // Frees the list only; the windows in it belong to GTK.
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
    // The click is made with the real pointer, so the window has to be on the screen.
    windows_.show(top_, ShowCommand::Show);
  }
  void TearDown() override {
    control_.reset();
    windows_.destroyWindow(top_);
  }
  // A click on the page, as the user makes it.
  void clickThePage() {
    // The link is a block as wide as the page and 300 pixels high, so this point is inside it.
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
    // The count is compared with the one before the click, so windows that already exist do not
    // matter.
    const int before = gtkTopLevelCount();
    clickThePage();
    ASSERT_TRUE(pumpUntil([&] { return events_.newWindows == 1; })) << cancel;
    pumpFor(500);
    EXPECT_EQ(gtkTopLevelCount() - before, cancel ? 0 : 1) << cancel;
  }
}

TEST(GtkWebControlSilent, ASilentViewAnswersScriptDialogsWithoutShowingThem) {
  // Both dialogs block the script until they are answered, so the title becomes "after" only if
  // neither was left waiting.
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

// One box shown in its window, one on a hidden page and one that never loaded anything, all on
// the one web process of their factory.
class GtkWebControlRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    top_ = windows_.createWindow(topLevelSpec("web", {0, 0, 406, 325}, client_));
    hiddenPage_ = windows_.createWindow(childSpec(top_, {0, 0, 400, 300}, client_));
    shown_ = factory_.create(top_, {0, 0, 400, 300}, 0xE900, shownEvents_);
    hidden_ = factory_.create(hiddenPage_, {0, 0, 400, 300}, 0xE900, hiddenEvents_);
    blank_ = factory_.create(top_, {0, 0, 10, 10}, 0xE901, blankEvents_);
    ASSERT_TRUE(shown_ && hidden_ && blank_);
    windows_.show(top_, ShowCommand::Show);
  }
  void TearDown() override {
    shown_.reset();
    hidden_.reset();
    blank_.reset();
    windows_.destroyWindow(top_);
  }
  void loadBoth(const std::string& shownPath, const std::string& hiddenPath) {
    shown_->navigate(server_.address(shownPath));
    hidden_->navigate(server_.address(hiddenPath));
    ASSERT_TRUE(pumpUntil([&] { return shownEvents_.documents && hiddenEvents_.documents; }));
    // Lets the titles of the first loads arrive before the traces are cleared, so that what
    // follows holds only the recovery. From here on titles are traced too.
    pumpFor(200);
    for (TracingEvents* events : {&shownEvents_, &hiddenEvents_}) {
      events->trace.clear();
      events->documents = 0;
      events->traceTitles = true;
    }
  }
  static std::string page(const std::string& title) {
    return "<html><head><title>" + title + "</title></head><body>x</body></html>";
  }

  // A request for /killer kills every web process below the test, and so takes down the boxes that
  // did not ask for it as well.
  PageServer server_{std::map<std::string, Route>{
      {"/shown", {"text/html", page("Shown")}},
      {"/hidden", {"text/html", page("Hidden")}},
      {"/killer", {"text/html", page("Killer"), true}},
  }};
  GtkWindowSystem windows_;
  GtkWebControlFactory factory_{windows_};
  RecordingClient client_;
  TracingEvents shownEvents_, hiddenEvents_, blankEvents_;
  WindowHandle top_, hiddenPage_;
  std::unique_ptr<WebControl> shown_, hidden_, blank_;
};

TEST_F(GtkWebControlRecovery, AKilledWebProcessComesBackWithEveryBoxsOwnPageAsAnOrdinaryLoad) {
  TracingEvents offlineEvents;
  auto offline = factory_.create(top_, {0, 0, 10, 10}, 0xE902, offlineEvents);
  offline->setOffline(true);
  offline->navigate(server_.address("/offline"));
  loadBoth("/shown", "/hidden");
  ASSERT_TRUE(pumpUntil([&] { return offlineEvents.documents == 1; }));
  const std::set<int> before = webProcesses();
  ASSERT_FALSE(before.empty());

  killWebProcesses();
  // loadBoth() has set the counts of the shown and hidden boxes back to 0, so one more document is
  // enough for them. The offline box still has 1 from its first load and has to reach 2.
  ASSERT_TRUE(pumpUntil([&] {
    return shownEvents_.documents && hiddenEvents_.documents && offlineEvents.documents == 2;
  })) << ::testing::PrintToString(shownEvents_.trace)
      << ::testing::PrintToString(hiddenEvents_.trace);
  pumpFor(200);

  for (auto [events, path, title] : {std::tuple{&shownEvents_, "/shown", "Shown"},
                                     std::tuple{&hiddenEvents_, "/hidden", "Hidden"}}) {
    const std::string address = server_.address(path);
    // The page's title goes with its process; the rest is the road of any load.
    EXPECT_EQ(events->trace,
              (std::vector<std::string>{"title ", "download begin", "navigated " + address,
                                        "download complete", "document " + address,
                                        "title " + std::string(title)}))
        << path;
    // One request from the first load and one from the recovery.
    EXPECT_EQ(server_.requestsFor(path), 2) << path;
  }
  EXPECT_EQ(shown_->locationUrl(), server_.address("/shown"));
  EXPECT_EQ(hidden_->locationName(), "Hidden");
  EXPECT_TRUE(blankEvents_.trace.empty()) << ::testing::PrintToString(blankEvents_.trace);
  // The offline box shows its unreachable page again, still without asking for it.
  EXPECT_EQ(server_.requestsFor("/offline"), 0);
  EXPECT_EQ(offline->locationUrl(), server_.address("/offline"));
  offline.reset();
  const std::set<int> after = webProcesses();
  EXPECT_FALSE(after.empty());
  // None of the old process ids is left, so the pages are served by a new process and not by a
  // survivor.
  EXPECT_TRUE(std::none_of(after.begin(), after.end(), [&](int pid) { return before.count(pid); }));
}

TEST_F(GtkWebControlRecovery, APageThatEndsItsProcessOnEveryLoadEndsInTheStoppedPage) {
  loadBoth("/shown", "/hidden");
  hidden_->navigate(server_.address("/killer"));
  // The first load and the three tries, then no more.
  ASSERT_TRUE(pumpUntil([&] { return server_.requestsFor("/killer") == 4; }));
  // Long enough for a further try to be seen if the box did not stop.
  pumpFor(4000);

  EXPECT_EQ(server_.requestsFor("/killer"), 4);
  EXPECT_EQ(hiddenEvents_.trace.back(), "document " + server_.address("/killer"));
  EXPECT_EQ(hidden_->locationUrl(), server_.address("/killer"));
  // The shown box shares the process: it comes back after each of the four crashes, and
  // never loops.
  EXPECT_EQ(server_.requestsFor("/shown"), 5);
  EXPECT_EQ(shown_->locationName(), "Shown");

  // Its tab picked again, the box tries once more, and stops again at once.
  windows_.show(hiddenPage_, ShowCommand::ShowNoActivate);
  ASSERT_TRUE(pumpUntil([&] { return server_.requestsFor("/killer") == 5; }));
  pumpFor(3000);
  EXPECT_EQ(server_.requestsFor("/killer"), 5);
  EXPECT_EQ(hiddenEvents_.trace.back(), "document " + server_.address("/killer"));
}

TEST(GtkWebControlDownloads, APageThatStartsDownloadsWritesNothingAndItsNavigationEnds) {
  // An array and not a pointer to a literal, since mkdtemp writes the folder's final name into it.
  char folderTemplate[] = "/tmp/web-control-downloads.XXXXXX";
  ASSERT_TRUE(mkdtemp(folderTemplate));
  const std::filesystem::path downloads = folderTemplate;
  const std::filesystem::path userDirs =
      std::filesystem::path(g_get_user_config_dir()) / "user-dirs.dirs";
  std::ofstream(userDirs) << "XDG_DOWNLOAD_DIR=\"" << downloads.string() << "\"\n";
  // GLib keeps the special folders in memory, so without the reload it would go on using the
  // earlier download folder, and the check for an empty one would prove nothing.
  g_reload_user_special_dirs_cache();
  ASSERT_EQ(g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD), downloads.string());

  const std::string file(200 * 1024, 'x');
  PageServer server(std::map<std::string, Route>{
      {"/page",
       {"text/html",
        "<html><body><a id='save' href='/saved.desktop' download='saved.desktop'>save</a>"
        "<script>document.getElementById('save').click();"
        "setTimeout(function () { location.href = '/file.bin'; }, 500);</script></body></html>"}},
      {"/saved.desktop", {"application/x-desktop", file}},
      {"/file.bin", {"application/octet-stream", file}},
  });
  GtkWindowSystem windows;
  GtkWebControlFactory factory{windows};
  RecordingClient client;
  TracingEvents events;
  const auto top = windows.createWindow(topLevelSpec("web", {0, 0, 406, 325}, client));
  auto control = factory.create(top, {0, 0, 400, 300}, 0xE900, events);
  ASSERT_TRUE(control);
  control->navigate(server.address("/page"));
  // The request is the thing to wait for, because this navigation completes no document.
  ASSERT_TRUE(pumpUntil([&] { return server.requestsFor("/file.bin") == 1; }));
  pumpFor(1500);

  EXPECT_TRUE(std::filesystem::is_empty(downloads));
  const std::string page = server.address("/page"), bin = server.address("/file.bin");
  // The link's navigation becomes a download and goes no further; the navigation to the file
  // ends as an interrupted load, and the page stays.
  EXPECT_EQ(events.trace,
            (std::vector<std::string>{"before " + page, "download begin", "navigated " + page,
                                      "before " + server.address("/saved.desktop"),
                                      "download complete", "document " + page, "before " + bin,
                                      "download begin", "download complete"}));
  EXPECT_EQ(control->locationUrl(), page);
  control.reset();
  windows.destroyWindow(top);
  std::filesystem::remove_all(downloads);
  // The file has to be gone before the cache is reloaded, or later tests would be sent to the
  // deleted folder.
  std::filesystem::remove(userDirs);
  g_reload_user_special_dirs_cache();
}

}  // namespace
}  // namespace platform::gtk::testing
