#include "platform/gtk/gtk_window_system.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/gtk/cairo_painter.h"
#include "platform/gtk/drawn_images.h"
#include "platform/gtk/font_setup.h"
#include "platform/gtk/gbk_text.h"
#include "platform/gtk/input_method_keys.h"
#include "platform/gtk/key_codes.h"
#include "platform/gtk/surface_widget.h"
#include "platform/gtk/window_manager_hints.h"
#include "platform/window_state/frame_rules.h"

namespace platform::gtk {

namespace {

constexpr const char* kHandleKey = "zelvara-window-handle";
// A bound on one delivery of pending messages, against a source that is always ready.
constexpr int kMostPendingMessages = 10000;
constexpr int kWheelStep = 120;

constexpr Colour kFallbackButtonFace = rgb(240, 240, 240);
constexpr Colour kFallbackHighlight = rgb(0, 120, 215);

// No exception may unwind through GTK's C frames.
template <typename Result, typename Body>
Result guarded(Result fallback, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& error) {
    g_critical("window callback failed: %s", error.what());
  } catch (...) {
    g_critical("window callback failed");
  }
  return fallback;
}

void setHandle(GtkWidget* widget, WindowHandle handle) {
  g_object_set_data(G_OBJECT(widget), kHandleKey, GUINT_TO_POINTER(handle.value));
}

WindowHandle handleOf(GtkWidget* widget) {
  return WindowHandle{GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), kHandleKey))};
}

Colour colourOf(const GdkRGBA& colour) {
  auto channel = [](double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
  };
  return rgb(channel(colour.red), channel(colour.green), channel(colour.blue));
}

const char* cursorName(Cursor cursor) {
  switch (cursor) {
    case Cursor::None:
      return "none";
    case Cursor::Arrow:
      return "default";
    case Cursor::Hand:
      return "pointer";
    case Cursor::IBeam:
      return "text";
    case Cursor::Wait:
      return "wait";
    case Cursor::Cross:
      return "crosshair";
    case Cursor::UpArrow:
      return "n-resize";
    case Cursor::SizeAll:
      return "move";
    case Cursor::SizeNwse:
      return "nwse-resize";
    case Cursor::SizeNesw:
      return "nesw-resize";
    case Cursor::SizeWe:
      return "ew-resize";
    case Cursor::SizeNs:
      return "ns-resize";
    case Cursor::No:
      return "not-allowed";
    case Cursor::AppStarting:
      return "progress";
    case Cursor::Help:
      return "help";
  }
  return "default";
}

}  // namespace

struct GtkWindowSystem::Window {
  WindowHandle handle;
  WindowHandle parent;
  std::vector<WindowHandle> children;  // top of the stacking order first
  GObjectPtr<GtkWidget> widget;        // the GtkWindow, the surface, or the adopted widget
  GtkWidget* surface = nullptr;        // the client area; none for an adopted widget
  WindowClient* client = nullptr;
  std::string text;
  Rect rect;
  WindowStyles styles;
  TopLevelHints hints;
  Cursor cursor = Cursor::Arrow;
  int childId = 0;
  bool paintsWhite = false;
  bool shown = false;
  bool enabled = true;
  bool adopted = false;
  bool destroying = false;

  GtkWidget* clientWidget() const { return surface ? surface : widget.get(); }
};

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
    if (!window->parent) gtk_widget_destroy(window->widget.get());
  }
}

GtkWindowSystem::Window* GtkWindowSystem::find(WindowHandle window) const {
  auto found = windows_.find(window.value);
  return found == windows_.end() ? nullptr : found->second.get();
}

GtkWindowSystem::Window* GtkWindowSystem::findByWidget(GtkWidget* widget) const {
  return widget ? find(handleOf(widget)) : nullptr;
}

GtkWindowSystem::Window* GtkWindowSystem::topLevelOf(Window& window) const {
  Window* current = &window;
  while (Window* parent = find(current->parent)) current = parent;
  return current;
}

bool GtkWindowSystem::holdsOrContains(const Window& window, WindowHandle inner) const {
  for (Window* current = find(inner); current; current = find(current->parent)) {
    if (current == &window) return true;
  }
  return false;
}

WindowHandle GtkWindowSystem::registerWindow(std::unique_ptr<Window> window) {
  Window& placed = *window;
  placed.handle = WindowHandle{nextHandle_++};
  setHandle(placed.widget.get(), placed.handle);
  if (placed.surface) setHandle(placed.surface, placed.handle);
  if (Window* parent = find(placed.parent)) {
    parent->children.insert(parent->children.begin(), placed.handle);
  }
  windows_.emplace(placed.handle.value, std::move(window));
  return placed.handle;
}

