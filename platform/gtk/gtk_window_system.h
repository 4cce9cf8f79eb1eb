#pragma once

#include <gtk/gtk.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gtk/glib_ptr.h"
#include "platform/window_state/window_state_core.h"
#include "platform/window_system.h"

namespace platform::gtk {

// The window system on GTK 3: the window-state core over GTK, which carries out what the core
// decides and reports what the display did. A top-level window is a GtkWindow holding one surface
// widget (its client area); a child window is a surface widget inside its parent's surface, with a
// GDK window of its own, so that stacking, drawing and hit testing all follow GDK window
// order. Foreign widgets (web views) join the tree as adopted windows.
class GtkWindowSystem final : public WindowSystem, private window_state::StateMessages {
 public:
  GtkWindowSystem();
  ~GtkWindowSystem() override;
  GtkWindowSystem(const GtkWindowSystem&) = delete;
  GtkWindowSystem& operator=(const GtkWindowSystem&) = delete;

  WindowHandle createWindow(const WindowSpec& spec) override;
  void destroyWindow(WindowHandle handle) override;
  bool isWindow(WindowHandle window) const override;
  WindowHandle parentOf(WindowHandle handle) const override;
  void setParent(WindowHandle handle, WindowHandle parentHandle) override;
  void placeOnTop(WindowHandle handle) override;
  void placeBelow(WindowHandle handle, WindowHandle sibling) override;
  std::vector<WindowHandle> childrenOf(WindowHandle handle) const override;
  void setRect(WindowHandle handle, const Rect& rect) override;
  Rect rectOf(WindowHandle handle) const override;
  Size clientSizeOf(WindowHandle handle) const override;
  void show(WindowHandle handle, ShowCommand command) override;
  bool isVisible(WindowHandle handle) const override;
  void setEnabled(WindowHandle handle, bool enabled) override;
  bool isEnabled(WindowHandle handle) const override;
  void setText(WindowHandle handle, std::string_view gbk) override;
  std::string textOf(WindowHandle handle) const override;
  void setStyles(WindowHandle handle, const WindowStyles& styles) override;
  WindowStyles stylesOf(WindowHandle handle) const override;
  void setCursor(WindowHandle handle, Cursor cursor) override;
  void setIcons(WindowHandle handle, const Icon& large, const Icon& small) override;
  void setIconPicture(WindowHandle handle, const Picture& picture) override;
  void setFont(WindowHandle handle, const LogFont& font) override;
  void setTopLevelHints(WindowHandle handle, const TopLevelHints& hints) override;
  void beginMoveByPointer(WindowHandle handle) override;
  void setFocus(WindowHandle handle) override;
  WindowHandle focus() const override;
  WindowHandle activeWindow() const override;
  void setCapture(WindowHandle handle) override;
  void releaseCapture() override;
  WindowHandle capture() const override;
  void invalidate(WindowHandle handle) override;
  void setInputFilter(InputFilter filter) override;
  int runMessageLoop(const IdleHandler& idle) override;
  void deliverPendingMessages() override;
  void postQuit(int code) override;
  Size screenSize() const override;
  int dialogFrameWidth() const override;
  int captionHeight() const override;
  Colour systemColour(SystemColour which) const override;
  LogFont defaultGuiFont() const override;
  Icon defaultIcon(int size) const override;
  void showErrorBox(std::string_view gbkCaption, std::string_view gbkText) override;
  [[noreturn]] void exitProcess(int code) override;

  // Makes a widget of someone else's a child window, hidden, at the rectangle; it is
  // destroyed with its parent or by destroyWindow. None when the parent cannot hold it.
  WindowHandle adoptChild(WindowHandle parent, const Rect& rect, int childId, GtkWidget* widget,
                          WindowClient& client);
  // The GtkWindow of a top-level window, or null.
  GtkWindow* gtkWindowOf(WindowHandle handle) const;
  // The widget that shows the window's client area (its own GDK window), or null.
  GtkWidget* clientWidgetOf(WindowHandle handle) const;
  // Our top-level windows in creation order.
  std::vector<WindowHandle> topLevelWindows() const;
  // Asks the top-level windows, in creation order, whether the session may end; the first
  // that refuses, or none when all agree.
  WindowHandle topLevelRefusingEndSession();

 private:
  struct Window;

  Window* find(WindowHandle window) const;
  Window* findByWidget(GtkWidget* widget) const;
  WindowHandle registerWindow(std::unique_ptr<Window> window, WindowHandle parent, bool enabled);
  void connectSurface(Window& window);
  void connectTopLevel(Window& window);
  void placeInParent(Window& window);
  void restackChildren(Window& parent);
  void applyTopLevelFrame(Window& window);
  Size clientSizeFor(const Window& window) const;
  void deliverActivation(WindowHandle topLevel, bool active) override;
  void deliverFocusReceived(WindowHandle handle) override;
  void deliverFocusLost(WindowHandle handle) override;
  void captureDropped(WindowHandle holder) override;
  void giveDisplayFocus(WindowHandle handle) override;
  GdkCursor* cursorFor(Cursor cursor);
  void applyCursor(Window& window);

  bool onKey(GtkWidget* gtkWindow, GdkEventKey* event);
  // Every event of the program passes here first; while a window holds the capture, pointer
  // events go to it instead of where they happened.
  void onAnyEvent(GdkEvent* event);
  bool redirectToCapture(GdkEvent* event);
  void deliverMoveOutside(Window& holder, const GdkEventCrossing& crossing);
  bool onButton(GtkWidget* surface, GdkEventButton* event);
  void deliverButton(Window& target, const GdkEventButton& event);
  bool onMotion(GtkWidget* surface, GdkEventMotion* event);
  bool onEnter(GtkWidget* surface, GdkEventCrossing* event);
  void deliverPointerMove(Window& target, guint state, double rootX, double rootY);
  bool onScroll(GtkWidget* surface, GdkEventScroll* event);
  void deliverWheel(Window& target, const GdkEventScroll& event);
  bool onDraw(GtkWidget* surface, cairo_t* cr);
  bool onDelete(GtkWidget* gtkWindow);
  void onGtkFocusChanged(GtkWidget* gtkWindow, GtkWidget* focused);
  void onActiveChanged(GtkWidget* gtkWindow);
  void onConfigure(GtkWidget* gtkWindow);
  void onSurfaceMapped(GtkWidget* surface);
  void onSurfaceUnmapped(GtkWidget* surface);
  void onSurfaceRealized(GtkWidget* surface);
  void onTopLevelRealized(GtkWidget* gtkWindow);
  bool deliverInput(Window& target, const InputMessage& message);
  Point clientPositionOf(const Window& target, double rootX, double rootY) const;

  window_state::WindowStateCore state_{*this};
  std::map<std::uint32_t, std::unique_ptr<Window>> windows_;
  std::uint32_t nextHandle_ = 1;
  bool movingGtkFocus_ = false;
  InputFilter filter_;
  std::optional<int> quitCode_;
  // The last press and the last release that went on to a web view, to know WebKit's
  // hand-back of a key the page did not use.
  struct LastKey {
    guint32 time = 0;
    guint16 keycode = 0;
    bool operator==(const LastKey&) const = default;
  };
  LastKey lastKeyPress_;
  LastKey lastKeyRelease_;
  struct LastPress {
    WindowHandle window;
    guint button = 0;
    guint32 time = 0;
    Point position;
    bool wasDouble = false;
  } lastPress_;
  std::map<Cursor, GObjectPtr<GdkCursor>> cursors_;
};

}  // namespace platform::gtk
