#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/log_font.h"
#include "platform/picture.h"
#include "platform/top_level_hints.h"
#include "platform/window_client.h"
#include "platform/window_handle.h"
#include "platform/window_style.h"

namespace platform {

enum class Cursor {
  None,
  Arrow,
  Hand,
  IBeam,
  Wait,
  Cross,
  UpArrow,
  SizeAll,
  SizeNwse,
  SizeNesw,
  SizeWe,
  SizeNs,
  No,
  AppStarting,
  Help
};

enum class ShowCommand {
  Hide,            // hides; activates nothing
  ShowNoActivate,  // shows in place without activating
  Show,            // shows; a top-level window becomes active and receives the focus
  ShowMinimized,
  ShowMaximized,
};

struct WindowSpec {
  WindowHandle parent;      // none: a top-level window
  std::string title;        // GBK; the window text
  std::string windowClass;  // the class name; only reported, it changes no behaviour
  Rect rect;                // outer rectangle: on the screen, or in the parent's client area
  WindowStyles styles;      // kVisible is ignored: every window starts hidden
  int childId = 0;
  Cursor cursor = Cursor::Arrow;   // shown while the pointer is over the window
  bool paintsWhite = false;        // the class background; otherwise the client paints all
  WindowClient* client = nullptr;  // must outlive the window's onFinalDestroy
};

struct Icon {
  int size = 0;  // square, in pixels
  friend bool operator==(const Icon&, const Icon&) = default;
};

// Answers of the idle handler given to the message loop.
enum class IdleAnswer { Done, WantsMore };

// The window system: a tree of windows under the screen, input, focus and the message queue.
// Everything is called on the GUI thread. Calls on a handle that names no window do nothing
// and answer as for a hidden, disabled window.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Creates a hidden window. Undone by destroyWindow. Answers no handle when the system
  // refuses it.
  virtual WindowHandle createWindow(const WindowSpec& spec) = 0;
  // Drops the focus, activation and capture held inside, then sends onDestroy to the window
  // and then to its descendants, parents first, while all of them exist; then removes the
  // descendants and the window, each getting onFinalDestroy, children before their parent. Focus,
  // capture and activation held inside are dropped.
  // Asked for a window whose destruction is already under way, it only stops calling that
  // window's client, whose owner is going away.
  virtual void destroyWindow(WindowHandle window) = 0;
  virtual bool isWindow(WindowHandle window) const = 0;

  virtual WindowHandle parentOf(WindowHandle window) const = 0;
  // Moves the window under another parent, keeping its left and top, which now count in the
  // new parent's client area. It goes on top of its new siblings.
  virtual void setParent(WindowHandle window, WindowHandle parent) = 0;
  // Stacking among siblings; neither moves, sizes nor activates anything.
  virtual void placeOnTop(WindowHandle window) = 0;
  virtual void placeBelow(WindowHandle window, WindowHandle sibling) = 0;
  // The children of a window, top of the stacking order first.
  virtual std::vector<WindowHandle> childrenOf(WindowHandle window) const = 0;

  // Outer rectangles, as for WindowSpec::rect. Sizing reports onResized, moving onMoved with
  // the outer rectangle's new corner.
  virtual void setRect(WindowHandle window, const Rect& rect) = 0;
  virtual Rect rectOf(WindowHandle window) const = 0;
  virtual Size clientSizeOf(WindowHandle window) const = 0;

  // Shows or hides the window, reporting onShowChanging first. Show on a top-level window
  // activates it inside the call: onActivate(true); then, unless the client has put the focus
  // inside the window by then, the focus is given to the window itself.
  virtual void show(WindowHandle window, ShowCommand command) = 0;
  // True when the window and all its ancestors are shown.
  virtual bool isVisible(WindowHandle window) const = 0;
  virtual void setEnabled(WindowHandle window, bool enabled) = 0;
  virtual bool isEnabled(WindowHandle window) const = 0;