WindowHandle GtkWindowSystem::createWindow(const WindowSpec& spec) {
  // Without a display the system refuses every window.
  if (!gdk_display_get_default()) return {};
  Window* parent = nullptr;
  if (spec.parent) {
    parent = find(spec.parent);
    if (!parent || !parent->surface || parent->destroying) return {};
  }
  auto window = std::make_unique<Window>();
  window->parent = spec.parent;
  window->client = spec.client;
  window->text = spec.title;
  window->rect = spec.rect;
  window->styles = spec.styles;
  window->cursor = spec.cursor;
  window->childId = spec.childId;
  window->paintsWhite = spec.paintsWhite;
  window->enabled = (spec.styles.style & style::kDisabled) == 0;
  window->surface = newSurfaceWidget();
  gtk_widget_set_can_focus(window->surface, TRUE);
  if (parent) {
    window->widget.reset(GTK_WIDGET(g_object_ref_sink(window->surface)));
    gtk_widget_set_size_request(window->surface, std::max(0, spec.rect.width),
                                std::max(0, spec.rect.height));
    gtk_fixed_put(GTK_FIXED(parent->surface), window->surface, spec.rect.x, spec.rect.y);
    gtk_widget_hide(window->surface);
  } else {
    window->widget.reset(GTK_WIDGET(g_object_ref_sink(gtk_window_new(GTK_WINDOW_TOPLEVEL))));
    GtkWindow* gtkWindow = GTK_WINDOW(window->widget.get());
    gtk_window_set_title(gtkWindow, utf8FromGbk(spec.title).c_str());
    gtk_window_set_resizable(gtkWindow, (spec.styles.style & style::kThickFrame) != 0);
    gtk_container_add(GTK_CONTAINER(gtkWindow), window->surface);
    gtk_widget_show(window->surface);
    const Size client = clientSizeFor(*window);
    gtk_widget_set_size_request(window->surface, client.width, client.height);
    gtk_window_move(gtkWindow, spec.rect.x, spec.rect.y);
  }
  gtk_widget_set_sensitive(window->widget.get(), window->enabled);
  gtk_widget_add_events(window->surface, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                             GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK |
                                             GDK_ENTER_NOTIFY_MASK);
  Window& created = *window;
  const WindowHandle handle = registerWindow(std::move(window));
  connectSurface(created);
  if (!parent) connectTopLevel(created);
  return handle;
}

WindowHandle GtkWindowSystem::adoptChild(WindowHandle parentHandle, const Rect& rect, int childId,
                                         GtkWidget* widget, WindowClient& client) {
  Window* parent = find(parentHandle);
  if (!parent || !parent->surface || parent->destroying || !widget) return {};
  auto window = std::make_unique<Window>();
  window->parent = parentHandle;
  window->client = &client;
  window->rect = rect;
  window->childId = childId;
  window->adopted = true;
  window->styles.style = style::kChild;
  window->widget.reset(GTK_WIDGET(g_object_ref_sink(widget)));
  gtk_widget_set_size_request(widget, std::max(0, rect.width), std::max(0, rect.height));
  gtk_fixed_put(GTK_FIXED(parent->surface), widget, rect.x, rect.y);
  gtk_widget_hide(widget);
  return registerWindow(std::move(window));
}

void GtkWindowSystem::connectSurface(Window& window) {
  GtkWidget* surface = window.surface;
  g_signal_connect(surface, "draw", G_CALLBACK(+[](GtkWidget* widget, cairo_t* cr, gpointer self) {
                     return gboolean{static_cast<GtkWindowSystem*>(self)->onDraw(widget, cr)};
                   }),
                   this);
  auto button = +[](GtkWidget* widget, GdkEventButton* event, gpointer self) {
    return gboolean{static_cast<GtkWindowSystem*>(self)->onButton(widget, event)};
  };
  g_signal_connect(surface, "button-press-event", G_CALLBACK(button), this);
  g_signal_connect(surface, "button-release-event", G_CALLBACK(button), this);
  g_signal_connect(surface, "motion-notify-event",
                   G_CALLBACK(+[](GtkWidget* widget, GdkEventMotion* event, gpointer self) {
                     return gboolean{static_cast<GtkWindowSystem*>(self)->onMotion(widget, event)};
                   }),
                   this);
  // Entering a window counts as a pointer move in it, as on the classic system, where a move
  // reaches the window under the pointer also when a capture ends; X may report the entry
  // alone.
  g_signal_connect(surface, "enter-notify-event",
                   G_CALLBACK(+[](GtkWidget* widget, GdkEventCrossing* event, gpointer self) {
                     return gboolean{static_cast<GtkWindowSystem*>(self)->onEnter(widget, event)};
                   }),
                   this);
  g_signal_connect(surface, "scroll-event",
                   G_CALLBACK(+[](GtkWidget* widget, GdkEventScroll* event, gpointer self) {
                     return gboolean{static_cast<GtkWindowSystem*>(self)->onScroll(widget, event)};
                   }),
                   this);
  g_signal_connect(surface, "map", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                     static_cast<GtkWindowSystem*>(self)->onSurfaceMapped(widget);
                   }),
                   this);
  g_signal_connect(surface, "unmap", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                     static_cast<GtkWindowSystem*>(self)->onSurfaceUnmapped(widget);
                   }),
                   this);
  g_signal_connect(surface, "realize", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                     auto* system = static_cast<GtkWindowSystem*>(self);
                     if (Window* window = system->findByWidget(widget))
                       system->applyCursor(*window);
                   }),
                   this);
}

