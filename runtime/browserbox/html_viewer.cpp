/*
 * Runs a browser box as a child window with a web control inside it. Creation reads the settings
 * block, makes the window and then the control, and only then applies the settings and starts the
 * first navigation. Later property writes go into the settings and on to the control, while the
 * control's notifications come back through the on-methods and are raised as events through the
 * host. While a navigation or title event runs, the box holds the address or title it concerns, so
 * a handler that reads the property gets that value.
 */
#include "runtime/browserbox/html_viewer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace runtime {

namespace {

namespace event = html_viewer_event;

// The event's first argument names the command as the program sees it.
constexpr std::int32_t kForwardArgument = 0;
constexpr std::int32_t kBackArgument = 1;
// Compared with a handler's answer in cancels: 0 stops the navigation or the new window, any other
// answer lets it go on.
constexpr std::int32_t kCancelAnswer = 0;
// What MulDiv answers when the quotient does not fit.
constexpr std::int32_t kOverflowedPercent = -1;

using P = BrowserBoxProperty;

std::int32_t asFlag(bool value) {
  return value ? 1 : 0;
}

}  // namespace

// Works on magnitudes and puts the sign back at the end, so halves round away from zero on both
// sides: 1 of 8 gives (100 + 4) / 8 = 13, and -1 of 8 gives -13.
std::int32_t progressPercent(std::int32_t progress, std::int32_t maximum) {
  if (maximum == 0) return 100;
  // Widened before multiplying, since a progress above 21474836 times 100 no longer fits in 32
  // bits.
  const std::int64_t product = std::int64_t{progress} * 100;
  const std::int64_t divisor = maximum;
  const std::int64_t absDivisor = divisor < 0 ? -divisor : divisor;
  const std::int64_t absProduct = product < 0 ? -product : product;
  const std::int64_t magnitude = (absProduct + absDivisor / 2) / absDivisor;
  const std::int64_t percent = (product < 0) != (divisor < 0) ? -magnitude : magnitude;
  if (percent > std::numeric_limits<std::int32_t>::max() ||
      percent < std::numeric_limits<std::int32_t>::min()) {
    return kOverflowedPercent;
  }
  return static_cast<std::int32_t>(percent);
}

HtmlViewer::HtmlViewer(OnlyThroughCreate, UnitHost& host, const UnitCreation& creation)
    : host_(host),
      windows_(host.platform().windows),
      windowId_(creation.windowId),
      unitId_(creation.unitId) {}

// Each step needs the one before it: the control is made inside the window, and the settings are
// applied to the control. A failed step returns null, and the caller gets no half-built box.
std::unique_ptr<HtmlViewer> HtmlViewer::create(const UnitCreation& creation, UnitHost& host) {
  auto box = std::make_unique<HtmlViewer>(OnlyThroughCreate{}, host, creation);
  if (!loadBrowserBoxBlock(creation.propertyBlock, box->settings_)) return nullptr;
  if (!box->makeWindow(creation)) return nullptr;
  if (!box->makeControl()) {
    // Destroyed while handedOut_ is still false, so onFinalDestroy does not report the end of a
    // unit the runtime never received.
    box->windows_.destroyWindow(box->window_);
    return nullptr;
  }
  // Offline, silent and zoom are set before navigating, so the first page already loads under
  // them. An empty address starts no navigation.
  box->control_->setOffline(box->settings_.offline);
  box->control_->setSilent(box->settings_.silent);
  box->applyZoom();
  if (!box->settings_.address.empty()) box->navigate();
  box->handedOut_ = true;
  return box;
}

bool HtmlViewer::makeWindow(const UnitCreation& creation) {
  platform::WindowSpec spec;
  spec.parent = creation.parent;
  spec.windowClass = "HtmlViewer";
  spec.rect = creation.rect;
  spec.styles.style = creation.styleBits | platform::style::kChild | platform::style::kClipSiblings;
  spec.childId = creation.childId;
  spec.cursor = platform::Cursor::Arrow;
  spec.paintsWhite = true;
  spec.client = this;
  window_ = windows_.createWindow(spec);
  return static_cast<bool>(window_);
}

// The control fills the box's whole client area from the start; onResized keeps it that way.
bool HtmlViewer::makeControl() {
  const platform::Size client = windows_.clientSizeOf(window_);
  control_ = host_.platform().webControls.create(window_, {0, 0, client.width, client.height},
                                                 kWebControlChildId, *this);
  return control_ != nullptr;
}

void HtmlViewer::applyZoom() {
  // Limits only what the control gets: a stored zoom of 7 is applied as 4, and settings_ keeps the
  // 7.
  control_->setZoom(std::clamp(settings_.zoom, kZoomSmallest, kZoomLargest));
}

void HtmlViewer::navigate() {
  control_->navigate(settings_.address);
}

void HtmlViewer::writeSetting(int kindIndex, const PropertyValue& value) {
  const auto property = kindProperty<P>(kindIndex);
  const BrowserBoxField* field = findSetting(kBrowserBoxFields, property);
  // The value is stored before the control is looked at, so a write without a control still
  // changes the settings. An unknown property or a value that cannot be stored ends here, before
  // the control is touched.
  if (!field || !storeSetting(settings_, *field, value) || !control_) return;
  switch (property) {
    case P::Zoom:
      applyZoom();
      break;
    case P::Offline:
      control_->setOffline(settings_.offline);
      break;
    case P::Silent:
      control_->setSilent(settings_.silent);
      break;
    case P::Address:
      navigate();
      break;
    default:
      break;
  }
}

