/*
 * Builds a small program in memory and runs it on the headless platform for tests. A TestWindow is
 * edited first and turned into stored bytes by windowData(); TestProgram puts these into a program
 * header with two libraries and a handler table, and constructs a Runtime over it. Tests then call
 * initRuntime() and loadWindow() themselves. Panels, libraries and the event observer report into
 * the one trace owned by the platform, so their lines appear in the order things happened.
 */
#include "test_program.h"

#include "runtime/core/error_message.h"
#include "runtime/core/runtime_texts.h"
#include "runtime/core/window/form_window.h"
#include "tests/support/hex_text.h"

namespace runtime::testing {

Panel::Panel(UnitHost& host, const UnitCreation& creation)
    : host_(host), windowId_(creation.windowId), unitId_(creation.unitId) {
  platform::WindowSpec spec;
  spec.parent = creation.parent;
  spec.rect = creation.rect;
  spec.styles.style = creation.styleBits | platform::style::kChild | platform::style::kClipSiblings;
  spec.childId = creation.childId;
  spec.cursor = platform::Cursor::Cross;
  // The window gets this object as its client, so the panel must stay at one address;
  // PanelKind::create() therefore builds it on the heap.
  spec.client = this;
  window_ = host.platform().windows.createWindow(spec);
}

void Panel::onFinalDestroy() {
  host_.unitEnded(windowId_, unitId_);
}

std::unique_ptr<Unit> PanelKind::create(const UnitCreation& creation, UnitHost& host) {
  if (failCreation) return nullptr;
  auto panel = std::make_unique<Panel>(host, creation);
  // A panel without a window is dropped here, so the caller sees the same null as with
  // failCreation.
  if (!panel->window()) return nullptr;
  return panel;
}

void PanelKind::onCreated(Unit& unit) {
  if (notices) notices->add("created " + hex(static_cast<Panel&>(unit).unitId()));
}

void PanelKind::onWindowComplete(Unit& unit) {
  if (notices) notices->add("complete " + hex(static_cast<Panel&>(unit).unitId()));
}

void NoticeReportingCoreLibrary::ReportingWindowKind::onCreated(Unit& unit) {
  // The line is added before forwarding, so whatever the real kind causes to be traced comes after
  // it.
  if (notices) notices->add("created " + hex(static_cast<FormWindow&>(unit).ownUnitId()));
  kind_.onCreated(unit);
}

void NoticeReportingCoreLibrary::ReportingWindowKind::onWindowComplete(Unit& unit) {
  if (notices) notices->add("complete " + hex(static_cast<FormWindow&>(unit).ownUnitId()));
  kind_.onWindowComplete(unit);
}

void TestLibrary::notify(LibraryNotice notice, UnitHost&) {
  trace_.add(notice == LibraryNotice::Initialise ? "library init" : "library ends");
}

TestWindow::TestWindow() {
  settings.title = "Test";
  windowRecord.kind = 0x00010001;
  windowRecord.left = 50;
  windowRecord.top = 50;
  windowRecord.width = 678;
  windowRecord.height = 476;
  windowRecord.flags = 1;
  // The second number of each pair is an offset in TestProgram's handler table; change both lists
  // together.
  windowRecord.bindings = {{0, 0x0000}, {2, 0x022E}, {1, 0x0100}};
}

void TestWindow::addPanel(std::uint32_t unitId, std::uint32_t flags, std::int32_t focusKey,
                          platform::Rect rect) {
  UnitRecordSpec record;
  record.kind = kPanelDataType;
  record.name = "panel";
  record.left = rect.x;
  record.top = rect.y;
  record.width = rect.width;
  record.height = rect.height;
  record.flags = flags;
  record.focusOrderKey = focusKey;
  units.push_back({unitId, record});
}

Bytes TestWindow::windowData() const {
  WindowRecordSpec window{kWindowId};
  // A copy, so that filling in the property block leaves the editable windowRecord as the test set
  // it.
  auto record0 = windowRecord;
  record0.propertyBlock = windowBlockOverride ? *windowBlockOverride : writeWindowBlock(settings);
  // The window's own record goes first, which makes the first added unit record 1, the position
  // tests pass to liveUnit().
  window.records.push_back({kWindowRecordId, record0});
  for (const auto& unit : units) window.records.push_back(unit);
  return writeWindowData(std::span(&window, 1));
}

TestProgram::TestProgram(const TestWindow& window)
    : windowData_(window.windowData()), library_(system.trace()) {
  // The order gives the library numbers: the core library is 1 and the test library 2, as
  // kPanelDataType 0x00020001 expects.
  libraries_ = {&coreLib_, &library_};
  for (const std::int32_t offset : {0x0000, 0x022E, 0x0100}) {
    // The handler is looked up at the call, not here, so tests can set or replace handlers after
    // construction. An offset without one gives no answer.
    handlerTable_.push_back({offset, [this, offset]() -> std::optional<std::int32_t> {
                               const auto found = handlers.find(offset);
                               if (found == handlers.end()) return std::nullopt;
                               return found->second();
                             }});
  }
  header_.buildKind = 3;
  header_.highestUnitSerial = 0x00010036;
  header_.handlers = handlerTable_;
  header_.windowData = windowData_;
  header_.libraries = libraries_;
  runtime_ = std::make_unique<Runtime>(system.platform(), header_);
}

TestProgram::~TestProgram() = default;

void TestProgram::replaceWindowData(Bytes bytes) {
  windowData_ = std::move(bytes);
  header_.windowData = windowData_;
  // The old runtime ends before the new one is built, so two never share the platform. An observer
  // set by traceEvents() goes with it and has to be set again.
  runtime_.reset();
  runtime_ = std::make_unique<Runtime>(system.platform(), header_);
}

void TestProgram::traceEvents() {
  runtime_->setEventObserver([this](const RaisedEvent& e) {
    trace().add("event " + hex(e.unitId) + " " + std::to_string(e.eventIndex) +
                (e.handlerRan ? " *" : ""));
  });
}

void TestProgram::traceNotices() {
  // notices() returns a reference to the pointer, so this assignment switches on reporting in the
  // wrapped window kind.
  coreLib_.notices() = &trace();
  library_.panels.notices = &trace();
}

platform::WindowHandle TestProgram::mainWindow() {
  auto* live = runtime_->liveWindow(kWindowId);
  return live && live->window ? live->window->window() : platform::WindowHandle{};
}

std::string fatalOutputOf(std::string_view text) {
  const std::string raw = "error box [" + std::string(texts::kErrorCaption) + "] " +
                          composeRuntimeErrorMessage(text, 0) + "\nexit -1\n";
  std::string regex = "^";
  for (const char c : raw) {
    // Characters special to a regex are escaped, so "[" becomes "\[" and matches itself. The
    // anchors at both ends make additional output a mismatch.
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) regex += '\\';
    regex += c;
  }
  return regex + "$";
}

}  // namespace runtime::testing