void GtkWindowSystem::connectTopLevel(Window& window) {
  GtkWidget* top = window.widget.get();
  auto key = +[](GtkWidget* widget, GdkEventKey* event, gpointer self) {
    return gboolean{static_cast<GtkWindowSystem*>(self)->onKey(widget, event)};
  };
  g_signal_connect(top, "key-press-event", G_CALLBACK(key), this);
  g_signal_connect(top, "key-release-event", G_CALLBACK(key), this);
  g_signal_connect(top, "delete-event",
                   G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer self) {
                     return gboolean{static_cast<GtkWindowSystem*>(self)->onDelete(widget)};
                   }),
                   this);
  g_signal_connect(top, "notify::is-active",
                   G_CALLBACK(+[](GtkWidget* widget, GParamSpec*, gpointer self) {
                     static_cast<GtkWindowSystem*>(self)->onActiveChanged(widget);
                   }),
                   this);
  g_signal_connect_after(top, "set-focus",
                         G_CALLBACK(+[](GtkWidget* widget, GtkWidget* focused, gpointer self) {
                           static_cast<GtkWindowSystem*>(self)->onGtkFocusChanged(widget, focused);
                         }),
                         this);
  g_signal_connect_after(top, "configure-event",
                         G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer self) {
                           static_cast<GtkWindowSystem*>(self)->onConfigure(widget);
                           return gboolean{FALSE};
                         }),
                         this);
  g_signal_connect(top, "realize", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                     auto* system = static_cast<GtkWindowSystem*>(self);
                     if (Window* window = system->findByWidget(widget)) {
                       system->applyTopLevelFrame(*window);
                     }
                   }),
                   this);
}

void GtkWindowSystem::applyTopLevelFrame(Window& window) {
  applyWindowManagerHints(GTK_WINDOW(window.widget.get()), window.styles, window.hints);
  GdkWindow* gdkWindow = gtk_widget_get_window(window.widget.get());
  if (!gdkWindow) return;
  const std::uint32_t bits = window.styles.style;
  int functions = GDK_FUNC_MOVE;
  int decorations = GDK_DECOR_BORDER;
  if ((bits & style::kCaption) == style::kCaption) decorations |= GDK_DECOR_TITLE;
  if (bits & style::kSystemMenu) {
    functions |= GDK_FUNC_CLOSE;
    decorations |= GDK_DECOR_MENU;
  }
  if (bits & style::kThickFrame) {
    functions |= GDK_FUNC_RESIZE;
    decorations |= GDK_DECOR_RESIZEH;
  }
  if (bits & style::kMinimizeBox) {
    functions |= GDK_FUNC_MINIMIZE;
    decorations |= GDK_DECOR_MINIMIZE;
  }
  if (bits & style::kMaximizeBox) {
    functions |= GDK_FUNC_MAXIMIZE;
    decorations |= GDK_DECOR_MAXIMIZE;
  }
  gdk_window_set_functions(gdkWindow,
                           static_cast<GdkWMFunction>(allowedFunctions(functions, window.hints)));
  gdk_window_set_decorations(gdkWindow, static_cast<GdkWMDecoration>(decorations));
}

Size GtkWindowSystem::clientSizeFor(const Window& window) const {
  const Rect client = window_state::clientAreaOf(
      window.styles, {window.rect.width, window.rect.height}, !window.parent);
  return {client.width, client.height};
}

void GtkWindowSystem::destroyWindow(WindowHandle handle) {
  Window* root = find(handle);
  if (!root) return;
  if (root->destroying) {
    // Its owner asks for it while the destruction runs: the owner is going away, so the
    // window's client is called no more.
    root->client = nullptr;
    return;
  }
  std::vector<WindowHandle> parentsFirst;
  std::vector<WindowHandle> childrenFirst;
  auto collect = [&](auto& self, WindowHandle current) -> void {
    Window* window = find(current);
    if (!window) return;
    parentsFirst.push_back(current);
    for (WindowHandle child : window->children) self(self, child);
    childrenFirst.push_back(current);
  };
  collect(collect, handle);
  for (WindowHandle each : parentsFirst) find(each)->destroying = true;
  // Activation, focus and capture leave the window, with their messages, before it is told it
  // is going.
  if (Window* active = find(active_); active && holdsOrContains(*root, active_)) {
    deactivate(*active);
  }
  if ((root = find(handle)) && holdsOrContains(*root, focus_)) setFocus({});
  if ((root = find(handle)) && holdsOrContains(*root, capture_)) releaseCapture();
  for (WindowHandle each : parentsFirst) {
    if (Window* window = find(each); window && window->client) window->client->onDestroy();
  }
  root = find(handle);
  if (!root) return;
  if (Window* parent = find(root->parent)) std::erase(parent->children, handle);
  // The records go before the widgets, so that GTK's teardown signals find no window.
  std::vector<std::unique_ptr<Window>> gone;
  for (WindowHandle each : childrenFirst) {
    auto node = windows_.extract(each.value);
    if (!node.empty()) gone.push_back(std::move(node.mapped()));
  }
  gtk_widget_destroy(gone.back()->widget.get());
  for (const auto& window : gone) {
    if (window->client) window->client->onFinalDestroy();
  }
}

bool GtkWindowSystem::isWindow(WindowHandle window) const {
  return find(window) != nullptr;
}

WindowHandle GtkWindowSystem::parentOf(WindowHandle handle) const {
  const Window* window = find(handle);
  return window ? window->parent : WindowHandle{};
}

void GtkWindowSystem::setParent(WindowHandle handle, WindowHandle parentHandle) {
  Window* window = find(handle);
  Window* parent = find(parentHandle);
  Window* oldParent = window ? find(window->parent) : nullptr;
  if (!window || !parent || !oldParent || !parent->surface ||
      holdsOrContains(*window, parentHandle)) {
    return;
  }
  GtkWidget* widget = window->widget.get();
  gtk_container_remove(GTK_CONTAINER(oldParent->surface), widget);
  gtk_fixed_put(GTK_FIXED(parent->surface), widget, window->rect.x, window->rect.y);
  std::erase(oldParent->children, handle);
  parent->children.insert(parent->children.begin(), handle);
  window->parent = parentHandle;
  restackChildren(*parent);
}

