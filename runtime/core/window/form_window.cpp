/*
 * Runs one of the program's windows: it creates the window from its settings, turns the platform's
 * callbacks and input into runtime events, moves the focus among the units and paints the
 * background. Input comes through preTranslate, which consumes it as a shortcut or a window drag
 * or raises it as an event of the unit it was meant for. Units and their stored records are looked
 * up in the runtime by a shared record index, in which 0 is the window itself. A handler may
 * destroy the window, so code that goes on after an event must not assume it still exists.
 */
#include "runtime/core/window/form_window.h"

#include <algorithm>

#include "runtime/core/description/unit_record.h"
#include "runtime/core/runtime.h"
#include "runtime/core/window/help_address.h"
#include "runtime/core/window/key_code.h"
#include "runtime/core/window/picture_layout.h"
#include "runtime/core/window/window_placement.h"

namespace runtime {

namespace {

constexpr char kFormWindowClass[] = "FormWindow";

// The common events have no middle button; a double click of the right button is its second
// press.
std::optional<std::int32_t> commonEventOf(const platform::InputMessage& input) {
  using platform::InputKind;
  using platform::MouseButton;
  // Keys, characters, moves and the wheel are settled by their kind alone; the three button kinds
  // leave for the second switch, which also needs the button.
  switch (input.kind) {
    case InputKind::KeyDown:
      return common_event::kKeyDown;
    case InputKind::KeyUp:
      return common_event::kKeyUp;
    case InputKind::Character:
      return common_event::kCharacter;
    case InputKind::MouseMove:
      return common_event::kMouseMove;
    case InputKind::MouseWheel:
      return common_event::kWheel;
    case InputKind::ButtonDown:
    case InputKind::ButtonUp:
    case InputKind::ButtonDoubleClick:
      break;
  }
  const bool up = input.kind == InputKind::ButtonUp;
  switch (input.button) {
    case MouseButton::Left:
      if (input.kind == InputKind::ButtonDoubleClick) return common_event::kLeftDoubleClick;
      return up ? common_event::kLeftUp : common_event::kLeftDown;
    case MouseButton::Right:
      return up ? common_event::kRightUp : common_event::kRightDown;
    case MouseButton::Middle:
      break;
  }
  return std::nullopt;
}

bool isKeyInput(const platform::InputMessage& input) {
  return input.kind == platform::InputKind::KeyDown || input.kind == platform::InputKind::KeyUp ||
         input.kind == platform::InputKind::Character;
}

}  // namespace

std::unique_ptr<FormWindow> FormWindow::create(Runtime& runtime, std::uint32_t windowId,
                                               std::uint32_t ownUnitId, std::uint32_t recordFlags,
                                               const platform::Rect& storedRect,
                                               const WindowSettings& settings) {
  std::unique_ptr<FormWindow> form(new FormWindow(runtime, windowId, ownUnitId, settings));
  auto& windows = form->windows_;
  const auto placement = placeWindow(settings, recordFlags, storedRect, windows.screenSize());
  platform::WindowSpec spec;
  spec.title = settings.title;
  spec.windowClass = settings.windowClassName.empty() ? kFormWindowClass : settings.windowClassName;
  spec.rect = placement.rect;
  spec.styles = placement.styles;
  spec.cursor = platform::Cursor::Arrow;
  // The client is set before the window is made, so that callbacks can reach this object from the
  // start. One that arrives during creation finds handle_ still empty and alive_ false.
  spec.client = form.get();
  form->handle_ = windows.createWindow(spec);
  if (!form->handle_) return nullptr;
  form->alive_ = true;
  // The system may give the window another rectangle than the one asked for; the placement is then
  // applied again.
  if (windows.rectOf(form->handle_) != placement.rect)
    windows.setRect(form->handle_, placement.rect);
  form->applyIcon();
  // A picture that cannot be decoded leaves this empty, and onPaint then fills with the background
  // colour alone.
  form->backgroundPicture_ = runtime.platform().pictures.decode(settings.backgroundPicture);
  windows.setFont(form->handle_, windows.defaultGuiFont());
  form->applyTopLevelHints();
  form->startMusic();
  return form;
}

// Makes no window and leaves the handle empty; create does the part that can fail and hands out
// the object after it has succeeded.
FormWindow::FormWindow(Runtime& runtime, std::uint32_t windowId, std::uint32_t ownUnitId,
                       const WindowSettings& settings)
    : runtime_(runtime),
      windows_(runtime.platform().windows),
      windowId_(windowId),
      ownUnitId_(ownUnitId),
      settings_(settings) {}

FormWindow::~FormWindow() = default;

// Raises an event under the window's own unit identifier; input meant for a unit goes through
// raiseInputEvent instead.
EventResult FormWindow::raise(std::int32_t eventIndex, std::span<const std::int32_t> args) {
  return runtime_.raiseEvent(windowId_, ownUnitId_, eventIndex, args);
}

void FormWindow::showFirstTime() {
  using platform::ShowCommand;
  auto command = ShowCommand::Show;
  // With build kind 0 the stored minimised or maximised state is passed over and the window is
  // shown normally.
  if (runtime_.buildKind() != 0) {
    if (settings_.position == kMinimised) {
      command = ShowCommand::ShowMinimized;
    } else if (settings_.position == kMaximised) {
      if (windows_.stylesOf(handle_).style & platform::style::kThickFrame) {
        command = ShowCommand::ShowMaximized;
      } else {
        const auto screen = windows_.screenSize();
        // A window without a sizing frame is not maximised by the system but stretched over the
        // screen and shown normally: on a screen of 1920 by 1080 it gets {0, 0, 1920, 1080}.
        windows_.setRect(handle_, {0, 0, screen.width, screen.height});
      }
    }
  }
  windows_.show(handle_, command);
}

// Climbs from the given window through its parents. The form counts as inside itself, and an empty
// handle is not inside.
bool FormWindow::holdsInside(platform::WindowHandle window) const {
  for (auto w = window; w; w = windows_.parentOf(w)) {
    if (w == handle_) return true;
  }
  return false;
}

// Finds the unit a window belongs to, even when it is a child window within that unit. The climb
// starts at the window itself, so with nested units the innermost one wins. The form's own window,
// and one outside the form, answer none.
std::optional<std::size_t> FormWindow::unitRecordContaining(platform::WindowHandle window) const {
  auto* live = runtime_.liveWindow(windowId_);
  if (!live) return std::nullopt;
  for (auto w = window; w && w != handle_; w = windows_.parentOf(w)) {
    for (std::size_t r = 1; r < live->units.size(); ++r) {
      if (live->units[r] && live->units[r]->window() == w) return r;
    }
  }
  return std::nullopt;
}

std::vector<std::size_t> FormWindow::focusCandidates() const {
  struct Candidate {
    std::size_t record;
    std::int32_t key;
  };
  std::vector<Candidate> found;
  auto* live = runtime_.liveWindow(windowId_);
  auto* loaded = runtime_.findLoadedWindow(windowId_);
  // Both views of the window are needed: the live one for the units' windows, the loaded one for
  // the tab stop flag and the order key.
  if (!live || !loaded) return {};
  for (std::size_t r = 1; r < live->units.size(); ++r) {
    const auto& unit = live->units[r];
    if (!unit) continue;
    const auto bytes = loaded->recordAt(r);
    const auto view = bytes ? parseUnitRecord(*bytes) : std::nullopt;
    if (!view) continue;
    const auto* kind = runtime_.kindOf(view->kind);
    if (!kind || !kind->takesFocus() || !(view->flags & kUnitTabStop)) continue;
    // Visibility and enabling are asked of the window and not of the record, since the focus has
    // to go to a window that can take it now.
    if (!windows_.isVisible(unit->window()) || !windows_.isEnabled(unit->window())) continue;
    found.push_back({r, view->focusOrderKey});
  }
  // Lower keys come first, and among equal keys the later record does. With keys 0, 0 and -1 for
  // records 1, 2 and 3 the order is 3, 2, 1.
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return a.key != b.key ? a.key < b.key : a.record > b.record;
  });
  std::vector<std::size_t> order;
  order.reserve(found.size());
  for (const auto& c : found) order.push_back(c.record);
  return order;
}

