/*
 * Lets a test act out a browser: the factory makes controls over headless child windows, and each
 * fired notification is traced before it goes further. The controls share the factory's recovery,
 * which hears of their creation, navigations, loads, process end and destruction, and reaches them
 * through the RecoverableView overrides. Its clock is the scripted timer, moved by passTime.
 * Callers own the controls; the factory keeps bare pointers in creation order, which each control
 * clears as it is destroyed.
 */
#include "platform/headless/headless_web_control.h"

#include <algorithm>

namespace platform::headless {

namespace {

std::string bracketed(std::string_view text) {
  return "[" + std::string(text) + "]";
}

}  // namespace

HeadlessWebControl::HeadlessWebControl(HeadlessWebControlFactory& factory,
                                       HeadlessWindowSystem& windows, Trace& trace,
                                       WebControlEvents& events)
    : factory_(factory), windows_(windows), trace_(trace), events_(events) {}

// Leaves the recovery and the factory first, so neither keeps a pointer to a destroyed control.
// The window may already be gone with its parent, hence the check. procedure_ is still alive here,
// so the window system can call it while destroying the window.
HeadlessWebControl::~HeadlessWebControl() {
  factory_.recovery_.remove(*this);
  factory_.forget(*this);
  if (windows_.isWindow(window_)) windows_.destroyWindow(window_);
}

bool HeadlessWebControl::createWindow(WindowHandle parent, const Rect& rect, int childId) {
  WindowSpec spec;
  spec.parent = parent;
  spec.windowClass = "WebControl";
  spec.rect = rect;
  spec.styles = {style::kChild | style::kVisible, 0};
  spec.childId = childId;
  spec.paintsWhite = true;
  spec.client = &procedure_;
  window_ = windows_.createWindow(spec);
  if (!window_) return false;
  // The window system drops kVisible from the styles on creation, so the window appears only
  // through this call.
  windows_.show(window_, ShowCommand::ShowNoActivate);
  factory_.recovery_.add(*this);
  return true;
}

void HeadlessWebControl::Procedure::onInput(const InputMessage& message) {
  if (message.kind == InputKind::ButtonDown) control_.windows_.setFocus(control_.window_);
}

void HeadlessWebControl::note(const std::string& what) {
  trace_.add("web #" + std::to_string(window_.value) + " " + what);
}

void HeadlessWebControl::setOffline(bool offline) {
  note(std::string("offline ") + (offline ? "1" : "0"));
  offline_ = offline;
}

void HeadlessWebControl::setSilent(bool silent) {
  note(std::string("silent ") + (silent ? "1" : "0"));
  silent_ = silent;
}

void HeadlessWebControl::setZoom(int level) {
  note("zoom " + std::to_string(level));
  zoom_ = level;
}

// Records the request without changing the location: locationUrl() keeps its old value until the
// test calls setLocation.
void HeadlessWebControl::navigate(std::string_view gbkAddress) {
  note("navigate " + bracketed(gbkAddress));
  navigations_.emplace_back(gbkAddress);
  factory_.recovery_.navigationAsked(*this);
}

void HeadlessWebControl::setLocation(std::string url, std::string name) {
  locationUrl_ = std::move(url);
  locationName_ = std::move(name);
}

bool HeadlessWebControl::fireBeforeNavigate(const std::string& address) {
  note("before-navigate " + bracketed(address));
  // Keep the events call last: the handler may destroy this control, so nothing after it may touch
  // a member.
  return events_.onBeforeNavigate(address);
}

void HeadlessWebControl::fireNavigateComplete(const std::string& address) {
  note("navigate-complete " + bracketed(address));
  events_.onNavigateComplete(address);
}

void HeadlessWebControl::fireDownloadBegin() {
  note("download-begin");
  // The recovery hears of the load before the events object does, because this control may be gone
  // once the handler returns.
  factory_.recovery_.loadStarted(*this);
  events_.onDownloadBegin();
}

void HeadlessWebControl::fireProgressChange(std::int32_t progress, std::int32_t maximum) {
  note("progress " + std::to_string(progress) + " " + std::to_string(maximum));
  events_.onProgressChange(progress, maximum);
}

void HeadlessWebControl::fireDownloadComplete() {
  note("download-complete");
  factory_.recovery_.loadEnded(*this);
  events_.onDownloadComplete();
}

void HeadlessWebControl::fireDocumentComplete(const std::string& address) {
  note("document-complete " + bracketed(address));
  events_.onDocumentComplete(address);
}

void HeadlessWebControl::fireStatusTextChange(const std::string& text) {
  note("status-text " + bracketed(text));
  events_.onStatusTextChange(text);
}

void HeadlessWebControl::fireTitleChange(const std::string& title) {
  note("title " + bracketed(title));
  events_.onTitleChange(title);
}

void HeadlessWebControl::fireCommandStateChange(std::int32_t command, bool enabled) {
  note("command-state " + std::to_string(command) + (enabled ? " 1" : " 0"));
  events_.onCommandStateChange(command, enabled);
}

bool HeadlessWebControl::fireNewWindow() {
  note("new-window");
  return events_.onNewWindow();
}

void HeadlessWebControl::firePropertyChange() {
  note("property-change");
  events_.onPropertyChange();
}

void HeadlessWebControl::fireQuit() {
  note("quit");
  events_.onQuit();
}

void HeadlessWebControl::fireVisible() {
  note("visible");
  events_.onVisible();
}

void HeadlessWebControl::fireCameOnScreen() {
  note("on-screen");
  factory_.recovery_.cameOnScreen(*this);
}

bool HeadlessWebControl::stopped() const {
  return factory_.recovery_.stopped(*this);
}

bool HeadlessWebControl::onScreen() const {
  return windows_.isVisible(window_);
}

// With no location there is nothing to load again, so the answer is false. Otherwise the request
// is only traced; the load itself begins when the test fires download-begin.
bool HeadlessWebControl::reload() {
  if (locationUrl_.empty()) return false;
  note("reload " + bracketed(locationUrl_));
  return true;
}

void HeadlessWebControl::showStopped() {
  note("stopped-page " + bracketed(locationUrl_));
}

void HeadlessWebControl::processEnded() {
  note("process-ended");
  factory_.recovery_.processEnded(*this);
}

// Holds one callback at a time: starting again replaces the pending one and counts the delay from
// the current time.
void ScriptedRecoveryTimer::start(std::int64_t delayMs, std::function<void()> due) {
  dueAt_ = now_ + delayMs;
  due_ = std::move(due);
}

// Runs callbacks at their own times, not all at the end. From 0, with a callback due at 100 that
// restarts itself for 200 more, passTime(350) runs it at 100 and at 300 and leaves the clock at
// 350. passTime(0) still runs one that is due now.
void ScriptedRecoveryTimer::passTime(std::int64_t ms) {
  const std::int64_t end = now_ + ms;
  while (due_ && dueAt_ <= end) {
    // A due time already past must not turn the clock back.
    now_ = std::max(now_, dueAt_);
    // The callback may start the timer again.
    std::function<void()> running = std::move(due_);
    // Cleared by hand because a moved-from function has no specified state, and before the call so
    // that a timer started inside the callback is kept.
    due_ = nullptr;
    running();
  }
  now_ = end;
}

HeadlessWebControlFactory::HeadlessWebControlFactory(HeadlessWindowSystem& windows, Trace& trace)
    : windows_(windows), trace_(trace) {}

std::unique_ptr<WebControl> HeadlessWebControlFactory::create(WindowHandle parent, const Rect& rect,
                                                              int childId,
                                                              WebControlEvents& events) {
  if (failNext_) {
    failNext_ = false;
    trace_.add("web refused parent #" + std::to_string(parent.value) + " id " +
               std::to_string(childId));
    return nullptr;
  }
  auto control = std::make_unique<HeadlessWebControl>(*this, windows_, trace_, events);
  if (!control->createWindow(parent, rect, childId)) return nullptr;
  // Listed only once its window exists, so a refused creation takes up no index.
  controls_.push_back(control.get());
  return control;
}

void HeadlessWebControlFactory::endWebProcess() {
  for (HeadlessWebControl* control : controls_) {
    if (control) control->processEnded();
  }
}

void HeadlessWebControlFactory::forget(HeadlessWebControl& control) {
  // Empties the slot instead of erasing it, so later controls keep their index. After the first of
  // three is destroyed, control(2) still finds the third and createdCount() is still 3.
  std::replace(controls_.begin(), controls_.end(), &control,
               static_cast<HeadlessWebControl*>(nullptr));
}

HeadlessWebControl* HeadlessWebControlFactory::control(std::size_t creationIndex) const {
  return creationIndex < controls_.size() ? controls_[creationIndex] : nullptr;
}

HeadlessWebControl* HeadlessWebControlFactory::controlFor(WindowHandle window) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(), [&](HeadlessWebControl* c) {
    return c != nullptr && c->window() == window;
  });
  return found != controls_.end() ? *found : nullptr;
}

}  // namespace platform::headless