void GtkWindowSystem::placeOnTop(WindowHandle handle) {
  Window* window = find(handle);
  if (!window) return;
  Window* parent = find(window->parent);
  if (!parent) {
    if (GdkWindow* gdkWindow = gtk_widget_get_window(window->widget.get())) {
      gdk_window_raise(gdkWindow);
    }
    return;
  }
  std::erase(parent->children, handle);
  parent->children.insert(parent->children.begin(), handle);
  restackChildren(*parent);
}

void GtkWindowSystem::placeBelow(WindowHandle handle, WindowHandle sibling) {
  Window* window = find(handle);
  if (!window || handle == sibling) return;
  Window* parent = find(window->parent);
  if (!parent) return;
  auto& children = parent->children;
  if (std::find(children.begin(), children.end(), sibling) == children.end()) return;
  std::erase(children, handle);
  children.insert(std::find(children.begin(), children.end(), sibling) + 1, handle);
  restackChildren(*parent);
}

void GtkWindowSystem::restackChildren(Window& parent) {
  for (auto child = parent.children.rbegin(); child != parent.children.rend(); ++child) {
    Window* window = find(*child);
    if (!window) continue;
    GtkWidget* widget = window->widget.get();
    if (GdkWindow* gdkWindow = gtk_widget_get_window(widget);
        gdkWindow && gtk_widget_get_realized(widget) && gtk_widget_get_has_window(widget)) {
      gdk_window_raise(gdkWindow);
    }
  }
  if (parent.surface) gtk_widget_queue_draw(parent.surface);
}

std::vector<WindowHandle> GtkWindowSystem::childrenOf(WindowHandle handle) const {
  const Window* window = find(handle);
  return window ? window->children : std::vector<WindowHandle>{};
}

void GtkWindowSystem::setRect(WindowHandle handle, const Rect& rect) {
  Window* window = find(handle);
  if (!window) return;
  const Rect old = window->rect;
  window->rect = rect;
  if (Window* parent = find(window->parent)) {
    gtk_fixed_move(GTK_FIXED(parent->surface), window->widget.get(), rect.x, rect.y);
    gtk_widget_set_size_request(window->widget.get(), std::max(0, rect.width),
                                std::max(0, rect.height));
  } else {
    gtk_window_move(GTK_WINDOW(window->widget.get()), rect.x, rect.y);
    const Size client = clientSizeFor(*window);
    gtk_widget_set_size_request(window->surface, client.width, client.height);
  }
  const bool moved = old.x != rect.x || old.y != rect.y;
  const bool resized = old.width != rect.width || old.height != rect.height;
  if (moved && window->client) window->client->onMoved({rect.x, rect.y});
  window = find(handle);
  if (resized && window && window->client) window->client->onResized(clientSizeFor(*window));
}

Rect GtkWindowSystem::rectOf(WindowHandle handle) const {
  const Window* window = find(handle);
  return window ? window->rect : Rect{};
}

Size GtkWindowSystem::clientSizeOf(WindowHandle handle) const {
  const Window* window = find(handle);
  return window ? clientSizeFor(*window) : Size{};
}

void GtkWindowSystem::show(WindowHandle handle, ShowCommand command) {
  Window* window = find(handle);
  if (!window) return;
  const bool shown = command != ShowCommand::Hide;
  if (window->shown != shown) {
    if (window->client) window->client->onShowChanging(shown);
    window = find(handle);
    if (!window) return;
    window->shown = shown;
    GtkWidget* widget = window->widget.get();
    if (shown) {
      if (!window->parent) {
        gtk_window_set_focus_on_map(GTK_WINDOW(widget), command != ShowCommand::ShowNoActivate);
        gtk_window_move(GTK_WINDOW(widget), window->rect.x, window->rect.y);
      }
      gtk_widget_show(widget);
      if (Window* parent = find(window->parent)) restackChildren(*parent);
    } else {
      if (holdsOrContains(*window, capture_)) releaseCapture();
      gtk_widget_hide(widget);
      if (!window->parent && active_ == handle) deactivate(*window);
      // Hiding the focus holder leaves nobody focused, as GTK itself does; keys then go to
      // the active window, and no ancestor is told it has the focus.
      if ((window = find(handle)) && holdsOrContains(*window, focus_)) setFocus({});
    }
  }
  window = find(handle);
  if (!window || !shown || window->parent) return;
  GtkWindow* gtkWindow = GTK_WINDOW(window->widget.get());
  if (command == ShowCommand::ShowMinimized) gtk_window_iconify(gtkWindow);
  if (command == ShowCommand::ShowMaximized) gtk_window_maximize(gtkWindow);
  if (command == ShowCommand::Show || command == ShowCommand::ShowMaximized) {
    gtk_window_present(gtkWindow);
    if (active_ != handle) activate(*window, true);
  }
}

bool GtkWindowSystem::isVisible(WindowHandle handle) const {
  const Window* window = find(handle);
  if (!window) return false;
  for (; window; window = find(window->parent)) {
    if (!window->shown) return false;
  }
  return true;
}

