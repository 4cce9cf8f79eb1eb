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

std::string name(WindowHandle window) {
  return "#" + std::to_string(window.value);
}

std::string bracketed(std::string_view text) {
  return "[" + std::string(text) + "]";
}

std::string point(Point p) {
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

std::string size(Size s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

std::string hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

const char* commandName(ShowCommand command) {
  switch (command) {
    case ShowCommand::Hide:
      return "hide";
    case ShowCommand::ShowNoActivate:
      return "noactivate";
    case ShowCommand::Show:
      return "show";
    case ShowCommand::ShowMinimized:
      return "minimized";
    case ShowCommand::ShowMaximized:
      return "maximized";
  }
  return "?";
}

const char* cursorName(Cursor cursor) {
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

std::string describe(const InputMessage& message) {
  std::string line = std::string(inputName(message.kind)) + " " + name(message.target) + " ";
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

HeadlessWindowSystem::Window* HeadlessWindowSystem::live(WindowHandle window) {
  Window* found = find(window);
  return found != nullptr && !found->dying ? found : nullptr;
}

bool HeadlessWindowSystem::isInside(WindowHandle window, WindowHandle ancestor) const {
  for (const Window* w = find(window); w != nullptr; w = find(w->parent)) {
    if (w->handle == ancestor) return true;
  }
  return false;
}

WindowHandle HeadlessWindowSystem::topLevelOf(WindowHandle window) const {
  const Window* w = find(window);
  while (w != nullptr && w->parent) w = find(w->parent);
  return w != nullptr ? w->handle : WindowHandle{};
}

bool HeadlessWindowSystem::takesFocus(WindowHandle window) const {
  const Window* w = find(window);
  if (w == nullptr || w->dying || !isVisible(window)) return false;
  for (; w != nullptr; w = find(w->parent)) {
    if ((w->styles.style & style::kDisabled) != 0) return false;
  }
  return true;
}

Rect HeadlessWindowSystem::clientRectOf(const Window& window) const {
  return window_state::clientAreaOf(window.styles, Size{window.rect.width, window.rect.height},
                                    !window.parent);
}

Point HeadlessWindowSystem::clientOriginOnScreen(WindowHandle window) const {
  const Window* w = find(window);
  if (w == nullptr) return {};
  if (!w->parent) {
    const Rect client = clientRectOf(*w);
    return Point{w->rect.x + client.x, w->rect.y + client.y};
  }
  const Point parentOrigin = clientOriginOnScreen(w->parent);
  return Point{parentOrigin.x + w->rect.x, parentOrigin.y + w->rect.y};
}

void HeadlessWindowSystem::deliver(WindowHandle window, std::string line,
                                   const std::function<void(WindowClient&)>& message) {
  trace_.add(std::move(line));
  if (Window* w = find(window); w != nullptr && w->client != nullptr) message(*w->client);
}

WindowHandle HeadlessWindowSystem::createWindow(const WindowSpec& spec) {
  const std::string where =
      spec.parent ? " parent " + name(spec.parent) + " id " + std::to_string(spec.childId) : "";
  if ((refusal_ && refusal_(spec)) || (spec.parent && live(spec.parent) == nullptr)) {
    trace_.add("create refused" + where);
    return {};
  }
  const WindowHandle handle{++lastHandle_};
  Window window;
  window.handle = handle;
  window.parent = spec.parent;
  window.title = spec.title;
  window.windowClass = spec.windowClass;
  window.rect = spec.rect;
  window.styles = spec.styles;
  window.styles.style &= ~style::kVisible;
  window.childId = spec.childId;
  window.cursor = spec.cursor;
  window.paintsWhite = spec.paintsWhite;
  window.client = spec.client;
  windows_.emplace(handle.value, std::move(window));
  if (spec.parent) {
    placeChild(*find(spec.parent), handle, 0);
  } else {
    topLevels_.push_back(handle);
  }
  trace_.add("create " + name(handle) + where);
  return handle;
}

void HeadlessWindowSystem::placeChild(Window& parent, WindowHandle child, std::size_t position) {
  parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(position), child);
}

void HeadlessWindowSystem::detachFromParent(Window& window) {
  if (Window* parent = find(window.parent); parent != nullptr) {
    std::erase(parent->children, window.handle);
  } else {
    std::erase(topLevels_, window.handle);
  }
}

void HeadlessWindowSystem::destroyWindow(WindowHandle window) {
  if (Window* w = find(window); w != nullptr && w->dying) {
    // Its owner asks for it while the destruction runs: the owner is going away, so the
    // window's client is called no more.
    w->client = nullptr;
    return;
  }
  if (live(window) == nullptr) return;
  std::vector<WindowHandle> parentsFirst;
  for (std::vector<WindowHandle> pending{window}; !pending.empty();) {
    Window& w = *find(pending.back());
    pending.pop_back();
    w.dying = true;
    parentsFirst.push_back(w.handle);
    pending.insert(pending.end(), w.children.rbegin(), w.children.rend());
  }
  const WindowHandle parent = find(window)->parent;
  const bool wasVisible = isVisible(window);

  dropFocusAndActivationInside(window);
  dropCaptureInside(window);
  if (wasVisible && parent) queuePaint(parent, true);

  for (const WindowHandle each : parentsFirst) {
    if (find(each) != nullptr) {
      deliver(each, "destroy " + name(each), [](WindowClient& c) { c.onDestroy(); });
    }
  }
  finalDestroy(window);
}

void HeadlessWindowSystem::finalDestroy(WindowHandle window) {
  Window* w = find(window);
  if (w == nullptr) return;
  const std::vector<WindowHandle> children = w->children;
  for (const WindowHandle child : children) finalDestroy(child);

  w = find(window);
  WindowClient* client = w->client;
  detachFromParent(*w);
  windows_.erase(window.value);
  trace_.add("final-destroy " + name(window));
  if (client != nullptr) client->onFinalDestroy();
}

bool HeadlessWindowSystem::isWindow(WindowHandle window) const {
  return find(window) != nullptr;
}

WindowHandle HeadlessWindowSystem::parentOf(WindowHandle window) const {
  const Window* w = find(window);
  return w != nullptr ? w->parent : WindowHandle{};
}

void HeadlessWindowSystem::setParent(WindowHandle window, WindowHandle parent) {
  Window* w = live(window);
  if (w == nullptr || live(parent) == nullptr || isInside(parent, window)) return;
  trace_.add("set-parent " + name(window) + " " + name(parent));
  const WindowHandle oldParent = w->parent;
  const bool wasVisible = isVisible(window);
  detachFromParent(*w);
  w->parent = parent;
  placeChild(*find(parent), window, 0);
  if (wasVisible && oldParent) queuePaint(oldParent, true);
  expose(window);
}

void HeadlessWindowSystem::placeOnTop(WindowHandle window) {
  Window* w = live(window);
  if (w == nullptr) return;
  trace_.add("place-top " + name(window));
  if (Window* parent = find(w->parent); parent != nullptr) {
    std::erase(parent->children, window);
    placeChild(*parent, window, 0);
  }
}

void HeadlessWindowSystem::placeBelow(WindowHandle window, WindowHandle sibling) {
  Window* w = live(window);
  const Window* s = find(sibling);
  if (w == nullptr || s == nullptr || window == sibling || s->parent != w->parent) return;
  trace_.add("place-below " + name(window) + " " + name(sibling));
  if (Window* parent = find(w->parent); parent != nullptr) {
    std::erase(parent->children, window);
    const auto at = std::find(parent->children.begin(), parent->children.end(), sibling);
    placeChild(*parent, window, static_cast<std::size_t>(at - parent->children.begin()) + 1);
  }
}

std::vector<WindowHandle> HeadlessWindowSystem::childrenOf(WindowHandle window) const {
  const Window* w = find(window);
  return w != nullptr ? w->children : std::vector<WindowHandle>{};
}

void HeadlessWindowSystem::setRect(WindowHandle window, const Rect& rect) {
  Window* w = live(window);
  if (w == nullptr) return;
  trace_.add("set-rect " + name(window) + " " + point({rect.x, rect.y}) + " " +
             size({rect.width, rect.height}));
  changeRect(*w, rect);
}

void HeadlessWindowSystem::changeRect(Window& w, const Rect& rect) {
  const WindowHandle window = w.handle;
  const Rect old = w.rect;
  w.rect = rect;
  const bool moved = old.x != rect.x || old.y != rect.y;
  const bool sized = old.width != rect.width || old.height != rect.height;
  if (moved) {
    deliver(window, "moved " + name(window) + " " + point({rect.x, rect.y}), [&](WindowClient& c) {
      c.onMoved(Point{rect.x, rect.y});
    });
  }
  if (sized && find(window) != nullptr) {
    const Size client = clientSizeOf(window);
    deliver(window, "resized " + name(window) + " " + size(client),
            [&](WindowClient& c) { c.onResized(client); });
  }
  if ((moved || sized) && isVisible(window)) {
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
  trace_.add("show " + name(window) + " " + commandName(command));

  if (command == ShowCommand::Hide) {
    if (!w->shown) return;
    const bool wasVisible = isVisible(window);
    deliver(window, "hiding " + name(window), [](WindowClient& c) { c.onShowChanging(false); });
    if ((w = live(window)) == nullptr) return;
    w->shown = false;
    dropFocusAndActivationInside(window);
    dropCaptureInside(window);
    if (wasVisible && w->parent) queuePaint(w->parent, true);
    return;
  }

  if (!w->shown) {
    deliver(window, "showing " + name(window), [](WindowClient& c) { c.onShowChanging(true); });
    if ((w = live(window)) == nullptr) return;
    w->shown = true;
    expose(window);
  }
  if (w->parent) return;
  if (command == ShowCommand::ShowMinimized) {
    w->styles.style = (w->styles.style & ~style::kMaximize) | style::kMinimize;
  } else if (command == ShowCommand::ShowMaximized) {
    w->styles.style = (w->styles.style & ~style::kMinimize) | style::kMaximize;
    changeRect(*w, Rect{0, 0, screen_.width, screen_.height});
    if (live(window) == nullptr) return;
  }
  if (command != ShowCommand::ShowNoActivate) activateAndFocus(window);
}

bool HeadlessWindowSystem::isVisible(WindowHandle window) const {
  const Window* w = find(window);
  if (w == nullptr) return false;
  for (; w != nullptr; w = find(w->parent)) {
    if (!w->shown) return false;
  }
  return true;
}

void HeadlessWindowSystem::setEnabled(WindowHandle window, bool enabled) {
  Window* w = live(window);
  if (w == nullptr || isEnabled(window) == enabled) return;
  trace_.add("enable " + name(window) + (enabled ? " 1" : " 0"));
  if (enabled) {
    w->styles.style &= ~style::kDisabled;
  } else {
    w->styles.style |= style::kDisabled;
  }
}

bool HeadlessWindowSystem::isEnabled(WindowHandle window) const {
  const Window* w = find(window);
  return w != nullptr && (w->styles.style & style::kDisabled) == 0;
}

void HeadlessWindowSystem::setText(WindowHandle window, std::string_view gbk) {
  Window* w = live(window);
  if (w == nullptr) return;
  trace_.add("set-text " + name(window) + " " + bracketed(gbk));
  w->title = std::string(gbk);
}

std::string HeadlessWindowSystem::textOf(WindowHandle window) const {
  const Window* w = find(window);
  return w != nullptr ? w->title : std::string{};
}

void HeadlessWindowSystem::setStyles(WindowHandle window, const WindowStyles& styles) {
  Window* w = live(window);
  if (w == nullptr) return;
  trace_.add("set-styles " + name(window) + " " + hex(styles.style, 8) + " " +
             hex(styles.exStyle, 8));
  const Size before = clientSizeOf(window);
  w->styles = styles;
  w->styles.style &= ~style::kVisible;
  const Size after = clientSizeOf(window);
  if (after != before) {
    deliver(window, "resized " + name(window) + " " + size(after),
            [&](WindowClient& c) { c.onResized(after); });
  }
}

WindowStyles HeadlessWindowSystem::stylesOf(WindowHandle window) const {
  const Window* w = find(window);
  if (w == nullptr) return {};
  WindowStyles styles = w->styles;
  if (w->shown) styles.style |= style::kVisible;
  return styles;
}

void HeadlessWindowSystem::setCursor(WindowHandle window, Cursor cursor) {
  Window* w = live(window);
  if (w == nullptr) return;
  trace_.add("set-cursor " + name(window) + " " + cursorName(cursor));
  w->cursor = cursor;
}

void HeadlessWindowSystem::setIcons(WindowHandle window, const Icon& large, const Icon& small) {
  if (live(window) == nullptr) return;
  trace_.add("set-icons " + name(window) + " " + std::to_string(large.size) + " " +
             std::to_string(small.size));
}

void HeadlessWindowSystem::setIconPicture(WindowHandle window, const Picture& picture) {
  if (live(window) == nullptr || parentOf(window)) return;
  trace_.add("set-icon-picture " + name(window) + " " +
             static_cast<const HeadlessPicture&>(picture).name());
}

void HeadlessWindowSystem::setFont(WindowHandle window, const LogFont& font) {
  if (live(window) == nullptr) return;
  trace_.add("set-font " + name(window) + " " + font.faceName.data() + " " +
             std::to_string(font.height));
}

void HeadlessWindowSystem::setTopLevelHints(WindowHandle window, const TopLevelHints& hints) {
  if (live(window) == nullptr) return;
  trace_.add("hints " + name(window) + (hints.movable ? " movable" : " unmovable") +
             (hints.taskBarButton ? " task-bar" : " no-task-bar"));
}

void HeadlessWindowSystem::beginMoveByPointer(WindowHandle window) {
  if (live(window) == nullptr) return;
  trace_.add("begin-move " + name(window));
}

void HeadlessWindowSystem::activate(WindowHandle topLevel) {
  if (active_ == topLevel) return;
  const WindowHandle previous = active_;
  active_ = topLevel;
  if (find(previous) != nullptr) {
    deliver(previous, "deactivate " + name(previous), [](WindowClient& c) { c.onActivate(false); });
  }
  if (active_ != topLevel || find(topLevel) == nullptr) return;
  deliver(topLevel, "activate " + name(topLevel), [](WindowClient& c) { c.onActivate(true); });
}

void HeadlessWindowSystem::activateAndFocus(WindowHandle topLevel) {
  if (active_ == topLevel) return;
  activate(topLevel);
  if (active_ == topLevel && !(focus_ && isInside(focus_, topLevel))) setFocus(topLevel);
}

void HeadlessWindowSystem::dropFocusAndActivationInside(WindowHandle window) {
  if (active_ && isInside(active_, window)) {
    const WindowHandle previous = active_;
    active_ = {};
    deliver(previous, "deactivate " + name(previous), [](WindowClient& c) { c.onActivate(false); });
  }
  if (focus_ && isInside(focus_, window)) {
    const WindowHandle previous = focus_;
    focus_ = {};
    deliver(previous, "focus-lost " + name(previous), [](WindowClient& c) { c.onFocusLost(); });
  }
}

void HeadlessWindowSystem::dropCaptureInside(WindowHandle window) {
  if (!capture_ || !isInside(capture_, window)) return;
  trace_.add("capture-dropped " + name(capture_));
  capture_ = {};
}

void HeadlessWindowSystem::setFocus(WindowHandle window) {
  if (!takesFocus(window) || focus_ == window) return;
  const WindowHandle topLevel = topLevelOf(window);
  if (active_ != topLevel) {
    activate(topLevel);
    if (!takesFocus(window) || focus_ == window) return;
  }
  const WindowHandle previous = focus_;
  focus_ = window;
  if (find(previous) != nullptr) {
    deliver(previous, "focus-lost " + name(previous), [](WindowClient& c) { c.onFocusLost(); });
  }
  if (focus_ != window) return;
  deliver(window, "focus " + name(window), [](WindowClient& c) { c.onFocusReceived(); });
}

WindowHandle HeadlessWindowSystem::focus() const {
  return focus_;
}

WindowHandle HeadlessWindowSystem::activeWindow() const {
  return active_;
}

void HeadlessWindowSystem::setCapture(WindowHandle window) {
  if (live(window) == nullptr || capture_ == window) return;
  trace_.add("capture " + name(window));
  capture_ = window;
}

void HeadlessWindowSystem::releaseCapture() {
  if (!capture_) return;
  trace_.add("release-capture " + name(capture_));
  capture_ = {};
}

WindowHandle HeadlessWindowSystem::capture() const {
  return capture_;
}

void HeadlessWindowSystem::invalidate(WindowHandle window) {
  if (live(window) == nullptr || !isVisible(window)) return;
  trace_.add("invalidate " + name(window));
  queuePaint(window, false);
}

void HeadlessWindowSystem::queuePaint(WindowHandle window, bool erase) {
  const auto queued = std::find_if(paints_.begin(), paints_.end(),
                                   [&](const PendingPaint& p) { return p.window == window; });
  if (queued != paints_.end()) {
    queued->erase = queued->erase || erase;
  } else {
    paints_.push_back(PendingPaint{window, erase});
  }
}

void HeadlessWindowSystem::expose(WindowHandle window) {
  if (!isVisible(window)) return;
  queuePaint(window, true);
  const std::vector<WindowHandle> children = childrenOf(window);
  std::for_each(children.rbegin(), children.rend(), [&](WindowHandle child) { expose(child); });
}

bool HeadlessWindowSystem::deliverOnePaint() {
  while (!paints_.empty()) {
    const PendingPaint paint = paints_.front();
    paints_.erase(paints_.begin());
    const Window* w = live(paint.window);
    if (w == nullptr || !isVisible(paint.window)) continue;
    const Size clientSize = clientSizeOf(paint.window);
    const Rect client{0, 0, clientSize.width, clientSize.height};
    RecordingPainter painter(paint.window, defaultGuiFont(), paintOps_);
    if (paint.erase && w->paintsWhite) painter.fill(client, kWhite);
    deliver(paint.window, "paint " + name(paint.window),
            [&](WindowClient& c) { c.onPaint(painter, client); });
    return true;
  }
  return false;
}

bool HeadlessWindowSystem::deliverOneQueued() {
  if (queue_.empty()) return false;
  const std::function<void()> task = std::move(queue_.front());
  queue_.pop_front();
  task();
  return true;
}

void HeadlessWindowSystem::setInputFilter(InputFilter filter) {
  filter_ = std::move(filter);
}

int HeadlessWindowSystem::runMessageLoop(const IdleHandler& idle) {
  bool idleStarted = false;
  bool idleDone = false;
  std::uint32_t idleStart = 0;
  for (;;) {
    if (deliverOneQueued()) {
      idleStarted = idleDone = false;
      continue;
    }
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
      const std::function<void()> action = std::move(whenBlocked_.front());
      whenBlocked_.pop_front();
      action();
      idleStarted = idleDone = false;
      continue;
    }
    trace_.add("loop stalled");
    return kLoopStalled;
  }
}

void HeadlessWindowSystem::deliverPendingMessages() {
  while (deliverOneQueued() || deliverOnePaint()) {
  }
}

void HeadlessWindowSystem::postQuit(int code) {
  trace_.add("quit " + std::to_string(code));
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
  std::fprintf(stderr, "error box [%.*s] %.*s\n", static_cast<int>(gbkCaption.size()),
               gbkCaption.data(), static_cast<int>(gbkText.size()), gbkText.data());
  std::fflush(stderr);
}

void HeadlessWindowSystem::exitProcess(int code) {
  std::fprintf(stderr, "exit %d\n", code);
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
  return topLevels_;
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

WindowHandle HeadlessWindowSystem::hitTest(WindowHandle topLevel, Point client) const {
  const Window* w = find(topLevel);
  if (w == nullptr || w->parent || !w->shown || (w->styles.style & style::kDisabled) != 0) {
    return {};
  }
  const Size clientSize = clientSizeOf(topLevel);
  if (!Rect{0, 0, clientSize.width, clientSize.height}.contains(client)) return {};
  for (bool descended = true; descended;) {
    descended = false;
    for (const WindowHandle child : w->children) {
      const Window& c = *find(child);
      if (c.shown && (c.styles.style & style::kDisabled) == 0 && c.rect.contains(client)) {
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
    const InputFilter filter = filter_;
    if (filter(message)) {
      trace_.add("consumed " + line);
      return;
    }
  }
  if (Window* w = live(message.target); w != nullptr && w->client != nullptr) {
    w->client->onInput(message);
  }
}

void HeadlessWindowSystem::offerKey(InputMessage message) {
  message.target = live(focus_) != nullptr ? focus_ : active_;
  if (live(message.target) == nullptr) {
    trace_.add(std::string("dropped ") + inputName(message.kind));
    return;
  }
  offerInput(message);
}

void HeadlessWindowSystem::offerPointer(WindowHandle topLevel, Point client, InputMessage message) {
  const Point origin = clientOriginOnScreen(topLevel);
  const Point onScreen{origin.x + client.x, origin.y + client.y};
  if (live(capture_) != nullptr && live(topLevel) != nullptr) {
    message.target = capture_;
  } else {
    message.target = hitTest(topLevel, client);
    if (!message.target) {
      trace_.add(std::string("dropped ") + inputName(message.kind) + " " + name(topLevel) + " " +
                 point(client));
      return;
    }
    if (isPointerPress(message.kind) && active_ != topLevel) {
      activateAndFocus(topLevel);
      if (live(message.target) == nullptr) return;
    }
  }
  const Point targetOrigin = clientOriginOnScreen(message.target);
  message.position = Point{onScreen.x - targetOrigin.x, onScreen.y - targetOrigin.y};
  offerInput(message);
}

void HeadlessWindowSystem::requestClose(WindowHandle window) {
  if (live(window) == nullptr) return;
  deliver(window, "close-request " + name(window), [](WindowClient& c) { c.onCloseRequest(); });
}

bool HeadlessWindowSystem::queryEndSession() {
  const std::vector<WindowHandle> topLevels = topLevels_;
  for (const WindowHandle window : topLevels) {
    if (live(window) == nullptr) continue;
    bool agrees = true;
    deliver(window, "query-end-session " + name(window),
            [&](WindowClient& c) { agrees = c.onQueryEndSession(); });
    if (!agrees) {
      trace_.add("end-session refused " + name(window));
      return false;
    }
  }
  return true;
}

void HeadlessWindowSystem::postTask(std::function<void()> task) {
  queue_.push_back(std::move(task));
}

void HeadlessWindowSystem::whenBlocked(std::function<void()> action) {
  whenBlocked_.push_back(std::move(action));
}

}  // namespace platform::headless
