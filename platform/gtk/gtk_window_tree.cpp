/*
 * Keeps three views of each window in step: the node in the core's tree, the record in windows_
 * and the GTK widget. The handle stored on the widget leads a GTK signal back to its record, so a
 * window is registered before its signals are connected. Requests usually update the record or the
 * tree first and GTK after it, so that handlers run by GTK see the new state. Client calls can
 * destroy the window they are about, which is why records are looked up again after them. Stacking
 * is decided by the tree and copied to the GDK windows.
 */
#include "platform/gtk/gtk_window_system.h"

#include <algorithm>

#include "platform/gtk/gbk_text.h"
#include "platform/gtk/gtk_window_record.h"
#include "platform/gtk/surface_widget.h"
#include "platform/gtk/window_manager_hints.h"
#include "platform/window_state/frame_rules.h"

// The window tree: creation, destruction, stacking, geometry, showing and window settings.

namespace platform::gtk {

// Handles count up from 1, so the 0 that handleOf reads from an unmarked widget matches no early
// record. The widget and the surface both carry the handle, because signals arrive from either;
// for a child the two are the same widget.
WindowHandle GtkWindowSystem::registerWindow(std::unique_ptr<Window> window, WindowHandle parent,
                                             bool enabled) {
  // Moving the unique_ptr below hands over ownership but leaves the record where it is, so this
  // reference stays good.
  Window& placed = *window;
  placed.handle = WindowHandle{nextHandle_++};
  setHandle(placed.widget.get(), placed.handle);
  if (placed.surface) setHandle(placed.surface, placed.handle);
  state_.tree().add(placed.handle, parent, enabled);
  windows_.emplace(placed.handle.value, std::move(window));
  return placed.handle;
}

WindowHandle GtkWindowSystem::createWindow(const WindowSpec& spec) {
  // Without a display the system refuses every window.
  if (!gdk_display_get_default()) return {};
  Window* parent = nullptr;
  if (spec.parent) {
    parent = find(spec.parent);
    // An adopted window has no surface to hold children, and a dying parent would take the new
    // window into a destruction already under way. Both are refused before anything is created.
    if (!parent || !parent->surface || state_.tree().isDying(spec.parent)) return {};
  }
  auto window = std::make_unique<Window>();
  window->client = spec.client;
  window->text = spec.title;
  window->rect = spec.rect;
  window->styles = spec.styles;
  window->cursor = spec.cursor;
  window->childId = spec.childId;
  window->paintsWhite = spec.paintsWhite;
  const bool enabled = (spec.styles.style & style::kDisabled) == 0;
  window->surface = newSurfaceWidget();
  gtk_widget_set_can_focus(window->surface, TRUE);
  if (parent) {
    // Sinking the floating reference gives the record one of its own besides the container's.
    // setParent depends on it when it takes the widget out of its old container.
    window->widget.reset(GTK_WIDGET(g_object_ref_sink(window->surface)));
    // GTK reads -1 as "no request" and rejects anything lower, so negative sizes become 0 here
    // while the record keeps the rectangle as given.
    gtk_widget_set_size_request(window->surface, std::max(0, spec.rect.width),
                                std::max(0, spec.rect.height));
    gtk_fixed_put(GTK_FIXED(parent->surface), window->surface, spec.rect.x, spec.rect.y);
    // The surface stays off the screen until show is called for it.
    gtk_widget_hide(window->surface);
  } else {
    window->widget.reset(GTK_WIDGET(g_object_ref_sink(gtk_window_new(GTK_WINDOW_TOPLEVEL))));
    GtkWindow* gtkWindow = GTK_WINDOW(window->widget.get());
    gtk_window_set_title(gtkWindow, utf8FromGbk(spec.title).c_str());
    // GTK sizes a window that is not resizable to its content's request, so the surface's request
    // below sets the window's size.
    gtk_window_set_resizable(gtkWindow, (spec.styles.style & style::kThickFrame) != 0);
    gtk_container_add(GTK_CONTAINER(gtkWindow), window->surface);
    // The surface may be shown at once, as it appears only together with its GtkWindow, which is
    // still hidden.
    gtk_widget_show(window->surface);
    // spec.rect is the outer rectangle; the surface gets what remains inside the frame.
    const Size client = clientSizeFor(*window);
    gtk_widget_set_size_request(window->surface, client.width, client.height);
    gtk_window_move(gtkWindow, spec.rect.x, spec.rect.y);
  }
  gtk_widget_set_sensitive(window->widget.get(), enabled);
  // GDK reports to a window just the events in its mask, so each kind that connectSurface handles
  // must be asked for.
  gtk_widget_add_events(window->surface, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                             GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK |
                                             GDK_ENTER_NOTIFY_MASK);
  Window& created = *window;
  // Ownership moves to windows_ here, so the signals below are connected through the reference
  // taken before. They come after registration because their handlers find the record by the
  // handle set there.
  const WindowHandle handle = registerWindow(std::move(window), spec.parent, enabled);
  connectSurface(created);
  if (!parent) connectTopLevel(created);
  return handle;
}

// The surface stays null, which marks the widget as unable to hold children and makes clientWidget
// return the widget itself. No signals are connected, so its drawing and input do not pass through
// our surface handlers.
WindowHandle GtkWindowSystem::adoptChild(WindowHandle parentHandle, const Rect& rect, int childId,
                                         GtkWidget* widget, WindowClient& client) {
  Window* parent = find(parentHandle);
  if (!parent || !parent->surface || state_.tree().isDying(parentHandle) || !widget) return {};
  auto window = std::make_unique<Window>();
  window->client = &client;
  window->rect = rect;
  window->childId = childId;
  window->adopted = true;
  window->styles.style = style::kChild;
  // Takes over a floating reference, or adds one if the widget is already owned elsewhere.
  window->widget.reset(GTK_WIDGET(g_object_ref_sink(widget)));
  gtk_widget_set_size_request(widget, std::max(0, rect.width), std::max(0, rect.height));
  gtk_fixed_put(GTK_FIXED(parent->surface), widget, rect.x, rect.y);
  gtk_widget_hide(widget);
  return registerWindow(std::move(window), parentHandle, true);
}

// Each lambda captures nothing, so the plus sign can turn it into the C function pointer GTK
// calls, with this object as the user data. The boolean results tell GTK whether the event is used
// up; for "draw", true also keeps GtkFixed from painting the children a second time.
void GtkWindowSystem::connectSurface(Window& window) {
  GtkWidget* surface = window.surface;
  window.signals.connect(surface, "draw",
                         G_CALLBACK(+[](GtkWidget* widget, cairo_t* cr, gpointer self) {
                           return gboolean{static_cast<GtkWindowSystem*>(self)->onDraw(widget, cr)};
                         }),
                         this);
  auto button = +[](GtkWidget* widget, GdkEventButton* event, gpointer self) {
    return gboolean{static_cast<GtkWindowSystem*>(self)->onButton(widget, event)};
  };
  window.signals.connect(surface, "button-press-event", G_CALLBACK(button), this);
  window.signals.connect(surface, "button-release-event", G_CALLBACK(button), this);
  window.signals.connect(
      surface, "motion-notify-event",
      G_CALLBACK(+[](GtkWidget* widget, GdkEventMotion* event, gpointer self) {
        return gboolean{static_cast<GtkWindowSystem*>(self)->onMotion(widget, event)};
      }),
      this);
  // Entering a window counts as a pointer move in it, as on the classic system, where a move
  // reaches the window under the pointer also when a capture ends; X may report the entry
  // alone.
  window.signals.connect(
      surface, "enter-notify-event",
      G_CALLBACK(+[](GtkWidget* widget, GdkEventCrossing* event, gpointer self) {
        return gboolean{static_cast<GtkWindowSystem*>(self)->onEnter(widget, event)};
      }),
      this);
  window.signals.connect(
      surface, "scroll-event",
      G_CALLBACK(+[](GtkWidget* widget, GdkEventScroll* event, gpointer self) {
        return gboolean{static_cast<GtkWindowSystem*>(self)->onScroll(widget, event)};
      }),
      this);
  // GTK runs its own handling of "map", "unmap" and "realize" before these handlers. The children
  // are thus already mapped when onSurfaceMapped restacks them, and the GDK window exists when
  // onSurfaceRealized sets the cursor.
  window.signals.connect(surface, "map", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                           static_cast<GtkWindowSystem*>(self)->onSurfaceMapped(widget);
                         }),
                         this);
  window.signals.connect(surface, "unmap", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                           static_cast<GtkWindowSystem*>(self)->onSurfaceUnmapped(widget);
                         }),
                         this);
  window.signals.connect(surface, "realize", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                           static_cast<GtkWindowSystem*>(self)->onSurfaceRealized(widget);
                         }),
                         this);
}

