/*
 * Puts a recorder between a program and its window system, so that calls going down and messages
 * coming up land in one shared list of lines. createWindow hands the inner system a Client of its
 * own in place of the program's, and that Client forwards what it receives. Calls on existing
 * windows are written before they are passed on, so the messages a call causes stand after it.
 * Creations are written afterwards, because the line needs the new handle. The web control factory
 * wraps its controls in the same way.
 */
#include "tests/platform/contract/recording_window_system.h"

#include "platform/headless/trace.h"

namespace platform::contract {

namespace {

using platform::headless::traceName;

// A window without a parent gets no suffix, so its child id is left out of the line.
std::string where(WindowHandle parent, int childId) {
  return parent ? " parent " + traceName(parent) + " id " + std::to_string(childId) : "";
}

}  // namespace

// Writes the message, then passes it on to the program's own client.
class RecordingWindowSystem::Client final : public WindowClient {
 public:
  // The inner client may be null; messages are then recorded and go no further. The list is held
  // by reference and must outlive the client.
  Client(WindowClient* inner, std::vector<std::string>& lines) : inner_(inner), lines_(lines) {}
  // Filled in by createWindow once the inner system has returned; add names the window by it.
  WindowHandle handle;

  void onCloseRequest() override {
    add("close-request");
    if (inner_) inner_->onCloseRequest();
  }
  // Passed on without a line. With no program client the answer is true.
  bool onQueryEndSession() override { return inner_ ? inner_->onQueryEndSession() : true; }
  void onDestroy() override {
    add("destroy");
    if (inner_) inner_->onDestroy();
  }
  void onFinalDestroy() override {
    add("final-destroy");
    if (inner_) inner_->onFinalDestroy();
  }
  // Painting, input, show changes, moves and sizes are forwarded without a line, so their absence
  // from the list does not mean they never came.
  void onPaint(Painter& painter, const Rect& dirty) override {
    if (inner_) inner_->onPaint(painter, dirty);
  }
  void onInput(const InputMessage& message) override {
    if (inner_) inner_->onInput(message);
  }
  void onFocusReceived() override {
    add("focus");
    if (inner_) inner_->onFocusReceived();
  }
  void onFocusLost() override {
    add("focus-lost");
    if (inner_) inner_->onFocusLost();
  }
  void onActivate(bool active) override {
    add(active ? "activate" : "deactivate");
    if (inner_) inner_->onActivate(active);
  }
  void onShowChanging(bool shown) override {
    if (inner_) inner_->onShowChanging(shown);
  }
  void onMoved(Point topLeft) override {
    if (inner_) inner_->onMoved(topLeft);
  }
  void onResized(Size client) override {
    if (inner_) inner_->onResized(client);
  }

 private:
  void add(const char* message) {
    lines_.push_back(std::string(message) + " " + traceName(handle));
  }
  WindowClient* inner_;
  std::vector<std::string>& lines_;
};

RecordingWindowSystem::RecordingWindowSystem(WindowSystem& inner, std::vector<std::string>& lines)
    : inner_(inner), lines_(lines) {}

// Defined here, where Client is a complete type; the header only declares it, and destroying the
// owned clients needs the full class.
RecordingWindowSystem::~RecordingWindowSystem() = default;

WindowHandle RecordingWindowSystem::createWindow(const WindowSpec& spec) {
  // Stored before the inner call because the window system gets only a raw pointer. A refused
  // creation leaves its client in the list, which does no more than hold it until the recorder
  // goes.
  clients_.push_back(std::make_unique<Client>(spec.client, lines_));
  // The caller's spec is const, so a copy carries the replaced client; everything else reaches the
  // inner system unchanged.
  WindowSpec recorded = spec;
  recorded.client = clients_.back().get();
  const WindowHandle window = inner_.createWindow(recorded);
  clients_.back()->handle = window;
  lines_.push_back(window ? "create " + traceName(window) + where(spec.parent, spec.childId)
                          : "create refused" + where(spec.parent, spec.childId));
  return window;
}

void RecordingWindowSystem::setParent(WindowHandle window, WindowHandle parent) {
  lines_.push_back("set-parent " + traceName(window) + " " + traceName(parent));
  inner_.setParent(window, parent);
}

void RecordingWindowSystem::placeOnTop(WindowHandle window) {
  lines_.push_back("place-top " + traceName(window));
  inner_.placeOnTop(window);
}

void RecordingWindowSystem::placeBelow(WindowHandle window, WindowHandle sibling) {
  lines_.push_back("place-below " + traceName(window) + " " + traceName(sibling));
  inner_.placeBelow(window, sibling);
}

void RecordingWindowSystem::show(WindowHandle window, ShowCommand command) {
  // Written first, so that an activation or focus message sent from within the inner call follows
  // its cause.
  lines_.push_back("show " + traceName(window) + " " + traceName(command));
  inner_.show(window, command);
}

void RecordingWindowSystem::setFocus(WindowHandle window) {
  lines_.push_back("set-focus " + traceName(window));
  inner_.setFocus(window);
}

void RecordingWindowSystem::postQuit(int code) {
  lines_.push_back("quit " + std::to_string(code));
  inner_.postQuit(code);
}

namespace {

// Owns the real control and records only the offline switch and navigation; the other calls pass
// straight through. The window's name is asked of the inner control for each line.
class RecordingWebControl final : public WebControl {
 public:
  RecordingWebControl(std::unique_ptr<WebControl> inner, std::vector<std::string>& lines)
      : inner_(std::move(inner)), lines_(lines) {}
  WindowHandle window() const override { return inner_->window(); }
  void setOffline(bool offline) override {
    lines_.push_back("web " + traceName(window()) + " offline " + (offline ? "1" : "0"));
    inner_->setOffline(offline);
  }
  bool offline() const override { return inner_->offline(); }
  void setSilent(bool silent) override { inner_->setSilent(silent); }
  bool silent() const override { return inner_->silent(); }
  void setZoom(int level) override { inner_->setZoom(level); }
  void navigate(std::string_view gbkAddress) override {
    // The brackets show where the address begins and ends, so an empty one reads []. The bytes are
    // copied as given, with no conversion from GBK.
    lines_.push_back("web " + traceName(window()) + " navigate [" + std::string(gbkAddress) + "]");
    inner_->navigate(gbkAddress);
  }
  std::string locationUrl() const override { return inner_->locationUrl(); }
  std::string locationName() const override { return inner_->locationName(); }

 private:
  std::unique_ptr<WebControl> inner_;
  std::vector<std::string>& lines_;
};

}  // namespace

std::unique_ptr<WebControl> RecordingWebControlFactory::create(WindowHandle parent,
                                                               const Rect& rect, int childId,
                                                               WebControlEvents& events) {
  // The events object goes directly to the inner control, so what the control reports through it
  // is not recorded.
  auto control = inner_.create(parent, rect, childId, events);
  // A failed creation leaves no line here, unlike a refused window.
  if (!control) return nullptr;
  lines_.push_back("create " + traceName(control->window()) + where(parent, childId));
  // The factory's contract: a control comes shown within its parent.
  lines_.push_back("show " + traceName(control->window()) + " noactivate");
  return std::make_unique<RecordingWebControl>(std::move(control), lines_);
}

}  // namespace platform::contract