void GtkWindowSystem::setEnabled(WindowHandle handle, bool enabled) {
  Window* window = find(handle);
  if (!window) return;
  window->enabled = enabled;
  if (enabled) {
    window->styles.style &= ~style::kDisabled;
  } else {
    window->styles.style |= style::kDisabled;
  }
  gtk_widget_set_sensitive(window->widget.get(), enabled);
}

bool GtkWindowSystem::isEnabled(WindowHandle handle) const {
  const Window* window = find(handle);
  return window && window->enabled;
}

void GtkWindowSystem::setText(WindowHandle handle, std::string_view gbk) {
  Window* window = find(handle);
  if (!window) return;
  window->text = std::string(gbk);
  if (!window->parent) {
    gtk_window_set_title(GTK_WINDOW(window->widget.get()), utf8FromGbk(gbk).c_str());
  }
}

std::string GtkWindowSystem::textOf(WindowHandle handle) const {
  const Window* window = find(handle);
  return window ? window->text : std::string{};
}

void GtkWindowSystem::setStyles(WindowHandle handle, const WindowStyles& styles) {
  Window* window = find(handle);
  if (!window) return;
  window->styles = styles;
  if (!window->parent) applyTopLevelFrame(*window);
}

void GtkWindowSystem::setTopLevelHints(WindowHandle handle, const TopLevelHints& hints) {
  Window* window = find(handle);
  if (!window || window->parent) return;
  window->hints = hints;
  applyTopLevelFrame(*window);
}

void GtkWindowSystem::beginMoveByPointer(WindowHandle handle) {
  Window* window = find(handle);
  if (!window || window->parent) return;
  gtk::beginMoveByPointer(GTK_WINDOW(window->widget.get()));
}

WindowStyles GtkWindowSystem::stylesOf(WindowHandle handle) const {
  const Window* window = find(handle);
  return window ? window->styles : WindowStyles{};
}

GdkCursor* GtkWindowSystem::cursorFor(Cursor cursor) {
  auto& cached = cursors_[cursor];
  if (!cached) {
    GdkDisplay* display = gdk_display_get_default();
    if (cursor == Cursor::Hand) {
      CairoSurfacePtr image = drawHandCursor();
      cached.reset(gdk_cursor_new_from_surface(display, image.get(), kHandHotSpotX, kHandHotSpotY));
    } else {
      cached.reset(gdk_cursor_new_from_name(display, cursorName(cursor)));
    }
  }
  return cached.get();
}

void GtkWindowSystem::applyCursor(Window& window) {
  if (window.adopted) return;
  if (GdkWindow* gdkWindow = gtk_widget_get_window(window.surface)) {
    gdk_window_set_cursor(gdkWindow, cursorFor(window.cursor));
  }
}

void GtkWindowSystem::setCursor(WindowHandle handle, Cursor cursor) {
  Window* window = find(handle);
  if (!window) return;
  window->cursor = cursor;
  applyCursor(*window);
}

void GtkWindowSystem::setIcons(WindowHandle handle, const Icon& large, const Icon& small) {
  Window* window = find(handle);
  if (!window || window->parent) return;
  const Colour face = systemColour(SystemColour::ButtonFace);
  std::vector<GObjectPtr<GdkPixbuf>> images;
  GList* list = nullptr;
  for (const Icon& icon : {large, small}) {
    if (icon.size <= 0) continue;
    images.push_back(drawLeafIcon(icon.size, face));
    list = g_list_append(list, images.back().get());
  }
  gtk_window_set_icon_list(GTK_WINDOW(window->widget.get()), list);
  g_list_free(list);
}

void GtkWindowSystem::giveGtkFocus(Window& window) {
  movingGtkFocus_ = true;
  gtk_widget_grab_focus(window.clientWidget());
  movingGtkFocus_ = false;
}

void GtkWindowSystem::moveFocus(WindowHandle handle, bool grabGtkFocus) {
  Window* window = find(handle);
  if (!window) return;
  if (focus_ == handle) {
    if (grabGtkFocus) giveGtkFocus(*window);
    return;
  }
  const WindowHandle old = focus_;
  focus_ = handle;
  if (Window* previous = find(old); previous && previous->client) previous->client->onFocusLost();
  window = find(handle);
  if (!window || focus_ != handle) return;
  if (grabGtkFocus) giveGtkFocus(*window);
  if (window->client) window->client->onFocusReceived();
}

void GtkWindowSystem::setFocus(WindowHandle handle) {
  if (!handle) {
    const WindowHandle old = focus_;
    focus_ = {};
    if (Window* previous = find(old); previous && previous->client) previous->client->onFocusLost();
    return;
  }
  Window* window = find(handle);
  if (!window || window->destroying || !window->enabled || !isVisible(handle)) return;
  Window* top = topLevelOf(*window);
  if (active_ != top->handle) {
    activate(*top, false);
    if (!find(handle)) return;
  }
  moveFocus(handle, true);
}

WindowHandle GtkWindowSystem::focus() const {
  return focus_;
}

WindowHandle GtkWindowSystem::activeWindow() const {
  return active_;
}

void GtkWindowSystem::activate(Window& topLevel, bool focusItself) {
  const WindowHandle handle = topLevel.handle;
  // The focus stays in the old window until the new one takes it, as the headless platform
  // orders it.
  if (Window* old = find(active_); old && old != &topLevel) deactivate(*old, false);
  if (!find(handle)) return;
  active_ = handle;
  if (topLevel.client) topLevel.client->onActivate(true);
  // The client may have put the focus inside the window meanwhile; then it stays there.
  Window* still = find(handle);
  if (focusItself && still && active_ == handle && !holdsOrContains(*still, focus_)) {
    moveFocus(handle, true);
  }
}