// Prefers the live control's state and falls back to the settings once onDestroy has released the
// control. An unknown property reads as 0.
PropertyValue HtmlViewer::readSetting(int kindIndex) {
  const auto property = kindProperty<P>(kindIndex);
  const BrowserBoxField* field = findSetting(kBrowserBoxFields, property);
  if (!field) return std::int32_t{0};
  switch (property) {
    case P::Offline:
      return asFlag(control_ ? control_->offline() : settings_.offline);
    case P::Silent:
      return asFlag(control_ ? control_->silent() : settings_.silent);
    case P::Address:
      // The address of a running event comes before the control's own location. Either one also
      // replaces the stored address, so a block written afterwards carries the address read here.
      if (eventAddress_) {
        settings_.address = *eventAddress_;
      } else if (control_) {
        settings_.address = control_->locationUrl();
      }
      return settings_.address;
    case P::StatusText:
      return statusText_;
    case P::Title:
      // Outside a title event the control is asked on each read; without a control the text last
      // kept is returned.
      if (!titleValid_ && control_) titleText_ = control_->locationName();
      return titleText_;
    default:
      return settingValue(settings_, *field);
  }
}

void HtmlViewer::onResized(platform::Size client) {
  if (control_) windows_.setRect(control_->window(), {0, 0, client.width, client.height});
}

// The box passes the focus on to the control's window, provided that window still exists.
void HtmlViewer::onFocusReceived() {
  if (control_ && windows_.isWindow(control_->window())) windows_.setFocus(control_->window());
}

void HtmlViewer::onDestroy() {
  // From here on control_ is null, which is why the methods that can run later test it before use.
  control_.reset();
}

void HtmlViewer::onFinalDestroy() {
  // The runtime may free the box inside this call.
  if (handedOut_) host_.unitEnded(windowId_, unitId_);
}

EventResult HtmlViewer::raise(std::int32_t eventIndex, std::span<const std::int32_t> args) {
  return host_.raiseEvent(windowId_, unitId_, eventIndex, args);
}

// Holds the address in eventAddress_ for the length of the event, because the event itself passes
// no arguments.
EventResult HtmlViewer::raiseWithAddress(std::int32_t eventIndex, const std::string& address) {
  eventAddress_ = address;
  const EventResult result = raise(eventIndex);
  // A handler may have destroyed the box; then nothing reads the mark again.
  if (windows_.isWindow(window_)) eventAddress_.reset();
  return result;
}

// Without a handler nothing is cancelled, whatever the answer field holds; a handler must have run
// and answered 0.
bool HtmlViewer::cancels(const EventResult& result) {
  return result.handlerRan && result.answer == kCancelAnswer;
}

// True tells the control to drop the navigation.
bool HtmlViewer::onBeforeNavigate(const std::string& address) {
  return cancels(raiseWithAddress(event::kBeforeNavigate, address));
}

void HtmlViewer::onNavigateComplete(const std::string& address) {
  raiseWithAddress(event::kNavigateComplete, address);
}

void HtmlViewer::onDownloadBegin() {
  raise(event::kDownloadBegin);
}

void HtmlViewer::onProgressChange(std::int32_t progress, std::int32_t maximum) {
  const std::int32_t percent = progressPercent(progress, maximum);
  raise(event::kProgressChange, std::span(&percent, 1));
}

void HtmlViewer::onDownloadComplete() {
  raise(event::kDownloadComplete);
}

void HtmlViewer::onDocumentComplete(const std::string& address) {
  raiseWithAddress(event::kDocumentComplete, address);
}

void HtmlViewer::onStatusTextChange(const std::string& text) {
  // Unlike the title, the status text is kept after its event, so later reads return the last one
  // reported.
  statusText_ = text;
  raise(event::kStatusTextChange);
}

void HtmlViewer::onTitleChange(const std::string& title) {
  titleText_ = title;
  titleValid_ = true;
  raise(event::kTitleChange);
  // A handler may have destroyed the box; then nothing reads the mark again.
  if (windows_.isWindow(window_)) {
    // Ends the new title's hold, so the next read asks the control again.
    titleValid_ = false;
    titleText_.clear();
  }
}

void HtmlViewer::onCommandStateChange(std::int32_t command, bool enabled) {
  std::int32_t which = 0;
  switch (command) {
    case platform::kForwardCommand:
      which = kForwardArgument;
      break;
    case platform::kBackCommand:
      which = kBackArgument;
      break;
    default:
      // Changes of commands other than back and forward raise no event.
      return;
  }
  const std::array<std::int32_t, 2> args = {which, asFlag(enabled)};
  raise(event::kCommandStateChange, args);
}

bool HtmlViewer::onNewWindow() {
  return cancels(raise(event::kNewWindow));
}

std::unique_ptr<Unit> HtmlViewerKind::create(const UnitCreation& creation, UnitHost& host) {
  return HtmlViewer::create(creation, host);
}

std::optional<PropertyType> HtmlViewerKind::propertyType(int kindIndex) const {
  return settingType(kBrowserBoxFields, kindIndex);
}

void HtmlViewerKind::writeProperty(Unit& unit, int kindIndex, const PropertyValue& value) {
  // The cast is unchecked: the unit must be one that this kind created.
  static_cast<HtmlViewer&>(unit).writeSetting(kindIndex, value);
}

PropertyValue HtmlViewerKind::readProperty(Unit& unit, int kindIndex) {
  return static_cast<HtmlViewer&>(unit).readSetting(kindIndex);
}

std::optional<Bytes> HtmlViewerKind::writeBlock(const Unit& unit) const {
  return writeBrowserBoxBlock(static_cast<const HtmlViewer&>(unit).settings());
}

}  // namespace runtime
