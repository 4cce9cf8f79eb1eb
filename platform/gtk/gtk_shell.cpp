#include "platform/gtk/gtk_shell.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <string>

#include "platform/gtk/gbk_text.h"
#include "platform/gtk/glib_ptr.h"

namespace platform::gtk {

namespace {

// Results of the classic shell calls: above 32 is success.
constexpr int kSucceeded = 42;
constexpr int kFileNotFound = 2;
constexpr int kBadFormat = 11;
constexpr int kNoAssociation = 31;

// How long an open may wait for the handler to take the address: a D-Bus-activated handler
// gets it only when its activation has been answered.
constexpr guint kHandOverTimeoutMs = 10000;

constexpr std::string_view kHtmlExtensionKey = ".htm";
constexpr std::string_view kOpenCommandSuffix = "\\shell\\open\\command";
constexpr const char* kHtmlType = "text/html";

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

struct HandOver {
  bool done = false;
  bool succeeded = false;
};

// Starts the default handler of the address and waits, on a context of its own so that no
// other event of the program runs meanwhile, until the handler has it or the time is up.
bool launchAndWait(const std::string& uri) {
  GMainContextPtr context(g_main_context_new());
  g_main_context_push_thread_default(context.get());
  HandOver handOver;
  GObjectPtr<GCancellable> cancellable(g_cancellable_new());
  GObjectPtr<GAppLaunchContext> launchContext(
      G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(gdk_display_get_default())));
  g_app_info_launch_default_for_uri_async(
      uri.c_str(), launchContext.get(), cancellable.get(),
      +[](GObject*, GAsyncResult* result, gpointer data) {
        auto* state = static_cast<HandOver*>(data);
        GErrorPtr error;
        state->succeeded = g_app_info_launch_default_for_uri_finish(result, outPtr(error));
        state->done = true;
      },
      &handOver);
  GSourcePtr timeout(g_timeout_source_new(kHandOverTimeoutMs));
  bool timedOut = false;
  g_source_set_callback(
      timeout.get(),
      +[](gpointer data) {
        *static_cast<bool*>(data) = true;
        return gboolean{G_SOURCE_REMOVE};
      },
      &timedOut, nullptr);
  g_source_attach(timeout.get(), context.get());
  while (!handOver.done && !timedOut) g_main_context_iteration(context.get(), TRUE);
  g_source_destroy(timeout.get());
  // A launch still running after the time is up ends cancelled on this context; let it, so
  // that its callback never outlives this frame.
  g_cancellable_cancel(cancellable.get());
  while (!handOver.done) g_main_context_iteration(context.get(), TRUE);
  g_main_context_pop_thread_default(context.get());
  return handOver.succeeded;
}

// A desktop entry's command line with the file and address codes as the classic "%1".
std::string classicCommandLine(std::string_view exec) {
  std::string result;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] != '%' || i + 1 == exec.size()) {
      result += exec[i];
      continue;
    }
    const char code = exec[++i];
    if (code == 'u' || code == 'U' || code == 'f' || code == 'F') {
      result += "%1";
    } else if (code == '%') {
      result += '%';
    }
  }
  return result;
}

}  // namespace

int GtkShell::open(WindowHandle, std::string_view, std::string_view gbkTarget, ShowState) {
  const std::string target = utf8FromGbk(gbkTarget);
  if (target.empty()) return kFileNotFound;
  std::string uri;
  if (GCharPtr scheme(g_uri_parse_scheme(target.c_str())); scheme) {
    uri = target;
  } else {
    GObjectPtr<GFile> file(g_file_new_for_path(target.c_str()));
    if (!g_file_query_exists(file.get(), nullptr)) return kFileNotFound;
    GCharPtr fileUri(g_file_get_uri(file.get()));
    uri = fileUri.get();
  }
  return launchAndWait(uri) ? kSucceeded : kNoAssociation;
}

std::optional<std::string> GtkShell::readClassesRootValue(std::string_view gbkKey) {
  if (equalsIgnoringAsciiCase(gbkKey, kHtmlExtensionKey)) {
    GObjectPtr<GAppInfo> handler(g_app_info_get_default_for_type(kHtmlType, FALSE));
    if (!handler || !g_app_info_get_id(handler.get())) return std::nullopt;
    return gbkFromUtf8(g_app_info_get_id(handler.get()));
  }
  if (gbkKey.size() <= kOpenCommandSuffix.size() ||
      !equalsIgnoringAsciiCase(gbkKey.substr(gbkKey.size() - kOpenCommandSuffix.size()),
                               kOpenCommandSuffix)) {
    return std::nullopt;
  }
  const std::string id = utf8FromGbk(gbkKey.substr(0, gbkKey.size() - kOpenCommandSuffix.size()));
  GObjectPtr<GDesktopAppInfo> application(g_desktop_app_info_new(id.c_str()));
  if (!application) return std::nullopt;
  const char* exec = g_app_info_get_commandline(G_APP_INFO(application.get()));
  if (!exec) return std::nullopt;
  return gbkFromUtf8(classicCommandLine(exec));
}

int GtkShell::runCommandLine(std::string_view gbkCommandLine, ShowState) {
  const std::string commandLine = utf8FromGbk(gbkCommandLine);
  GStrvPtr argv;
  if (!g_shell_parse_argv(commandLine.c_str(), nullptr, outPtr(argv), nullptr)) {
    return kFileNotFound;
  }
  GErrorPtr error;
  const bool started = g_spawn_async(nullptr, argv.get(), nullptr, G_SPAWN_SEARCH_PATH, nullptr,
                                     nullptr, nullptr, outPtr(error));
  if (started) return kSucceeded;
  const bool missing = error && error->domain == G_SPAWN_ERROR &&
                       (error->code == G_SPAWN_ERROR_NOENT || error->code == G_SPAWN_ERROR_ACCES);
  return missing ? kFileNotFound : kBadFormat;
}

WindowHandle GtkShell::findTopLevelByTitle(std::string_view gbkTitle) {
  GCharPtr wanted(g_utf8_casefold(utf8FromGbk(gbkTitle).c_str(), -1));
  for (WindowHandle window : windows_.topLevelWindows()) {
    GCharPtr title(g_utf8_casefold(utf8FromGbk(windows_.textOf(window)).c_str(), -1));
    if (g_strcmp0(title.get(), wanted.get()) == 0) return window;
  }
  return {};
}

}  // namespace platform::gtk