// Keys are taken on the GtkWindow, where GTK delivers them first; a true result from onKey keeps
// them from the focused widget.
void GtkWindowSystem::connectTopLevel(Window& window) {
  GtkWidget* top = window.widget.get();
  auto key = +[](GtkWidget* widget, GdkEventKey* event, gpointer self) {
    return gboolean{static_cast<GtkWindowSystem*>(self)->onKey(widget, event)};
  };
  window.signals.connect(top, "key-press-event", G_CALLBACK(key), this);
  window.signals.connect(top, "key-release-event", G_CALLBACK(key), this);
  window.signals.connect(top, "delete-event",
                         G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer self) {
                           return gboolean{static_cast<GtkWindowSystem*>(self)->onDelete(widget)};
                         }),
                         this);
  window.signals.connect(top, "notify::is-active",
                         G_CALLBACK(+[](GtkWidget* widget, GParamSpec*, gpointer self) {
                           static_cast<GtkWindowSystem*>(self)->onActiveChanged(widget);
                         }),
                         this);
  // GTK changes the focus in its default handler, which runs last; connecting after it lets ours
  // see the change completed.
  window.signals.connectAfter(
      top, "set-focus", G_CALLBACK(+[](GtkWidget* widget, GtkWidget* focused, gpointer self) {
        static_cast<GtkWindowSystem*>(self)->onGtkFocusChanged(widget, focused);
      }),
      this);
  window.signals.connectAfter(top, "configure-event",
                              G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer self) {
                                static_cast<GtkWindowSystem*>(self)->onConfigure(widget);
                                // The position is merely noted, so the event is left unhandled.
                                return gboolean{FALSE};
                              }),
                              this);
  window.signals.connect(top, "realize", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                           static_cast<GtkWindowSystem*>(self)->onTopLevelRealized(widget);
                         }),
                         this);
}