void FormWindow::passFocus() {
  // The remembered window may have been destroyed or moved elsewhere while the form was inactive,
  // so it is tested again. The form itself is ruled out, as the focus would then stay on it
  // instead of reaching a unit.
  if (rememberedFocus_ && windows_.isWindow(rememberedFocus_) && holdsInside(rememberedFocus_) &&
      rememberedFocus_ != handle_) {
    windows_.setFocus(rememberedFocus_);
    return;
  }
  const auto candidates = focusCandidates();
  if (candidates.empty()) return;
  windows_.setFocus(runtime_.liveWindow(windowId_)->units[candidates.front()]->window());
}

void FormWindow::moveFocus(bool forward) {
  const auto order = focusCandidates();
  if (order.empty()) return;
  auto* live = runtime_.liveWindow(windowId_);
  const auto current = unitRecordContaining(windows_.focus());
  auto at = current ? std::find(order.begin(), order.end(), *current) : order.end();
  std::size_t next;
  // The focus may be on no unit, or on one that is not a candidate; the move then starts at the
  // first or the last.
  if (at == order.end()) {
    next = forward ? 0 : order.size() - 1;
  } else {
    const auto i = static_cast<std::size_t>(at - order.begin());
    // The order wraps at both ends. With three candidates, forward from 2 gives 3 % 3 = 0 and
    // backward from 0 gives (0 + 3 - 1) % 3 = 2; adding the size before subtracting keeps the
    // unsigned value from going below zero.
    next = forward ? (i + 1) % order.size() : (i + order.size() - 1) % order.size();
  }
  windows_.setFocus(live->units[order[next]]->window());
}