void GtkWindowSystem::deactivate(Window& topLevel, bool clearsFocus) {
  if (active_ != topLevel.handle) return;
  const WindowHandle handle = topLevel.handle;
  if (topLevel.client) topLevel.client->onActivate(false);
  Window* window = find(handle);
  if (clearsFocus && window && holdsOrContains(*window, focus_)) setFocus({});
  if (window && holdsOrContains(*window, capture_)) releaseCapture();
  if (active_ == handle) active_ = {};
}

// The capture is the program's own redirection (onAnyEvent), not a seat grab: a grab's release
// reaches the display server later, and the press that follows a jump would still go to the
// old holder.
void GtkWindowSystem::setCapture(WindowHandle handle) {
  Window* window = find(handle);
  if (!window || window->destroying) return;
  capture_ = handle;
}

void GtkWindowSystem::releaseCapture() {
  capture_ = {};
}

WindowHandle GtkWindowSystem::capture() const {
  return capture_;
}

void GtkWindowSystem::invalidate(WindowHandle handle) {
  if (Window* window = find(handle)) gtk_widget_queue_draw(window->clientWidget());
}

void GtkWindowSystem::setInputFilter(InputFilter filter) {
  filter_ = std::move(filter);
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

Size GtkWindowSystem::screenSize() const {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return {};
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return {};
  GdkRectangle geometry;
  gdk_monitor_get_geometry(monitor, &geometry);
  return {geometry.width, geometry.height};
}

int GtkWindowSystem::dialogFrameWidth() const {
  return window_state::kDialogFrameWidth;
}

int GtkWindowSystem::captionHeight() const {
  return window_state::kCaptionHeight;
}

Colour GtkWindowSystem::systemColour(SystemColour which) const {
  GObjectPtr<GtkStyleContext> context(gtk_style_context_new());
  GtkWidgetPath* path = gtk_widget_path_new();
  gtk_widget_path_append_type(path, GTK_TYPE_WINDOW);
  gtk_style_context_set_path(context.get(), path);
  gtk_widget_path_unref(path);
  const bool face = which == SystemColour::ButtonFace;
  GdkRGBA colour;
  if (gtk_style_context_lookup_color(
          context.get(), face ? "theme_bg_color" : "theme_selected_bg_color", &colour)) {
    return colourOf(colour);
  }
  return face ? kFallbackButtonFace : kFallbackHighlight;
}

LogFont GtkWindowSystem::defaultGuiFont() const {
  return defaultGuiLogFont();
}

Icon GtkWindowSystem::defaultIcon(int size) const {
  return Icon{size};
}

void GtkWindowSystem::showErrorBox(std::string_view gbkCaption, std::string_view gbkText) {
  if (!gdk_display_get_default()) {
    // No display to show a box on: the same text goes to standard error.
    std::fprintf(stderr, "%s\n%s", utf8FromGbk(gbkCaption).c_str(), utf8FromGbk(gbkText).c_str());
    return;
  }
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_OK, "%s", utf8FromGbk(gbkText).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), utf8FromGbk(gbkCaption).c_str());
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

void GtkWindowSystem::exitProcess(int code) {
  std::fflush(nullptr);
  // Nothing of GTK or WebKit is torn down: the web processes end when their connection closes.
  _exit(code);
}

GtkWindow* GtkWindowSystem::gtkWindowOf(WindowHandle handle) const {
  const Window* window = find(handle);
  return window && !window->parent ? GTK_WINDOW(window->widget.get()) : nullptr;
}

GtkWidget* GtkWindowSystem::clientWidgetOf(WindowHandle handle) const {
  const Window* window = find(handle);
  return window ? window->clientWidget() : nullptr;
}

std::vector<WindowHandle> GtkWindowSystem::topLevelWindows() const {
  std::vector<WindowHandle> tops;
  for (const auto& [value, window] : windows_) {
    if (!window->parent) tops.push_back(window->handle);
  }
  return tops;
}

WindowHandle GtkWindowSystem::topLevelRefusingEndSession() {
  for (const WindowHandle handle : topLevelWindows()) {
    Window* window = find(handle);
    if (window && window->client && !window->destroying && !window->client->onQueryEndSession())
      return handle;
  }
  return {};
}

bool GtkWindowSystem::deliverInput(Window& target, const InputMessage& message) {
  if (filter_ && filter_(message)) return true;
  if (Window* window = find(target.handle); window && window->client) {
    window->client->onInput(message);
  }
  return false;
}

