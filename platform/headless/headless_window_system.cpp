/*
 * Keeps a desktop in memory: window records sit in a map, while the parent tree, shown state,
 * focus, activation and capture belong to state_. Most changes write a trace line and call the
 * window's client at once, so a client may destroy windows before the call returns, and code that
 * goes on afterwards looks the handle up again. Painting is queued instead and delivered by the
 * message loop or deliverPendingMessages. Input enters through offerKey and offerPointer, which
 * choose a target, then passes the filter and reaches the client.
 */
#include "platform/headless/headless_window_system.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/headless/headless_pictures.h"
#include "platform/window_state/frame_rules.h"

namespace platform::headless {

namespace {

constexpr Colour kWhite = 0x00FFFFFF;

std::string bracketed(std::string_view text) {
  return "[" + std::string(text) + "]";
}

std::string point(Point p) {
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

std::string size(Size s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The digits are a minimum width: 0xD with 2 digits gives 0x0D, and a longer value is not cut.
std::string hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

const char* cursorName(Cursor cursor) {
  // Indexed by the enumerator's value, so the order must stay that of Cursor.
  static constexpr const char* kNames[] = {
      "none",     "arrow",    "hand",   "ibeam",  "wait", "cross",       "uparrow", "sizeall",
      "sizenwse", "sizenesw", "sizewe", "sizens", "no",   "appstarting", "help"};
  return kNames[static_cast<int>(cursor)];
}

const char* inputName(InputKind kind) {
  switch (kind) {
    case InputKind::KeyDown:
      return "key-down";
    case InputKind::KeyUp:
      return "key-up";
    case InputKind::Character:
      return "char";
    case InputKind::ButtonDown:
      return "button-down";
    case InputKind::ButtonUp:
      return "button-up";
    case InputKind::ButtonDoubleClick:
      return "double-click";
    case InputKind::MouseMove:
      return "mouse-move";
    case InputKind::MouseWheel:
      return "wheel";
  }
  return "?";
}

const char* buttonName(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return "left";
    case MouseButton::Right:
      return "right";
    case MouseButton::Middle:
      return "middle";
  }
  return "?";
}

std::string modifierNames(Modifiers modifiers) {
  std::string text;
  if (modifiers.ctrl) text += " ctrl";
  if (modifiers.shift) text += " shift";
  if (modifiers.alt) text += " alt";
  return text;
}

// Builds kind, target, details and modifiers in that order. A left press at 10,20 with shift ends
// in "left 10,20 shift".
std::string describe(const InputMessage& message) {
  std::string line = std::string(inputName(message.kind)) + " " + traceName(message.target) + " ";
  switch (message.kind) {
    case InputKind::KeyDown:
    case InputKind::KeyUp:
      line += hex(static_cast<std::uint32_t>(message.virtualKey), 2);
      break;
    case InputKind::Character:
      line += hex(message.character, 2);
      break;
    case InputKind::ButtonDown:
    case InputKind::ButtonUp:
    case InputKind::ButtonDoubleClick:
      line += std::string(buttonName(message.button)) + " " + point(message.position);
      break;
    case InputKind::MouseMove:
      line += point(message.position);
      break;
    case InputKind::MouseWheel:
      line += std::to_string(message.wheelDelta) + " " + point(message.position);
      break;
  }
  return line + modifierNames(message.modifiers);
}

// A double click counts as a press too, so it also activates an inactive top-level window in
// offerPointer.
bool isPointerPress(InputKind kind) {
  return kind == InputKind::ButtonDown || kind == InputKind::ButtonDoubleClick;
}

}  // namespace

HeadlessWindowSystem::HeadlessWindowSystem(Trace& trace) : trace_(trace) {}

HeadlessWindowSystem::Window* HeadlessWindowSystem::find(WindowHandle window) {
  const auto found = windows_.find(window.value);
  return found == windows_.end() ? nullptr : &found->second;
}

const HeadlessWindowSystem::Window* HeadlessWindowSystem::find(WindowHandle window) const {
  const auto found = windows_.find(window.value);
  return found == windows_.end() ? nullptr : &found->second;
}

// Unlike find, rejects a window whose destruction has begun though its record still exists.
// Changes go through live; most queries use find, so a client can still read its window's
// rectangle or text while handling onDestroy.
HeadlessWindowSystem::Window* HeadlessWindowSystem::live(WindowHandle window) {
  return state_.tree().isLive(window) ? find(window) : nullptr;
}

Rect HeadlessWindowSystem::clientRectOf(const Window& window) const {
  return window_state::clientAreaOf(window.styles, Size{window.rect.width, window.rect.height},
                                    !state_.tree().parentOf(window.handle));
}

// A top-level rectangle is in screen coordinates and needs the frame's offset added; a child's
// rectangle is relative to its parent's client area. With a top-level at 100,100, a client offset
// of 4,23 and a child at 10,10, the child's origin is 114,133.
Point HeadlessWindowSystem::clientOriginOnScreen(WindowHandle window) const {
  const Window* w = find(window);
  if (w == nullptr) return {};
  const WindowHandle parent = state_.tree().parentOf(window);
  if (!parent) {
    const Rect client = clientRectOf(*w);
    return Point{w->rect.x + client.x, w->rect.y + client.y};
  }
  const Point parentOrigin = clientOriginOnScreen(parent);
  return Point{parentOrigin.x + w->rect.x, parentOrigin.y + w->rect.y};
}

// Writes the line even when the window has no client, and before the call, so that whatever the
// client causes is traced after it. The client may destroy the window, so callers must look it up
// again before using its record.
void HeadlessWindowSystem::deliver(WindowHandle window, std::string line,
                                   const std::function<void(WindowClient&)>& message) {
  trace_.add(std::move(line));
  if (Window* w = find(window); w != nullptr && w->client != nullptr) message(*w->client);
}

WindowHandle HeadlessWindowSystem::createWindow(const WindowSpec& spec) {
  const std::string where =
      spec.parent ? " parent " + traceName(spec.parent) + " id " + std::to_string(spec.childId)
                  : "";
  // The test's rule is asked first, then the parent must be live: a window being destroyed takes
  // no new children.
  if ((refusal_ && refusal_(spec)) || (spec.parent && live(spec.parent) == nullptr)) {
    trace_.add("create refused" + where);
    return {};
  }
  // Handles count upwards and are not reused, so an old handle cannot come to mean a newer window.
  const WindowHandle handle{++lastHandle_};
  Window window;
  window.handle = handle;
  window.title = spec.title;
  window.windowClass = spec.windowClass;
  window.rect = spec.rect;
  window.styles = spec.styles;
  // Whether a window is shown is kept in the tree, not in the record. A new window therefore stays
  // hidden until show is called, even if its spec asks for kVisible, and stylesOf adds the bit
  // back.
  window.styles.style &= ~style::kVisible;
  window.childId = spec.childId;
  window.cursor = spec.cursor;
  window.paintsWhite = spec.paintsWhite;
  window.client = spec.client;
  windows_.emplace(handle.value, std::move(window));
  state_.tree().add(handle, spec.parent, (spec.styles.style & style::kDisabled) == 0);
  trace_.add("create " + traceName(handle) + where);
  return handle;
}

// Works in two passes: onDestroy goes to parents before children while all the records still
// exist, then the records are erased children first, each followed by onFinalDestroy.
void HeadlessWindowSystem::destroyWindow(WindowHandle window) {
  if (Window* w = find(window); w != nullptr && state_.tree().isDying(window)) {
    // Its owner asks for it while the destruction runs: the owner is going away, so the
    // window's client is called no more.
    w->client = nullptr;
    return;
  }
  if (live(window) == nullptr) return;
  // Once marked, these windows fail live(), so calls that clients make during the destruction can
  // no longer change them.
  const std::vector<WindowHandle> parentsFirst = state_.tree().markDying(window);
  const WindowHandle parent = parentOf(window);
  const bool wasVisible = isVisible(window);

  state_.releaseHeldInside(window);
  if (wasVisible && parent) queuePaint(parent, true);

  for (const WindowHandle each : parentsFirst) {
    if (find(each) != nullptr) {
      deliver(each, "destroy " + traceName(each), [](WindowClient& c) { c.onDestroy(); });
    }
  }
  for (const WindowHandle each : state_.tree().childrenFirst(window)) {
    const Window* w = find(each);
    if (w == nullptr) continue;
    // Copied out because the record is erased before the last call; in onFinalDestroy the handle
    // no longer names a window. The pointer is null if the client's owner asked for destruction
    // meanwhile, as a web control destroyed during its parent's onDestroy does, and then nothing
    // is called.
    WindowClient* client = w->client;
    state_.tree().forget(each);
    windows_.erase(each.value);
    trace_.add("final-destroy " + traceName(each));
    if (client != nullptr) client->onFinalDestroy();
  }
}

bool HeadlessWindowSystem::isWindow(WindowHandle window) const {
  return find(window) != nullptr;
}

WindowHandle HeadlessWindowSystem::parentOf(WindowHandle window) const {
  return state_.tree().parentOf(window);
}

void HeadlessWindowSystem::setParent(WindowHandle window, WindowHandle parent) {
  // A window cannot move beneath its own descendant, which would turn the tree into a ring.
  if (live(window) == nullptr || live(parent) == nullptr ||
      state_.tree().isInside(parent, window)) {
    return;
  }
  trace_.add("set-parent " + traceName(window) + " " + traceName(parent));
  const WindowHandle oldParent = parentOf(window);
  const bool wasVisible = isVisible(window);
  state_.tree().reparent(window, parent);
  // The old parent has to paint the area the window has left.
  if (wasVisible && oldParent) queuePaint(oldParent, true);
  expose(window);
}

void HeadlessWindowSystem::placeOnTop(WindowHandle window) {
  if (live(window) == nullptr) return;
  trace_.add("place-top " + traceName(window));
  state_.tree().placeOnTop(window);
}

void HeadlessWindowSystem::placeBelow(WindowHandle window, WindowHandle sibling) {
  // Only siblings have an order between them. Two top-level windows both have an empty parent, so
  // they pass this test as well.
  if (live(window) == nullptr || find(sibling) == nullptr || window == sibling ||
      parentOf(sibling) != parentOf(window)) {
    return;
  }
  trace_.add("place-below " + traceName(window) + " " + traceName(sibling));
  state_.tree().placeBelow(window, sibling);
}

std::vector<WindowHandle> HeadlessWindowSystem::childrenOf(WindowHandle window) const {
  return state_.tree().childrenOf(window);
}

void HeadlessWindowSystem::setRect(WindowHandle window, const Rect& rect) {
  Window* w = live(window);
  if (w == nullptr) return;
  trace_.add("set-rect " + traceName(window) + " " + point({rect.x, rect.y}) + " " +
             size({rect.width, rect.height}));
  changeRect(*w, rect);
}

void HeadlessWindowSystem::changeRect(Window& w, const Rect& rect) {
  // The handle is copied because onMoved may destroy the window and leave w dangling. After the
  // first delivery only the handle may be used.
  const WindowHandle window = w.handle;
  const Rect old = w.rect;
  // Stored before the notices, so a client that asks for its rectangle gets the new one. A change
  // from 100x50 to 100x80 at the same place sends only "resized".
  w.rect = rect;
  const bool moved = old.x != rect.x || old.y != rect.y;
  const bool sized = old.width != rect.width || old.height != rect.height;
  if (moved) {
    deliver(window, "moved " + traceName(window) + " " + point({rect.x, rect.y}),
            [&](WindowClient& c) {
              c.onMoved(Point{rect.x, rect.y});
            });
  }
  if (sized && find(window) != nullptr) {
    // Clients are told the size of the client area, not that of the outer rectangle.
    const Size client = clientSizeOf(window);
    deliver(window, "resized " + traceName(window) + " " + size(client),
            [&](WindowClient& c) { c.onResized(client); });
  }
  if ((moved || sized) && isVisible(window)) {
    // The parent is queued ahead of the window, so its background is painted before the window
    // over it. An unchanged rectangle queues nothing.
    if (const WindowHandle parent = parentOf(window)) queuePaint(parent, true);
    expose(window);
  }
}

Rect HeadlessWindowSystem::rectOf(WindowHandle window) const {
  const Window* w = find(window);
  return w != nullptr ? w->rect : Rect{};
}

Size HeadlessWindowSystem::clientSizeOf(WindowHandle window) const {
  const Window* w = find(window);
  if (w == nullptr) return {};
  const Rect client = clientRectOf(*w);
  return Size{client.width, client.height};
}

void HeadlessWindowSystem::show(WindowHandle window, ShowCommand command) {
  Window* w = live(window);
  if (w == nullptr) return;
  trace_.add("show " + traceName(window) + " " + traceName(command));

  if (command == ShowCommand::Hide) {
    if (!state_.tree().isShown(window)) return;
    const bool wasVisible = isVisible(window);
    // The client is told before the state changes, so the window still counts as shown inside
    // onShowChanging(false).
    deliver(window, "hiding " + traceName(window),
            [](WindowClient& c) { c.onShowChanging(false); });
    if (live(window) == nullptr) return;
    state_.tree().setShown(window, false);
    state_.releaseHeldInside(window);
    const WindowHandle parent = parentOf(window);
    if (wasVisible && parent) queuePaint(parent, true);
    return;
  }

  if (!state_.tree().isShown(window)) {
    deliver(window, "showing " + traceName(window),
            [](WindowClient& c) { c.onShowChanging(true); });
    // The client may have destroyed the window while being told, and w is needed again below.
    if ((w = live(window)) == nullptr) return;
    state_.tree().setShown(window, true);
    expose(window);
  }
  // Child windows stop here: minimizing, maximizing and showDone apply to top-level windows only.
  if (parentOf(window)) return;
  if (command == ShowCommand::ShowMinimized) {
    // The two bits exclude each other, so setting one clears the other. Minimizing leaves the
    // rectangle alone, while maximizing gives the window the whole screen.
    w->styles.style = (w->styles.style & ~style::kMaximize) | style::kMinimize;
  } else if (command == ShowCommand::ShowMaximized) {
    w->styles.style = (w->styles.style & ~style::kMinimize) | style::kMaximize;
    changeRect(*w, Rect{0, 0, screen_.width, screen_.height});
    if (live(window) == nullptr) return;
  }
  state_.showDone(window, command);
}

bool HeadlessWindowSystem::isVisible(WindowHandle window) const {
  return state_.tree().isVisible(window);
}

void HeadlessWindowSystem::setEnabled(WindowHandle window, bool enabled) {
  Window* w = live(window);
  if (w == nullptr || isEnabled(window) == enabled) return;
  trace_.add("enable " + traceName(window) + (enabled ? " 1" : " 0"));
  if (enabled) {
    w->styles.style &= ~style::kDisabled;
  } else {
    w->styles.style |= style::kDisabled;
  }
  // The disabled state is held both in the style bit and in the tree. The two must change
  // together, as they also do in setStyles.
  state_.tree().setEnabled(window, enabled);
}

bool HeadlessWindowSystem::isEnabled(WindowHandle window) const {
  const Window* w = find(window);
  return w != nullptr && (w->styles.style & style::kDisabled) == 0;
}

void HeadlessWindowSystem::setText(WindowHandle window, std::string_view gbk) {
  Window* w = live(window);
  if (w == nullptr) return;
  trace_.add("set-text " + traceName(window) + " " + bracketed(gbk));
  w->title = std::string(gbk);
}

std::string HeadlessWindowSystem::textOf(WindowHandle window) const {
  const Window* w = find(window);
  return w != nullptr ? w->title : std::string{};
}

void HeadlessWindowSystem::setStyles(WindowHandle window, const WindowStyles& styles) {
  Window* w = live(window);
  if (w == nullptr) return;
  trace_.add("set-styles " + traceName(window) + " " + hex(styles.style, 8) + " " +
             hex(styles.exStyle, 8));
  // Styles decide the frame, so the client area can change while the outer rectangle stays. The
  // client is told only if its size really differs.
  const Size before = clientSizeOf(window);
  w->styles = styles;
  // Showing and hiding go through show; a kVisible bit given here has no effect.
  w->styles.style &= ~style::kVisible;
  state_.tree().setEnabled(window, (styles.style & style::kDisabled) == 0);
  const Size after = clientSizeOf(window);
  if (after != before) {
    deliver(window, "resized " + traceName(window) + " " + size(after),
            [&](WindowClient& c) { c.onResized(after); });
  }
}

WindowStyles HeadlessWindowSystem::stylesOf(WindowHandle window) const {
  const Window* w = find(window);
  if (w == nullptr) return {};
  WindowStyles styles = w->styles;
  if (state_.tree().isShown(window)) styles.style |= style::kVisible;
  return styles;
}

void HeadlessWindowSystem::setCursor(WindowHandle window, Cursor cursor) {
  Window* w = live(window);
  if (w == nullptr) return;
  trace_.add("set-cursor " + traceName(window) + " " + cursorName(cursor));
  w->cursor = cursor;
}

void HeadlessWindowSystem::setIcons(WindowHandle window, const Icon& large, const Icon& small) {
  if (live(window) == nullptr) return;
  trace_.add("set-icons " + traceName(window) + " " + std::to_string(large.size) + " " +
             std::to_string(small.size));
}

void HeadlessWindowSystem::setIconPicture(WindowHandle window, const Picture& picture) {
  if (live(window) == nullptr || parentOf(window)) return;
  // The cast is unchecked, so the picture must be a HeadlessPicture.
  trace_.add("set-icon-picture " + traceName(window) + " " +
             static_cast<const HeadlessPicture&>(picture).name());
}

void HeadlessWindowSystem::setFont(WindowHandle window, const LogFont& font) {
  if (live(window) == nullptr) return;
  trace_.add("set-font " + traceName(window) + " " + font.faceName.data() + " " +
             std::to_string(font.height));
}

void HeadlessWindowSystem::setTopLevelHints(WindowHandle window, const TopLevelHints& hints) {
  if (live(window) == nullptr) return;
  trace_.add("hints " + traceName(window) + (hints.movable ? " movable" : " unmovable") +
             (hints.taskBarButton ? " task-bar" : " no-task-bar"));
}

void HeadlessWindowSystem::beginMoveByPointer(WindowHandle window) {
  if (live(window) == nullptr) return;
  trace_.add("begin-move " + traceName(window));
}

void HeadlessWindowSystem::deliverActivation(WindowHandle topLevel, bool active) {
  deliver(topLevel, (active ? "activate " : "deactivate ") + traceName(topLevel),
          [active](WindowClient& c) { c.onActivate(active); });
}

void HeadlessWindowSystem::deliverFocusReceived(WindowHandle window) {
  deliver(window, "focus " + traceName(window), [](WindowClient& c) { c.onFocusReceived(); });
}

void HeadlessWindowSystem::deliverFocusLost(WindowHandle window) {
  deliver(window, "focus-lost " + traceName(window), [](WindowClient& c) { c.onFocusLost(); });
}

void HeadlessWindowSystem::captureDropped(WindowHandle holder) {
  trace_.add("capture-dropped " + traceName(holder));
}

// The in-memory display has no keyboard focus of its own to move.
void HeadlessWindowSystem::giveDisplayFocus(WindowHandle) {}

void HeadlessWindowSystem::setFocus(WindowHandle window) {
  state_.setFocus(window);
}

WindowHandle HeadlessWindowSystem::focus() const {
  return state_.focus();
}

WindowHandle HeadlessWindowSystem::activeWindow() const {
  return state_.active();
}

void HeadlessWindowSystem::setCapture(WindowHandle window) {
  // Capturing again for the window that already holds the capture leaves no trace line.
  if (live(window) == nullptr || state_.capture() == window) return;
  trace_.add("capture " + traceName(window));
  state_.setCapture(window);
}

void HeadlessWindowSystem::releaseCapture() {
  if (const WindowHandle holder = state_.releaseCapture()) {
    trace_.add("release-capture " + traceName(holder));
  }
}

WindowHandle HeadlessWindowSystem::capture() const {
  return state_.capture();
}

// Queues this window alone and without erasing, where expose also takes in the children and asks
// for the background.
void HeadlessWindowSystem::invalidate(WindowHandle window) {
  if (live(window) == nullptr || !isVisible(window)) return;
  trace_.add("invalidate " + traceName(window));
  queuePaint(window, false);
}

void HeadlessWindowSystem::queuePaint(WindowHandle window, bool erase) {
  const auto queued = std::find_if(paints_.begin(), paints_.end(),
                                   [&](const PendingPaint& p) { return p.window == window; });
  if (queued != paints_.end()) {
    // A window has one entry, which keeps its place in the queue. Once an erase is asked for, a
    // later plain invalidate does not take it away.
    queued->erase = queued->erase || erase;
  } else {
    paints_.push_back(PendingPaint{window, erase});
  }
}

void HeadlessWindowSystem::expose(WindowHandle window) {
  if (!isVisible(window)) return;
  queuePaint(window, true);
  const std::vector<WindowHandle> children = childrenOf(window);
  // Children are listed topmost first, as hitTest relies on, so walking backwards queues the
  // lowest first and the topmost paints last.
  std::for_each(children.rbegin(), children.rend(), [&](WindowHandle child) { expose(child); });
}

bool HeadlessWindowSystem::deliverOnePaint() {
  while (!paints_.empty()) {
    const PendingPaint paint = paints_.front();
    // Removed before painting, so an invalidate made inside onPaint queues a new entry instead of
    // joining this one.
    paints_.erase(paints_.begin());
    const Window* w = live(paint.window);
    // A window destroyed or hidden since it was queued is passed over without counting as a
    // delivery.
    if (w == nullptr || !isVisible(paint.window)) continue;
    const Size clientSize = clientSizeOf(paint.window);
    const Rect client{0, 0, clientSize.width, clientSize.height};
    RecordingPainter painter(paint.window, defaultGuiFont(), paintOps_);
    if (paint.erase && w->paintsWhite) painter.fill(client, kWhite);
    deliver(paint.window, "paint " + traceName(paint.window),
            [&](WindowClient& c) { c.onPaint(painter, client); });
    return true;
  }
  return false;
}

bool HeadlessWindowSystem::deliverOneQueued() {
  if (queue_.empty()) return false;
  // Taken off the queue before it runs, so the task may post others or pump messages itself
  // without running twice.
  const std::function<void()> task = std::move(queue_.front());
  queue_.pop_front();
  task();
  return true;
}

void HeadlessWindowSystem::setInputFilter(InputFilter filter) {
  filter_ = std::move(filter);
}

// Each round takes the first thing available: a queued task, the quit code, a paint, idle work,
// then a whenBlocked action. Going back to the top after each one keeps that priority, and a task,
// a paint or an action makes idle work start afresh from 0.
int HeadlessWindowSystem::runMessageLoop(const IdleHandler& idle) {
  bool idleStarted = false;
  bool idleDone = false;
  std::uint32_t idleStart = 0;
  for (;;) {
    if (deliverOneQueued()) {
      idleStarted = idleDone = false;
      continue;
    }
    // Checked after the queue but before the paints: tasks already posted still run, while pending
    // paints stay undelivered. Clearing the code means one postQuit ends one loop, which matters
    // when loops are nested.
    if (quitCode_) {
      const int code = *quitCode_;
      quitCode_.reset();
      return code;
    }
    if (deliverOnePaint()) {
      idleStarted = idleDone = false;
      continue;
    }
    if (!idleDone) {
      if (!idleStarted) {
        idleStarted = true;
        idleStart = clockMs_;
      }
      if (!idle) {
        idleDone = true;
        continue;
      }
      // Time passes here only while idle asks for more. With a tick of 10 the handler sees 0, 10,
      // 20 until it answers Done.
      const std::uint32_t elapsed = clockMs_ - idleStart;
      trace_.add("idle " + std::to_string(elapsed));
      if (idle(elapsed) == IdleAnswer::Done) {
        idleDone = true;
      } else {
        clockMs_ += idleTickMs_;
      }
      continue;
    }
    if (!whenBlocked_.empty()) {
      // One action per round, so whatever it causes is handled completely before the next one
      // runs.
      const std::function<void()> action = std::move(whenBlocked_.front());
      whenBlocked_.pop_front();
      action();
      idleStarted = idleDone = false;
      continue;
    }
    // Nothing is left that could wake the loop, so it returns kLoopStalled where waiting would
    // hang the test.
    trace_.add("loop stalled");
    return kLoopStalled;
  }
}

void HeadlessWindowSystem::deliverPendingMessages() {
  // Tries the queue before each paint and ends when both are empty. It ignores the quit code, idle
  // work and whenBlocked actions.
  while (deliverOneQueued() || deliverOnePaint()) {
  }
}

void HeadlessWindowSystem::postQuit(int code) {
  trace_.add("quit " + std::to_string(code));
  // A second call before the loop looks replaces the first code.
  quitCode_ = code;
}

Size HeadlessWindowSystem::screenSize() const {
  return screen_;
}

int HeadlessWindowSystem::dialogFrameWidth() const {
  return window_state::kDialogFrameWidth;
}

int HeadlessWindowSystem::captionHeight() const {
  return window_state::kCaptionHeight;
}

Colour HeadlessWindowSystem::systemColour(SystemColour which) const {
  return which == SystemColour::ButtonFace ? buttonFace_ : highlight_;
}

LogFont HeadlessWindowSystem::defaultGuiFont() const {
  LogFont font;
  font.height = -12;
  font.weight = 400;
  std::memcpy(font.faceName.data(), "Tahoma", 6);
  return font;
}

Icon HeadlessWindowSystem::defaultIcon(int size) const {
  return Icon{size};
}

void HeadlessWindowSystem::showErrorBox(std::string_view gbkCaption, std::string_view gbkText) {
  trace_.add("error-box " + bracketed(gbkCaption) + " " + bracketed(gbkText));
  // The texts are views that need not end in a zero byte, so their lengths are passed along.
  std::fprintf(stderr, "error box [%.*s] %.*s\n", static_cast<int>(gbkCaption.size()),
               gbkCaption.data(), static_cast<int>(gbkText.size()), gbkText.data());
  std::fflush(stderr);
}

void HeadlessWindowSystem::exitProcess(int code) {
  std::fprintf(stderr, "exit %d\n", code);
  // _Exit runs no destructors or exit handlers and may drop buffered output, so both streams are
  // flushed by hand.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}

void HeadlessWindowSystem::setScreenSize(Size size) {
  screen_ = size;
}

void HeadlessWindowSystem::setSystemColour(SystemColour which, Colour colour) {
  (which == SystemColour::ButtonFace ? buttonFace_ : highlight_) = colour;
}

void HeadlessWindowSystem::refuseCreation(std::function<bool(const WindowSpec&)> rule) {
  refusal_ = std::move(rule);
}

std::vector<WindowHandle> HeadlessWindowSystem::topLevelWindows() const {
  return state_.tree().topLevels();
}

int HeadlessWindowSystem::childIdOf(WindowHandle window) const {
  const Window* w = find(window);
  return w != nullptr ? w->childId : 0;
}

std::string HeadlessWindowSystem::classOf(WindowHandle window) const {
  const Window* w = find(window);
  return w != nullptr ? w->windowClass : std::string{};
}

Cursor HeadlessWindowSystem::cursorOf(WindowHandle window) const {
  const Window* w = find(window);
  return w != nullptr ? w->cursor : Cursor::None;
}

// Walks down from the top-level window to the deepest child under the point. A hidden or disabled
// child is passed over, so the point falls to whatever lies beneath it; a hidden or disabled
// top-level gives no target at all.
WindowHandle HeadlessWindowSystem::hitTest(WindowHandle topLevel, Point client) const {
  const Window* w = find(topLevel);
  if (w == nullptr || parentOf(topLevel) || !state_.tree().isShown(topLevel) ||
      (w->styles.style & style::kDisabled) != 0) {
    return {};
  }
  const Size clientSize = clientSizeOf(topLevel);
  if (!Rect{0, 0, clientSize.width, clientSize.height}.contains(client)) return {};
  for (bool descended = true; descended;) {
    descended = false;
    for (const WindowHandle child : childrenOf(w->handle)) {
      const Window& c = *find(child);
      if (state_.tree().isShown(child) && (c.styles.style & style::kDisabled) == 0 &&
          c.rect.contains(client)) {
        // The point now counts from the child's corner: 15,25 over a child at 10,20 becomes 5,5
        // for the next level.
        client = Point{client.x - c.rect.x, client.y - c.rect.y};
        w = &c;
        descended = true;
        break;
      }
    }
  }
  return w->handle;
}

void HeadlessWindowSystem::offerInput(const InputMessage& message) {
  const std::string line = describe(message);
  trace_.add(line);
  if (filter_) {
    // Runs a copy, because the filter may call setInputFilter and replace itself while it is
    // running.
    const InputFilter filter = filter_;
    if (filter(message)) {
      trace_.add("consumed " + line);
      return;
    }
  }
  // Looked up after the filter, which may have destroyed the target.
  if (Window* w = live(message.target); w != nullptr && w->client != nullptr) {
    w->client->onInput(message);
  }
}

void HeadlessWindowSystem::offerKey(InputMessage message) {
  // Keys go to the focused window, or to the active one when no live window has the focus. With
  // neither, the key is traced as dropped.
  message.target = live(state_.focus()) != nullptr ? state_.focus() : state_.active();
  if (live(message.target) == nullptr) {
    trace_.add(std::string("dropped ") + inputName(message.kind));
    return;
  }
  offerInput(message);
}

void HeadlessWindowSystem::offerPointer(WindowHandle topLevel, Point client, InputMessage message) {
  const Point origin = clientOriginOnScreen(topLevel);
  // Fixed before a press can activate the window, since activation handlers may move windows.
  const Point onScreen{origin.x + client.x, origin.y + client.y};
  // A live capture takes the message without a hit test, even when the pointer is outside the
  // holder.
  if (live(state_.capture()) != nullptr && live(topLevel) != nullptr) {
    message.target = state_.capture();
  } else {
    message.target = hitTest(topLevel, client);
    if (!message.target) {
      trace_.add(std::string("dropped ") + inputName(message.kind) + " " + traceName(topLevel) +
                 " " + point(client));
      return;
    }
    // A press activates an inactive top-level before it is delivered, and the handlers called for
    // that may destroy the target.
    if (isPointerPress(message.kind) && state_.active() != topLevel) {
      state_.pressIn(topLevel);
      if (live(message.target) == nullptr) return;
    }
  }
  const Point targetOrigin = clientOriginOnScreen(message.target);
  // Positions are relative to the target and may be negative under capture: screen point 105,105
  // with the holder's origin at 200,50 gives -95,55.
  message.position = Point{onScreen.x - targetOrigin.x, onScreen.y - targetOrigin.y};
  offerInput(message);
}

void HeadlessWindowSystem::requestClose(WindowHandle window) {
  if (live(window) == nullptr) return;
  deliver(window, "close-request " + traceName(window),
          [](WindowClient& c) { c.onCloseRequest(); });
}

bool HeadlessWindowSystem::queryEndSession() {
  const std::vector<WindowHandle> topLevels = state_.tree().topLevels();
  for (const WindowHandle window : topLevels) {
    if (live(window) == nullptr) continue;
    // A window without a client is never asked and so counts as agreeing. The first refusal ends
    // the round, and later windows are not asked.
    bool agrees = true;
    deliver(window, "query-end-session " + traceName(window),
            [&](WindowClient& c) { agrees = c.onQueryEndSession(); });
    if (!agrees) {
      trace_.add("end-session refused " + traceName(window));
      return false;
    }
  }
  return true;
}

void HeadlessWindowSystem::postTask(std::function<void()> task) {
  // Tasks run in the order posted, from the message loop or deliverPendingMessages and not from
  // here.
  queue_.push_back(std::move(task));
}

void HeadlessWindowSystem::whenBlocked(std::function<void()> action) {
  // Only runMessageLoop takes these, once tasks, paints and idle work have run out.
  whenBlocked_.push_back(std::move(action));
}

}  // namespace platform::headless