// True means the input has been used up, and in those cases no input event is raised for it; false
// lets it go on to its target.
bool FormWindow::preTranslate(const platform::InputMessage& input) {
  using platform::InputKind;
  // Keys for a disabled window raise no event and trigger no shortcut. Mouse input is not held
  // back here.
  if (isKeyInput(input) && !windows_.isEnabled(input.target)) return false;
  // Just presses on the form's own surface drag it; a press on a unit has another target and goes
  // on as usual.
  if (settings_.dragByClientArea && input.kind == InputKind::ButtonDown &&
      input.button == platform::MouseButton::Left && input.target == handle_) {
    // The press counts as one on the title bar: it moves the window and is no client press.
    windows_.beginMoveByPointer(handle_);
    return true;
  }
  if (input.kind == InputKind::KeyDown) {
    // Shift is carried in the code as a flag, so Shift+Tab differs from Tab, and Escape, Return
    // and F1 below do not match while Shift is held.
    const int code = keyCodeOf(input.virtualKey, input.modifiers);
    const auto focusedRecord = unitRecordContaining(windows_.focus());
    bool claimed = false;
    if (focusedRecord) {
      auto* live = runtime_.liveWindow(windowId_);
      auto* loaded = runtime_.findLoadedWindow(windowId_);
      const auto bytes = loaded ? loaded->recordAt(*focusedRecord) : std::nullopt;
      const auto view = bytes ? parseUnitRecord(*bytes) : std::nullopt;
      const auto* kind = view ? runtime_.kindOf(view->kind) : nullptr;
      claimed = kind && kind->claimsKey(*live->units[*focusedRecord], code);
    }
    // An Escape that the focused unit claims does not close the window but goes on as an ordinary
    // key.
    if (code == platform::vk::kEscape && !claimed && settings_.escCloses) {
      // Closing may run handlers and destroy the window, so no member is used between this call
      // and the return.
      onCloseRequest();
      return true;
    }
    if (code == platform::vk::kTab || code == (platform::vk::kTab | kShiftFlag)) {
      moveFocus(code == platform::vk::kTab);
      return true;
    }
    if (code == platform::vk::kReturn && settings_.enterMovesFocus) {
      moveFocus(true);
      return true;
    }
    if (code == platform::vk::kF1 && settings_.f1OpensHelp) {
      openHelp();
      return true;
    }
  }
  raiseInputEvent(input);
  return false;
}

