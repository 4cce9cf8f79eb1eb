#include "platform/gtk/gtk_window_system.h"

#include <unistd.h>

#include "platform/gtk/cairo_painter.h"
#include "platform/gtk/gtk_window_record.h"

// The window system object: its records, the message loop and painting. The window tree, focus
// and capture, input, and system resources live in the files beside it.

namespace platform::gtk {

namespace {

// A bound on one delivery of pending messages, against a source that is always ready.
constexpr int kMostPendingMessages = 10000;

}  // namespace

GtkWindowSystem::GtkWindowSystem() {
  gdk_event_handler_set(
      +[](GdkEvent* event, gpointer self) {
        static_cast<GtkWindowSystem*>(self)->onAnyEvent(event);
      },
      this, nullptr);
}

GtkWindowSystem::~GtkWindowSystem() {
  gdk_event_handler_set(
      +[](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
  auto windows = std::move(windows_);
  windows_.clear();
  for (auto& [value, window] : windows) {
    if (!state_.tree().parentOf(window->handle)) gtk_widget_destroy(window->widget.get());
  }
}

GtkWindowSystem::Window* GtkWindowSystem::find(WindowHandle window) const {
  auto found = windows_.find(window.value);
  return found == windows_.end() ? nullptr : found->second.get();
}

GtkWindowSystem::Window* GtkWindowSystem::findByWidget(GtkWidget* widget) const {
  return widget ? find(handleOf(widget)) : nullptr;
}

void GtkWindowSystem::invalidate(WindowHandle handle) {
  if (Window* window = find(handle)) gtk_widget_queue_draw(window->clientWidget());
}

int GtkWindowSystem::runMessageLoop(const IdleHandler& idle) {
  GMainContext* context = g_main_context_default();
  bool idlePeriod = false;
  bool wantsIdle = false;
  gint64 idleStart = 0;
  for (;;) {
    if (quitCode_) {
      const int code = *quitCode_;
      quitCode_.reset();
      return code;
    }
    if (g_main_context_pending(context)) {
      idlePeriod = false;
      g_main_context_iteration(context, FALSE);
      continue;
    }
    if (!idlePeriod) {
      idlePeriod = true;
      wantsIdle = static_cast<bool>(idle);
      idleStart = g_get_monotonic_time();
    }
    if (wantsIdle) {
      const auto elapsed = static_cast<std::uint32_t>((g_get_monotonic_time() - idleStart) / 1000);
      wantsIdle = idle(elapsed) == IdleAnswer::WantsMore;
      continue;
    }
    g_main_context_iteration(context, TRUE);
    idlePeriod = false;
  }
}

void GtkWindowSystem::deliverPendingMessages() {
  GMainContext* context = g_main_context_default();
  for (int delivered = 0; delivered < kMostPendingMessages && g_main_context_pending(context);
       ++delivered) {
    g_main_context_iteration(context, FALSE);
  }
}

void GtkWindowSystem::postQuit(int code) {
  quitCode_ = code;
  g_main_context_wakeup(g_main_context_default());
}

void GtkWindowSystem::exitProcess(int code) {
  std::fflush(nullptr);
  // Nothing of GTK or WebKit is torn down: the web processes end when their connection closes.
  _exit(code);
}

GtkWindow* GtkWindowSystem::gtkWindowOf(WindowHandle handle) const {
  const Window* window = find(handle);
  return window && !parentOf(handle) ? GTK_WINDOW(window->widget.get()) : nullptr;
}

GtkWidget* GtkWindowSystem::clientWidgetOf(WindowHandle handle) const {
  const Window* window = find(handle);
  return window ? window->clientWidget() : nullptr;
}

std::vector<WindowHandle> GtkWindowSystem::topLevelWindows() const {
  return state_.tree().topLevels();
}

WindowHandle GtkWindowSystem::topLevelRefusingEndSession() {
  for (const WindowHandle handle : topLevelWindows()) {
    Window* window = find(handle);
    if (window && window->client && state_.tree().isLive(handle) &&
        !window->client->onQueryEndSession())
      return handle;
  }
  return {};
}

bool GtkWindowSystem::onDraw(GtkWidget* surface, cairo_t* cr) {
  return guarded(false, [&] {
    Window* window = findByWidget(surface);
    GdkRectangle clip;
    if (!window || !gdk_cairo_get_clip_rectangle(cr, &clip)) return false;
    const Rect dirty{clip.x, clip.y, clip.width, clip.height};
    CairoPainter painter(cr);
    if (window->paintsWhite) painter.fill(dirty, rgb(255, 255, 255));
    const WindowHandle handle = window->handle;
    if (window->client) window->client->onPaint(painter, dirty);
    window = find(handle);
    if (!window) return true;
    // GtkFixed would draw its children in the order they were put in; draw them in ours, the
    // order in which their GDK windows take the pointer.
    const std::vector<WindowHandle> children = state_.tree().childrenOf(handle);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      if (Window* each = find(*child)) {
        gtk_container_propagate_draw(GTK_CONTAINER(surface), each->widget.get(), cr);
      }
    }
    return true;
  });
}

}  // namespace platform::gtk