// Turns the style bits into what the window manager may offer and draw. With just the caption and
// system menu styles, the functions are move and close, and the decorations are border, title and
// menu. The hints can narrow the functions afterwards, but do not touch the decorations.
void GtkWindowSystem::applyTopLevelFrame(Window& window) {
  applyWindowManagerHints(GTK_WINDOW(window.widget.get()), window.styles, window.hints);
  GdkWindow* gdkWindow = gtk_widget_get_window(window.widget.get());
  // Functions and decorations belong to the GDK window, which is absent before realization;
  // onTopLevelRealized calls this method again once it exists.
  if (!gdkWindow) return;
  const std::uint32_t bits = window.styles.style;
  int functions = GDK_FUNC_MOVE;
  int decorations = GDK_DECOR_BORDER;
  // The comparison asks for the whole caption mask: a style with just a part of its bits gets no
  // title.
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

// Computed from the recorded outer rectangle and styles, not asked of GTK, so it is valid before
// the window is realized or laid out.
Size GtkWindowSystem::clientSizeFor(const Window& window) const {
  const Rect client = window_state::clientAreaOf(
      window.styles, {window.rect.width, window.rect.height}, !parentOf(window.handle));
  return {client.width, client.height};
}

// Clients hear onDestroy from the parents down, while the records still exist, and onFinalDestroy
// from the children up, when records and widgets are gone. For a window A holding B, which holds
// C, the calls are onDestroy on A, B, C and then onFinalDestroy on C, B, A.
void GtkWindowSystem::destroyWindow(WindowHandle handle) {
  Window* root = find(handle);
  if (!root) return;
  if (state_.tree().isDying(handle)) {
    // Its owner asks for it while the destruction runs: the owner is going away, so the
    // window's client is called no more.
    root->client = nullptr;
    return;
  }
  const std::vector<WindowHandle> parentsFirst = state_.tree().markDying(handle);
  // Activation, focus and capture leave the window, with their messages, before it is told it
  // is going.
  state_.releaseHeldInside(handle);
  for (WindowHandle each : parentsFirst) {
    // Looked up anew for each window, since an earlier onDestroy may have cleared a later window's
    // client through the branch above.
    if (Window* window = find(each); window && window->client) window->client->onDestroy();
  }
  // The records go before the widgets, so that GTK's teardown signals find no window.
  std::vector<std::unique_ptr<Window>> gone;
  for (WindowHandle each : state_.tree().childrenFirst(handle)) {
    state_.tree().forget(each);
    auto node = windows_.extract(each.value);
    if (!node.empty()) gone.push_back(std::move(node.mapped()));
  }
  if (gone.empty()) return;
  // With children first, the last record is the root. Destroying its widget takes the contained
  // widgets along, so one call is enough.
  gtk_widget_destroy(gone.back()->widget.get());
  // The records live on in this local vector, so their clients can still be reached although
  // isWindow already answers false for the handles.
  for (const auto& window : gone) {
    if (window->client) window->client->onFinalDestroy();
  }
}

bool GtkWindowSystem::isWindow(WindowHandle window) const {
  return find(window) != nullptr;
}

WindowHandle GtkWindowSystem::parentOf(WindowHandle handle) const {
  return state_.tree().parentOf(handle);
}

// Moves a child to another parent, keeping its rectangle, which from then on counts from the new
// parent's corner. A top-level window has no old parent and is refused.
void GtkWindowSystem::setParent(WindowHandle handle, WindowHandle parentHandle) {
  Window* window = find(handle);
  Window* parent = find(parentHandle);
  Window* oldParent = find(parentOf(handle));
  // The tree is changed by the last condition, so it stays untouched if an earlier one fails, and
  // GTK stays untouched if the tree refuses. The old parent was looked up before, because
  // afterwards parentOf names the new one.
  if (!window || !parent || !oldParent || !parent->surface || !state_.tree().isLive(handle) ||
      !state_.tree().reparent(handle, parentHandle)) {
    return;
  }
  GtkWidget* widget = window->widget.get();
  // The container drops its reference here; the record's own keeps the widget alive until it is
  // put into the new parent.
  gtk_container_remove(GTK_CONTAINER(oldParent->surface), widget);
  gtk_fixed_put(GTK_FIXED(parent->surface), widget, window->rect.x, window->rect.y);
  // GtkFixed adds the widget in its own order, so the tree's order has to be put back.
  restackChildren(*parent);
}

// A top-level window is raised on the display alone, and only once it has a GDK window; for a
// child the tree's order changes and the siblings follow it.
void GtkWindowSystem::placeOnTop(WindowHandle handle) {
  Window* window = find(handle);
  if (!window) return;
  Window* parent = find(parentOf(handle));
  if (!parent) {
    if (GdkWindow* gdkWindow = gtk_widget_get_window(window->widget.get())) {
      gdk_window_raise(gdkWindow);
    }
    return;
  }
  state_.tree().placeOnTop(handle);
  restackChildren(*parent);
}

void GtkWindowSystem::placeBelow(WindowHandle handle, WindowHandle sibling) {
  Window* parent = find(parentOf(handle));
  // The tree judges whether the sibling is a fitting one; if it refuses, nothing is restacked.
  if (!find(handle) || !parent || !state_.tree().placeBelow(handle, sibling)) return;
  restackChildren(*parent);
}

void GtkWindowSystem::restackChildren(Window& parent) {
  const std::vector<WindowHandle> children = state_.tree().childrenOf(parent.handle);
  // The tree lists the topmost child first. Raising from the back makes the front one last and so
  // highest: for A, B, C the calls raise C, B, A and leave A on top.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    Window* window = find(*child);
    if (!window) continue;
    GtkWidget* widget = window->widget.get();
    // A widget without a window of its own returns its parent's, and raising that would disturb
    // the level above.
    if (GdkWindow* gdkWindow = gtk_widget_get_window(widget);
        gdkWindow && gtk_widget_get_realized(widget) && gtk_widget_get_has_window(widget)) {
      gdk_window_raise(gdkWindow);
    }
  }
  // onDraw paints the children in the same order, so a new order needs a new picture.
  if (parent.surface) gtk_widget_queue_draw(parent.surface);
}