  virtual void setText(WindowHandle window, std::string_view gbk) = 0;
  virtual std::string textOf(WindowHandle window) const = 0;
  // Restyles the window and refreshes its frame without moving, sizing, re-stacking or
  // activating it.
  virtual void setStyles(WindowHandle window, const WindowStyles& styles) = 0;
  virtual WindowStyles stylesOf(WindowHandle window) const = 0;
  virtual void setCursor(WindowHandle window, Cursor cursor) = 0;
  virtual void setIcons(WindowHandle window, const Icon& large, const Icon& small) = 0;
  // For a top-level window: its large and small icons made from a picture of this platform's
  // decoder, in place of the ones setIcons gave, until the next call of either.
  virtual void setIconPicture(WindowHandle window, const Picture& picture) = 0;
  // The font the system draws the window's own texts in, taken by its children that have none
  // of their own; kept until the next call.
  virtual void setFont(WindowHandle window, const LogFont& font) = 0;
  // For a top-level window; kept until the next call. Moves, sizes and activates nothing.
  virtual void setTopLevelHints(WindowHandle window, const TopLevelHints& hints) = 0;
  // Inside the handling of a left-button press on a top-level window: the window follows the
  // pointer as a press on its title bar makes it, until the button is released.
  virtual void beginMoveByPointer(WindowHandle window) = 0;

  // Activation changes report onActivate(false) to the old active window while the focus is
  // still inside it, then onActivate(true) to the new one.
  // Focus moves synchronously: onFocusLost to the old holder, then onFocusReceived to the
  // new one. A hidden or disabled window, or one inside a disabled ancestor, does not take it;
  // disabling the holder leaves it in place. Hiding or destroying the holder or an ancestor of
  // it clears the focus (onFocusLost) and gives it to nobody; keys then go to the active
  // window.
  virtual void setFocus(WindowHandle window) = 0;
  virtual WindowHandle focus() const = 0;
  virtual WindowHandle activeWindow() const = 0;

  // While a window holds the capture, every pointer event of the program goes to it, at once
  // and in its client coordinates, also over the program's other windows; the pointer leaving
  // a top-level window comes as one move outside the holder. Undone by releaseCapture, by
  // another setCapture, and by hiding or destroying the holder.
  virtual void setCapture(WindowHandle window) = 0;
  virtual void releaseCapture() = 0;
  virtual WindowHandle capture() const = 0;

  // Marks the whole client area for repainting, without erasing it; the paint comes from the
  // message loop once no other message is waiting.
  virtual void invalidate(WindowHandle window) = 0;

  // The message loop. Input goes to the filter first; when the filter answers true, the
  // input is consumed, otherwise it is dispatched. While no message waits, idle is called
  // with the milliseconds since the idle period began, until it answers Done; then the loop
  // blocks. Returns the code of the quit message.
  using InputFilter = std::function<bool(const InputMessage&)>;
  using IdleHandler = std::function<IdleAnswer(std::uint32_t milliseconds)>;
  virtual void setInputFilter(InputFilter filter) = 0;
  virtual int runMessageLoop(const IdleHandler& idle) = 0;
  // Delivers every message already waiting, leaving a quit message in the queue.
  virtual void deliverPendingMessages() = 0;
  // Posts the quit message; the loop returns when it fetches it.
  virtual void postQuit(int code) = 0;

  // Metrics and system resources.
  virtual Size screenSize() const = 0;
  virtual int dialogFrameWidth() const = 0;  // per side
  virtual int captionHeight() const = 0;
  virtual Colour systemColour(SystemColour which) const = 0;
  virtual LogFont defaultGuiFont() const = 0;
  virtual Icon defaultIcon(int size) const = 0;

  // A modal error box without an owner; returns when the user has dismissed it.
  virtual void showErrorBox(std::string_view gbkCaption, std::string_view gbkText) = 0;
  // Ends the process at once with the code.
  [[noreturn]] virtual void exitProcess(int code) = 0;
};

}  // namespace platform
