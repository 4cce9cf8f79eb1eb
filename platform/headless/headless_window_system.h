#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/recording_painter.h"
#include "platform/headless/trace.h"
#include "platform/window_state/window_state_core.h"
#include "platform/window_system.h"

namespace platform::headless {

// What runMessageLoop returns when it would block forever: the queue is empty, idle is done and
// nothing the test arranged with whenBlocked is left. Also traced as "loop stalled".
constexpr int kLoopStalled = std::numeric_limits<int>::min();

// The window system in memory, deterministic: the window-state core over a display held in
// memory. Every call emits the messages its effect implies, in the order a desktop would deliver
// them, and traces them (line format: trace.h).
//
// Rules beyond the seam's contracts:
// - A top-level window's client area is its outer rectangle less dialogFrameWidth() on each side
//   when it has a dialog or thick frame, and less captionHeight() at the top when it has both
//   caption bits; a child window's client area is its whole rectangle.
// - Hiding or destroying the window that holds the focus, or an ancestor of it, leaves the focus
//   with no window (after onActivate(false) when the active window goes). Disabling does not move
//   the focus. A window inside a disabled ancestor does not take the focus either.
// - Showing a window that was already shown and active does nothing more.
// - Exposure: a window that becomes visible is painted with its shown descendants (parents first,
//   children bottom to top); hiding or destroying a visible child repaints its parent; moving or
//   sizing a visible window repaints it and its parent. Invalidating a window that is not visible
//   does nothing, since it is exposed when shown. Paints wait until no other message waits.
// - When the active window goes, no other window is activated.
// - Top-level windows have no stacking of their own: placeOnTop on one is only traced.
class HeadlessWindowSystem : public WindowSystem, private window_state::StateMessages {
 public:
  explicit HeadlessWindowSystem(Trace& trace);

  WindowHandle createWindow(const WindowSpec& spec) override;
  void destroyWindow(WindowHandle window) override;
  bool isWindow(WindowHandle window) const override;

  WindowHandle parentOf(WindowHandle window) const override;
  void setParent(WindowHandle window, WindowHandle parent) override;
  void placeOnTop(WindowHandle window) override;
  void placeBelow(WindowHandle window, WindowHandle sibling) override;
  std::vector<WindowHandle> childrenOf(WindowHandle window) const override;

  void setRect(WindowHandle window, const Rect& rect) override;
  Rect rectOf(WindowHandle window) const override;
  Size clientSizeOf(WindowHandle window) const override;

  void show(WindowHandle window, ShowCommand command) override;
  bool isVisible(WindowHandle window) const override;
  void setEnabled(WindowHandle window, bool enabled) override;
  bool isEnabled(WindowHandle window) const override;

  void setText(WindowHandle window, std::string_view gbk) override;
  std::string textOf(WindowHandle window) const override;
  void setStyles(WindowHandle window, const WindowStyles& styles) override;
  WindowStyles stylesOf(WindowHandle window) const override;
  void setCursor(WindowHandle window, Cursor cursor) override;
  void setIcons(WindowHandle window, const Icon& large, const Icon& small) override;
  void setIconPicture(WindowHandle window, const Picture& picture) override;
  void setFont(WindowHandle window, const LogFont& font) override;
  void setTopLevelHints(WindowHandle window, const TopLevelHints& hints) override;
  void beginMoveByPointer(WindowHandle window) override;

  void setFocus(WindowHandle window) override;
  WindowHandle focus() const override;
  WindowHandle activeWindow() const override;

  void setCapture(WindowHandle window) override;
  void releaseCapture() override;
  WindowHandle capture() const override;

  void invalidate(WindowHandle window) override;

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

  // Traces the box, writes "error box [caption] text" to standard error and returns at once, as
  // if the user had dismissed it.
  void showErrorBox(std::string_view gbkCaption, std::string_view gbkText) override;
  // Writes "exit <code>" to standard error and ends the process with the code.
  [[noreturn]] void exitProcess(int code) override;

  // --- For tests: the desktop's settings.
  void setScreenSize(Size size);
  void setSystemColour(SystemColour which, Colour colour);
  // Windows whose spec the rule accepts are refused from now on (no rule: none is refused).
  void refuseCreation(std::function<bool(const WindowSpec&)> rule);