bool GtkWindowSystem::onKey(GtkWidget* gtkWindow, GdkEventKey* event) {
  return guarded(false, [&] {
    Window* top = findByWidget(gtkWindow);
    if (!top) return false;
    // A key the page did not use comes back from WebKit with the same time, possibly after
    // its release: it has been seen. The view waits to get it once more, to pass it up to its
    // parents; it goes there directly, so that GTK's own key bindings never act on it.
    const LastKey key{event->time, event->hardware_keycode};
    LastKey& last = event->type == GDK_KEY_PRESS ? lastKeyPress_ : lastKeyRelease_;
    if (key == last) {
      last = {};
      if (GtkWidget* view = gtk_window_get_focus(GTK_WINDOW(gtkWindow))) {
        gtk_widget_event(view, reinterpret_cast<GdkEvent*>(event));
      }
      return true;
    }
    Window* target = find(focus_);
    if (!target || topLevelOf(*target) != top) target = top;
    const WindowHandle targetHandle = target->handle;
    InputMessage message;
    message.kind = event->type == GDK_KEY_PRESS ? InputKind::KeyDown : InputKind::KeyUp;
    message.target = targetHandle;
    const bool composing = inputMethodTakesKey(gtk_window_get_focus(GTK_WINDOW(gtkWindow)), event);
    message.virtualKey = composing ? vk::kProcessKey : virtualKeyOf(unmodifiedKeyvalOf(*event));
    message.modifiers = modifiersOf(event->state);
    const bool native = target->adopted;
    if (deliverInput(*target, message)) return true;
    if (native) last = key;
    const std::uint32_t character = gdk_keyval_to_unicode(event->keyval);
    if (message.kind == InputKind::KeyDown && !composing && character != 0 &&
        !message.modifiers.ctrl && !message.modifiers.alt) {
      message.kind = InputKind::Character;
      message.character = character;
      if (Window* still = find(targetHandle)) deliverInput(*still, message);
    }
    return !native;
  });
}

Point GtkWindowSystem::clientPositionOf(const Window& target, double rootX, double rootY) const {
  GdkWindow* gdkWindow = gtk_widget_get_window(target.clientWidget());
  if (!gdkWindow) return {};
  int originX = 0;
  int originY = 0;
  gdk_window_get_origin(gdkWindow, &originX, &originY);
  return {static_cast<int>(std::floor(rootX)) - originX,
          static_cast<int>(std::floor(rootY)) - originY};
}

bool GtkWindowSystem::onButton(GtkWidget* surface, GdkEventButton* event) {
  return guarded(false, [&] {
    // Double clicks are told from the presses themselves, so a double click is one press and
    // one double-click message, as the classic system reports it.
    if (event->type == GDK_2BUTTON_PRESS || event->type == GDK_3BUTTON_PRESS) return true;
    Window* own = findByWidget(surface);
    if (!own) return false;
    if (event->window != gtk_widget_get_window(surface)) return false;
    deliverButton(*own, *event);
    return true;
  });
}

void GtkWindowSystem::deliverButton(Window& target, const GdkEventButton& event) {
  InputMessage message;
  message.target = target.handle;
  message.modifiers = modifiersOf(event.state);
  message.position = clientPositionOf(target, event.x_root, event.y_root);
  switch (event.button) {
    case 1:
      message.button = MouseButton::Left;
      break;
    case 2:
      message.button = MouseButton::Middle;
      break;
    case 3:
      message.button = MouseButton::Right;
      break;
    default:
      return;
  }
  if (event.type == GDK_BUTTON_PRESS) {
    GtkSettings* settings = gtk_settings_get_default();
    gint doubleClickTime = 400;
    gint doubleClickDistance = 5;
    g_object_get(settings, "gtk-double-click-time", &doubleClickTime, "gtk-double-click-distance",
                 &doubleClickDistance, nullptr);
    const bool isDouble =
        !lastPress_.wasDouble && lastPress_.window == target.handle &&
        lastPress_.button == event.button &&
        event.time - lastPress_.time <= static_cast<guint32>(doubleClickTime) &&
        std::abs(message.position.x - lastPress_.position.x) <= doubleClickDistance &&
        std::abs(message.position.y - lastPress_.position.y) <= doubleClickDistance;
    message.kind = isDouble ? InputKind::ButtonDoubleClick : InputKind::ButtonDown;
    lastPress_ = {target.handle, event.button, event.time, message.position, isDouble};
  } else {
    message.kind = InputKind::ButtonUp;
  }
  deliverInput(target, message);
}

bool GtkWindowSystem::onMotion(GtkWidget* surface, GdkEventMotion* event) {
  return guarded(false, [&] {
    Window* own = findByWidget(surface);
    if (!own || event->window != gtk_widget_get_window(surface)) return false;
    deliverPointerMove(*own, event->state, event->x_root, event->y_root);
    return true;
  });
}

bool GtkWindowSystem::onEnter(GtkWidget* surface, GdkEventCrossing* event) {
  return guarded(false, [&] {
    Window* own = findByWidget(surface);
    if (!own || capture_ || event->window != gtk_widget_get_window(surface)) return false;
    // Back from a child too: a web view child may have taken the motion that crossed out of it,
    // and the entry is then the only news of where the pointer is.
    deliverPointerMove(*own, event->state, event->x_root, event->y_root);
    return false;
  });
}

void GtkWindowSystem::deliverPointerMove(Window& target, guint state, double rootX, double rootY) {
  InputMessage message;
  message.kind = InputKind::MouseMove;
  message.target = target.handle;
  message.modifiers = modifiersOf(state);
  message.position = clientPositionOf(target, rootX, rootY);
  deliverInput(target, message);
}

bool GtkWindowSystem::onScroll(GtkWidget* surface, GdkEventScroll* event) {
  return guarded(false, [&] {
    Window* own = findByWidget(surface);
    if (!own) return false;
    deliverWheel(*own, *event);
    return true;
  });
}