std::vector<WindowHandle> GtkWindowSystem::childrenOf(WindowHandle handle) const {
  return state_.tree().childrenOf(handle);
}

// Stores and applies the outer rectangle, then reports just what changed. Going from 10, 10, 100,
// 50 to 10, 20, 100, 50 calls onMoved alone. onMoved receives the outer position, onResized the
// client size.
void GtkWindowSystem::setRect(WindowHandle handle, const Rect& rect) {
  Window* window = find(handle);
  if (!window) return;
  const Rect old = window->rect;
  // Stored before GTK is called, as clientSizeFor reads it from the record.
  window->rect = rect;
  if (Window* parent = find(parentOf(handle))) {
    // The parent's surface needs no check: creation, adoption and reparenting all refuse a parent
    // without one.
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
  // onMoved may have destroyed the window.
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

// Has two stages: a change of visibility, skipped when the window is already in the wanted state,
// and then the minimizing, maximizing or activating of a top-level window. Show on a visible
// top-level window therefore still brings it forward.
void GtkWindowSystem::show(WindowHandle handle, ShowCommand command) {
  Window* window = find(handle);
  if (!window || !state_.tree().isLive(handle)) return;
  const bool shown = command != ShowCommand::Hide;
  if (state_.tree().isShown(handle) != shown) {
    // The client hears of the change while the old state still holds, and may destroy the window
    // in answer.
    if (window->client) window->client->onShowChanging(shown);
    window = find(handle);
    if (!window) return;
    // Set before the widget is shown or hidden, so the signals this raises meet the new state.
    state_.tree().setShown(handle, shown);
    GtkWidget* widget = window->widget.get();
    const WindowHandle parent = parentOf(handle);
    if (shown) {
      if (!parent) {
        // Without this the window manager could give the focus to a window shown with
        // ShowNoActivate as it appears.
        gtk_window_set_focus_on_map(GTK_WINDOW(widget), command != ShowCommand::ShowNoActivate);
        gtk_window_move(GTK_WINDOW(widget), window->rect.x, window->rect.y);
      }
      gtk_widget_show(widget);
      // A newly mapped GDK window may come up above its siblings. A top-level window has no parent
      // record and skips this.
      if (Window* above = find(parent)) restackChildren(*above);
    } else {
      gtk_widget_hide(widget);
      state_.releaseHeldInside(handle);
    }
  }
  // Showing, hiding and releasing focus or capture can all run client code, so the record is
  // fetched once more. Hiding and child windows end here.
  window = find(handle);
  if (!window || !shown || parentOf(handle)) return;
  GtkWindow* gtkWindow = GTK_WINDOW(window->widget.get());
  if (command == ShowCommand::ShowMinimized) gtk_window_iconify(gtkWindow);
  if (command == ShowCommand::ShowMaximized) gtk_window_maximize(gtkWindow);
  if (command == ShowCommand::Show || command == ShowCommand::ShowMaximized) {
    // Presenting raises the window and asks for the focus, so ShowMinimized and ShowNoActivate do
    // without it.
    gtk_window_present(gtkWindow);
  }
  state_.showDone(handle, command);
}

bool GtkWindowSystem::isVisible(WindowHandle handle) const {
  return state_.tree().isVisible(handle);
}

// The enabled state is held in the style bit, the tree and the widget's sensitivity; all three
// change together, so that stylesOf and isEnabled agree.
void GtkWindowSystem::setEnabled(WindowHandle handle, bool enabled) {
  Window* window = find(handle);
  if (!window) return;
  if (enabled) {
    window->styles.style &= ~style::kDisabled;
  } else {
    window->styles.style |= style::kDisabled;
  }
  state_.tree().setEnabled(handle, enabled);
  gtk_widget_set_sensitive(window->widget.get(), enabled);
}

bool GtkWindowSystem::isEnabled(WindowHandle handle) const {
  return state_.tree().isEnabled(handle);
}

void GtkWindowSystem::setText(WindowHandle handle, std::string_view gbk) {
  Window* window = find(handle);
  if (!window) return;
  // The GBK bytes are kept as given and textOf returns them unchanged; just the title of a
  // top-level window is converted.
  window->text = std::string(gbk);
  if (!parentOf(handle)) {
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
  const bool enabled = (styles.style & style::kDisabled) == 0;
  // The new styles may flip the disabled bit, which the tree and the widget must then follow as in
  // setEnabled.
  if (enabled != state_.tree().isEnabled(handle)) {
    state_.tree().setEnabled(handle, enabled);
    gtk_widget_set_sensitive(window->widget.get(), enabled);
  }
  if (!parentOf(handle)) applyTopLevelFrame(*window);
}

void GtkWindowSystem::setTopLevelHints(WindowHandle handle, const TopLevelHints& hints) {
  Window* window = find(handle);
  if (!window || parentOf(handle)) return;
  // Kept in the record because applyTopLevelFrame reads them again when the window is realized.
  window->hints = hints;
  applyTopLevelFrame(*window);
}

void GtkWindowSystem::beginMoveByPointer(WindowHandle handle) {
  Window* window = find(handle);
  if (!window || parentOf(handle)) return;
  // The namespace is needed: without it the name would find this member function and not the free
  // one.
  gtk::beginMoveByPointer(GTK_WINDOW(window->widget.get()));
}

WindowStyles GtkWindowSystem::stylesOf(WindowHandle handle) const {
  const Window* window = find(handle);
  return window ? window->styles : WindowStyles{};
}

// Returning true stops GTK from destroying the window by itself; whether it closes is left to the
// client's onCloseRequest.
bool GtkWindowSystem::onDelete(GtkWidget* gtkWindow) {
  return guarded(true, [&] {
    if (Window* window = findByWidget(gtkWindow); window && window->client) {
      window->client->onCloseRequest();
    }
    return true;
  });
}

// Follows moves made by the user or the window manager. If the record says 100, 80 and the frame
// is now at 140, 80, the record takes the new position and onMoved reports it.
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
    // setRect has already stored and reported its position, so the event that echoes it ends here
    // without a second onMoved.
    if (frame.x == top->rect.x && frame.y == top->rect.y) return 0;
    top->rect.x = frame.x;
    top->rect.y = frame.y;
    if (top->client) top->client->onMoved({frame.x, frame.y});
    return 0;
  });
}

void GtkWindowSystem::onSurfaceMapped(GtkWidget* surface) {
  guarded(0, [&] {
    // Mapping raises each child's GDK window in the container's own order: put ours back.
    if (Window* window = findByWidget(surface)) restackChildren(*window);
    return 0;
  });
}

void GtkWindowSystem::onSurfaceUnmapped(GtkWidget* surface) {
  guarded(0, [&] {
    // A window no longer on the screen cannot follow the pointer.
    if (Window* window = findByWidget(surface)) state_.reportUnmapped(window->handle);
    return 0;
  });
}

// A cursor set earlier may exist only in the record, and a surface realized again has a new GDK
// window without it.
void GtkWindowSystem::onSurfaceRealized(GtkWidget* surface) {
  guarded(0, [&] {
    if (Window* window = findByWidget(surface)) applyCursor(*window);
    return 0;
  });
}

// Styles and hints set before realization reach the GDK window's functions and decorations here.
void GtkWindowSystem::onTopLevelRealized(GtkWidget* gtkWindow) {
  guarded(0, [&] {
    if (Window* window = findByWidget(gtkWindow)) applyTopLevelFrame(*window);
    return 0;
  });
}

}  // namespace platform::gtk