void FormWindow::openHelp() {
  // Without a help file nothing opens, yet preTranslate still uses up the F1.
  if (settings_.helpFile.empty()) return;
  runtime_.platform().shell.open(handle_, "open",
                                 helpAddress(settings_.helpFile, settings_.helpTopic),
                                 platform::ShowState::Show);
}

void FormWindow::raiseInputEvent(const platform::InputMessage& input) {
  const auto record = unitRecordContaining(input.target);
  std::uint32_t unitId = ownUnitId_;
  if (record) {
    // If the loaded window or the identifier cannot be found, the event is raised as the window's
    // own.
    if (auto* loaded = runtime_.findLoadedWindow(windowId_))
      unitId = loaded->unitIdAt(*record).value_or(ownUnitId_);
  }
  const auto eventIndex = commonEventOf(input);
  if (!eventIndex) return;
  std::vector<std::int32_t> args;
  if (isKeyInput(input)) {
    args.push_back(input.kind == platform::InputKind::Character
                       ? static_cast<std::int32_t>(input.character)
                       : keyCodeOf(input.virtualKey, input.modifiers));
  } else {
    // A wheel turn of 120 at (40, 25) gives {40, 25, 120}; other mouse events carry just the two
    // coordinates.
    args = {input.position.x, input.position.y};
    if (input.kind == platform::InputKind::MouseWheel) args.push_back(input.wheelDelta);
  }
  runtime_.raiseEvent(windowId_, unitId, *eventIndex, args);
}

void FormWindow::startMusic() {
  // The old sound is dropped first, so a mode that plays nothing also silences music already
  // running.
  music_.reset();
  const std::int32_t mode = settings_.musicPlayMode;
  if (mode != kMusicRepeated && mode != kMusicPlayedOnce) return;
  music_ = runtime_.platform().sounds.play(settings_.backgroundMusic, mode == kMusicRepeated);
}

void FormWindow::applyIcon() {
  // An icon the system cannot read leaves the window the program's, as a window without one.
  if (const auto own = runtime_.platform().pictures.decode(settings_.icon)) {
    windows_.setIconPicture(handle_, *own);
    return;
  }
  windows_.setIcons(handle_, windows_.defaultIcon(32), windows_.defaultIcon(16));
}

void FormWindow::applyTopLevelHints() {
  // Only a program built to run on its own hands its window to the hidden owner.
  const platform::TopLevelHints hints{settings_.movable,
                                      settings_.taskBarButton || runtime_.buildKind() == 0};
  // Default hints need no call at first. Once others have been applied, the defaults must be sent
  // too, or the earlier ones would stay in force.
  if (hints == platform::TopLevelHints{} && !hintsApplied_) return;
  windows_.setTopLevelHints(handle_, hints);
  hintsApplied_ = true;
}

// Carries a changed setting over to the live window; settings_ must already hold the new value.
// Properties not listed here cause no change to the window.
void FormWindow::applySetting(WindowProperty property) {
  using P = WindowProperty;
  switch (property) {
    case P::Title:
      windows_.setText(handle_, settings_.title);
      break;
    case P::BackgroundMusic:
    case P::MusicPlayMode:
      startMusic();
      break;
    case P::Icon:
      applyIcon();
      break;
    case P::Movable:
    case P::TaskBarButton:
      applyTopLevelHints();
      break;
    case P::AlwaysOnTop: {
      auto styles = windows_.stylesOf(handle_);
      styles.exStyle = settings_.alwaysOnTop ? styles.exStyle | platform::exstyle::kTopmost
                                             : styles.exStyle & ~platform::exstyle::kTopmost;
      windows_.setStyles(handle_, styles);
      break;
    }
    case P::BackgroundPicture:
      backgroundPicture_ = runtime_.platform().pictures.decode(settings_.backgroundPicture);
      windows_.invalidate(handle_);
      break;
    case P::BackgroundColour:
    case P::PictureLayout:
      // Colour and layout are read afresh at each paint, so a repaint is enough; the picture above
      // is kept decoded and has to be decoded again.
      windows_.invalidate(handle_);
      break;
    default:
      break;
  }
}