void GtkWindowSystem::deliverWheel(Window& target, const GdkEventScroll& event) {
  int delta = 0;
  if (event.direction == GDK_SCROLL_UP) delta = kWheelStep;
  if (event.direction == GDK_SCROLL_DOWN) delta = -kWheelStep;
  if (event.direction == GDK_SCROLL_SMOOTH) {
    delta = static_cast<int>(std::lround(-event.delta_y * kWheelStep));
  }
  if (delta == 0) return;
  InputMessage message;
  message.kind = InputKind::MouseWheel;
  message.target = target.handle;
  message.modifiers = modifiersOf(event.state);
  message.position = clientPositionOf(target, event.x_root, event.y_root);
  message.wheelDelta = delta;
  deliverInput(target, message);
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
    for (auto child = window->children.rbegin(); child != window->children.rend(); ++child) {
      if (Window* each = find(*child)) {
        gtk_container_propagate_draw(GTK_CONTAINER(surface), each->widget.get(), cr);
      }
    }
    return true;
  });
}

bool GtkWindowSystem::onDelete(GtkWidget* gtkWindow) {
  return guarded(true, [&] {
    if (Window* window = findByWidget(gtkWindow); window && window->client) {
      window->client->onCloseRequest();
    }
    return true;
  });
}

void GtkWindowSystem::onGtkFocusChanged(GtkWidget* gtkWindow, GtkWidget* focused) {
  guarded(0, [&] {
    if (movingGtkFocus_ || !focused) return 0;
    Window* top = findByWidget(gtkWindow);
    if (!top || active_ != top->handle) return 0;
    Window* holder = nullptr;
    for (GtkWidget* widget = focused; widget && !holder; widget = gtk_widget_get_parent(widget)) {
      holder = findByWidget(widget);
    }
    if (holder && holder->handle != focus_) moveFocus(holder->handle, false);
    return 0;
  });
}

void GtkWindowSystem::onActiveChanged(GtkWidget* gtkWindow) {
  guarded(0, [&] {
    Window* top = findByWidget(gtkWindow);
    if (!top || top->parent || !top->shown) return 0;
    const bool active = gtk_window_is_active(GTK_WINDOW(gtkWindow));
    if (active && active_ != top->handle) activate(*top, true);
    if (!active && active_ == top->handle) deactivate(*top);
    return 0;
  });
}

void GtkWindowSystem::onConfigure(GtkWidget* gtkWindow) {
  guarded(0, [&] {
    Window* top = findByWidget(gtkWindow);
    GdkWindow* gdkWindow = gtk_widget_get_window(gtkWindow);
    if (!top || !gdkWindow || !gtk_widget_get_mapped(gtkWindow)) return 0;
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdkWindow, &frame);
    // Until the window manager has framed the window its extents are the client area's, which
    // says nothing of where the outer rectangle is.
    if (frame.width == gdk_window_get_width(gdkWindow)) return 0;
    if (frame.x == top->rect.x && frame.y == top->rect.y) return 0;
    top->rect.x = frame.x;
    top->rect.y = frame.y;
    if (top->client) top->client->onMoved({frame.x, frame.y});
    return 0;
  });
}

void GtkWindowSystem::onSurfaceMapped(GtkWidget* surface) {
  // Mapping raises each child's GDK window in the container's own order: put ours back.
  if (Window* window = findByWidget(surface)) restackChildren(*window);
}

void GtkWindowSystem::onSurfaceUnmapped(GtkWidget* surface) {
  // A window no longer on the screen cannot follow the pointer.
  if (Window* window = findByWidget(surface); window && holdsOrContains(*window, capture_)) {
    releaseCapture();
  }
}

void GtkWindowSystem::onAnyEvent(GdkEvent* event) {
  const bool redirected = guarded(false, [&] { return capture_ && redirectToCapture(event); });
  if (!redirected) gtk_main_do_event(event);
}

bool GtkWindowSystem::redirectToCapture(GdkEvent* event) {
  Window* holder = find(capture_);
  if (!holder) {
    capture_ = {};
    return false;
  }
  switch (event->type) {
    case GDK_MOTION_NOTIFY:
      deliverPointerMove(*holder, event->motion.state, event->motion.x_root, event->motion.y_root);
      return true;
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
      deliverButton(*holder, event->button);
      return true;
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
      return true;  // told from the presses themselves
    case GDK_SCROLL:
      deliverWheel(*holder, event->scroll);
      return true;
    case GDK_ENTER_NOTIFY:
      // Entering another window is a move; GTK still sees the crossing for its own state.
      deliverPointerMove(*holder, event->crossing.state, event->crossing.x_root,
                         event->crossing.y_root);
      return false;
    case GDK_LEAVE_NOTIFY:
      if (event->crossing.detail != GDK_NOTIFY_INFERIOR &&
          gdk_window_get_window_type(event->crossing.window) == GDK_WINDOW_TOPLEVEL) {
        deliverMoveOutside(*holder, event->crossing);
      }
      return false;
    default:
      return false;
  }
}

// Leaving a top-level window is a move outside the holder, wherever the crossing was seen:
// no pointer event of the program follows until the pointer comes back.
void GtkWindowSystem::deliverMoveOutside(Window& holder, const GdkEventCrossing& crossing) {
  InputMessage message;
  message.kind = InputKind::MouseMove;
  message.target = holder.handle;
  message.modifiers = modifiersOf(crossing.state);
  message.position = clientPositionOf(holder, crossing.x_root, crossing.y_root);
  const Size client = clientSizeFor(holder);
  if (Rect{0, 0, client.width, client.height}.contains(message.position)) {
    message.position = {-1, -1};
  }
  deliverInput(holder, message);
}

}  // namespace platform::gtk