  // --- For tests: what the desktop shows.
  std::vector<WindowHandle> topLevelWindows() const;  // in creation order
  int childIdOf(WindowHandle window) const;
  std::string classOf(WindowHandle window) const;
  Cursor cursorOf(WindowHandle window) const;
  const std::vector<PaintOp>& paintOps() const { return paintOps_; }
  void clearPaintOps() { paintOps_.clear(); }
  // The window that a pointer at the point, in the top-level window's client coordinates, is
  // over: the topmost visible, enabled descendant containing it, else the top-level window
  // itself; none when the point lies outside the client area or the window is hidden or disabled.
  WindowHandle hitTest(WindowHandle topLevel, Point client) const;

  // --- For tests: the user and the outside world (HeadlessInput composes these).
  // Keys go to the focus, or to the active window when nothing inside it holds the focus.
  void offerKey(InputMessage message);
  // Pointer input at a point in the top-level window's client coordinates, routed to the capture
  // or by hit testing, converted to the receiver's client coordinates. A press on a top-level
  // window that is not active activates it first, as a click does.
  void offerPointer(WindowHandle topLevel, Point client, InputMessage message);
  void requestClose(WindowHandle window);
  // Asks every top-level window in creation order; stops at the first that refuses.
  bool queryEndSession();
  // Queues a task; the loop runs it in order with the other messages.
  void postTask(std::function<void()> task);
  // Runs the action when the loop would otherwise block: the outside world acting while the
  // program waits. Actions run one per blocking, in the order given.
  void whenBlocked(std::function<void()> action);

  // --- For tests: the clock the idle handler's milliseconds count on; it never moves by itself
  // except by the idle tick, added after each idle call that asks for more.
  void advanceClock(std::uint32_t milliseconds) { clockMs_ += milliseconds; }
  std::uint32_t clockMs() const { return clockMs_; }
  void setIdleTick(std::uint32_t milliseconds) { idleTickMs_ = milliseconds; }

 private:
  // What the display holds of a window; the tree and its states are the core's.
  struct Window {
    WindowHandle handle;
    std::string title;
    std::string windowClass;
    Rect rect;
    WindowStyles styles;
    int childId = 0;
    Cursor cursor = Cursor::Arrow;
    bool paintsWhite = false;
    WindowClient* client = nullptr;
  };

  struct PendingPaint {
    WindowHandle window;
    bool erase = false;
  };

  Window* find(WindowHandle window);
  const Window* find(WindowHandle window) const;
  // A window that exists and is not being destroyed.
  Window* live(WindowHandle window);
  Point clientOriginOnScreen(WindowHandle window) const;
  Rect clientRectOf(const Window& window) const;

  // Traces the line, then calls the client when the window still exists and has one.
  void deliver(WindowHandle window, std::string line,
               const std::function<void(WindowClient&)>& message);
  void deliverActivation(WindowHandle topLevel, bool active) override;
  void deliverFocusReceived(WindowHandle window) override;
  void deliverFocusLost(WindowHandle window) override;
  void captureDropped(WindowHandle holder) override;
  void giveDisplayFocus(WindowHandle window) override;
  void offerInput(const InputMessage& message);
  // Moves and sizes, reporting onMoved and onResized for what changed.
  void changeRect(Window& window, const Rect& rect);

  void expose(WindowHandle window);
  void queuePaint(WindowHandle window, bool erase);
  bool deliverOnePaint();
  bool deliverOneQueued();

  Trace& trace_;
  window_state::WindowStateCore state_{*this};
  std::map<std::uint32_t, Window> windows_;
  std::uint32_t lastHandle_ = 0;

  InputFilter filter_;
  std::deque<std::function<void()>> queue_;
  std::deque<std::function<void()>> whenBlocked_;
  std::vector<PendingPaint> paints_;
  std::optional<int> quitCode_;
  std::uint32_t clockMs_ = 0;
  std::uint32_t idleTickMs_ = 0;

  Size screen_{1024, 768};
  Colour buttonFace_ = 0x00F0F0F0;
  Colour highlight_ = 0x00D77800;
  std::function<bool(const WindowSpec&)> refusal_;
  std::vector<PaintOp> paintOps_;
};

}  // namespace platform::headless