bool FormWindow::closeQueryAllows() {
  const auto result = raise(window_event::kCloseQuery);
  const bool topLevel = !windows_.parentOf(handle_);
  // Closing is refused just when a handler ran, answered exactly 0 and the window has no parent. A
  // handler that gives no answer allows it, since an empty optional does not equal 0.
  return !(result.handlerRan && result.answer == 0 && topLevel);
}

void FormWindow::onCloseRequest() {
  // Copied before the event, because this object may no longer be usable afterwards.
  const auto id = windowId_;
  const bool allows = closeQueryAllows();
  // A handler may have destroyed the window meanwhile; then nothing is left to do.
  auto* live = runtime_.liveWindow(id);
  // alive_ is read last: the runtime must first confirm that this same object is still the window
  // under the identifier, which may by then belong to a new one.
  if (!live || live->window.get() != this || !alive_) return;
  if (allows) windows_.destroyWindow(handle_);
}

// Asks the same question as a close request but destroys nothing itself.
bool FormWindow::onQueryEndSession() {
  return closeQueryAllows();
}

void FormWindow::onDestroy() {
  raise(window_event::kDestroyed);
  // The music belongs to the window while it exists.
  music_.reset();
}

void FormWindow::onFinalDestroy() {
  // Set before the runtime is told, so that no member is touched after that call.
  alive_ = false;
  runtime_.windowFinallyDestroyed(windowId_);
}

void FormWindow::onPaint(platform::Painter& painter, const platform::Rect& dirty) {
  const auto colour = drawnColour(settings_.backgroundColour, windows_);
  const auto client = windows_.clientSizeOf(handle_);
  const auto placement =
      backgroundPicture_ ? placePicture(settings_.pictureLayout, backgroundPicture_->size(), client)
                         : std::nullopt;
  // Without a picture, or with no placement for it, the colour alone covers the area.
  if (!placement) {
    painter.fill(dirty, colour);
    return;
  }
  if (placement->tiled) {
    painter.tilePicture(*backgroundPicture_, dirty);
  } else {
    painter.drawPicture(*backgroundPicture_, placement->placed);
  }
  // The colour goes only where the picture leaves a gap, so the picture's area is not first
  // painted in the colour and then painted over.
  for (const auto& band : areaLeftUncovered(dirty, *placement, client)) painter.fill(band, colour);
}

void FormWindow::onFocusReceived() {
  raise(common_event::kFocusReceived);
  // The form does not keep the focus: after its own event it hands it to the remembered unit or to
  // the first candidate.
  passFocus();
}

void FormWindow::onFocusLost() {
  raise(common_event::kFocusLost);
}

void FormWindow::onActivate(bool active) {
  if (!active) {
    const auto focus = windows_.focus();
    // Taken before the event, whose handler could move the focus. A focus outside the form clears
    // the memory, so an old unit is not brought back.
    rememberedFocus_ = holdsInside(focus) ? focus : platform::WindowHandle{};
    raise(window_event::kDeactivated);
    return;
  }
  // Giving the form the focus leads through onFocusReceived to passFocus, which brings back the
  // unit that was remembered.
  windows_.setFocus(handle_);
  if (!firstActivationSeen_) {
    // Set before the event, so that an activation caused by its handler does not raise it a second
    // time.
    firstActivationSeen_ = true;
    raise(window_event::kFirstActivation);
  }
  raise(window_event::kActivated);
}

void FormWindow::onShowChanging(bool shown) {
  raise(shown ? window_event::kShown : window_event::kHidden);
}

void FormWindow::onMoved(platform::Point) {
  raise(window_event::kMoved);
}

// The new size is not passed on: the event goes out without arguments, as the one for a move does.
void FormWindow::onResized(platform::Size) {
  raise(window_event::kResized);
}

}  // namespace runtime
