/*
 * Runs the hyperlink label from creation to destruction and serves its properties through the kind
 * class. Creation loads the settings, then makes the window, then sets its border, each step
 * relying on the one before. Mouse moves drive the hover state through pointer capture, and a left
 * press opens the target by the shell or, failing that, by the registered HTML handler. Painting
 * combines the window's text with the hover and visited flags, so changes to these have to be
 * followed by a repaint to show.
 */
#include "runtime/core/hyperlink/hyperlink_label.h"

#include <algorithm>

namespace runtime {

namespace {

using platform::ShowState;

constexpr std::string_view kMailtoPrefix = "mailto:";
constexpr std::string_view kQuotedPlaceholder = "\"%1\"";
constexpr std::string_view kPlaceholder = "%1";
// The classic registry read fills a buffer of this size, terminator included.
constexpr std::size_t kClassesRootValueBuffer = 260;
// The handler's command line, the blank and the target are composed in one buffer of this size,
// terminator included.
constexpr std::size_t kCommandLineBuffer = 520;
// Shell launch results follow the ShellExecute convention: 33 is a success, 32 and below are error
// codes.
constexpr int kSucceededAbove = 32;
constexpr std::uint8_t kDefaultCharSet = 1;
constexpr std::uint8_t kProofQuality = 2;

using P = HyperLinkerProperty;

// The cast matters where char is signed: 0xB0 would otherwise compare as -80 and fall outside the
// range.
bool isGbkLeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x81 && byte <= 0xFE;
}

// The first occurrence that starts on a character boundary, walking the text as GBK characters.
std::size_t findOnCharacterBoundary(std::string_view text, std::string_view pattern) {
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, pattern.size()) == pattern) return i;
    // A lead byte takes its trail byte along, so a quote directly after 0x81 is skipped as half a
    // character. A lead byte that ends the text advances by one, which keeps the index within
    // bounds.
    i += isGbkLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
  }
  return std::string_view::npos;
}

// What a C string buffer keeps of a value: everything before its first zero byte.
std::string_view untilZero(std::string_view text) {
  // Without a zero byte, find gives npos and substr keeps the whole text.
  return text.substr(0, text.find('\0'));
}

// Empty text counts as blank too, because the search finds nothing in it.
bool isBlankOnly(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The handler's command line with everything from its placeholder on dropped, a blank and the
// target; none when that would run no registered program or overflow the buffer.
std::optional<std::string> composeHandlerCommandLine(std::string_view handlerCommand,
                                                     std::string_view target) {
  // The quoted form is tried first so that its opening quote is dropped as well; searching for the
  // bare form at once would leave an unpaired quote before the target.
  std::size_t cut = findOnCharacterBoundary(handlerCommand, kQuotedPlaceholder);
  if (cut == std::string_view::npos) cut = handlerCommand.find(kPlaceholder);
  // With no placeholder the cut is npos and the entire command is kept. For example, prog "%1" -x
  // with target t keeps "prog " including its blank and yields prog, two blanks and t; the -x is
  // lost.
  const std::string_view kept = handlerCommand.substr(0, cut);
  // With no program in front, the target itself would be run as the command.
  if (isBlankOnly(kept)) return std::nullopt;
  std::string commandLine;
  commandLine.reserve(kept.size() + 1 + target.size());
  commandLine.append(kept).append(" ").append(target);
  // A cut command line could run something else than the handler.
  if (commandLine.size() + 1 > kCommandLineBuffer) return std::nullopt;
  return commandLine;
}

std::optional<std::string> readClassesRootText(platform::Shell& shell, std::string_view key) {
  auto value = shell.readClassesRootValue(key);
  // The size is checked before the cut at the zero byte, so bytes behind a zero count too: 259
  // bytes pass, 260 are refused.
  if (!value || value->size() + 1 > kClassesRootValueBuffer) return std::nullopt;
  return std::string(untilZero(*value));
}

// Works on a copy, so the stored font keeps its own values and is written back as it was; face,
// size, weight and the style flags pass through to drawing.
platform::LogFont drawingFont(platform::LogFont font) {
  font.charSet = kDefaultCharSet;
  font.outPrecision = 0;
  font.clipPrecision = 0;
  font.quality = kProofQuality;
  font.pitchAndFamily = 0;
  return font;
}

}  // namespace

// Only stores references and ids; create() does the steps that can fail. The host and its platform
// services must outlive the label. The tag type keeps the constructor reachable for make_unique
// while only the class itself can name the tag.
HyperLinker::HyperLinker(OnlyThroughCreate, UnitHost& host, const UnitCreation& creation)
    : host_(host),
      windows_(host.platform().windows),
      shell_(host.platform().shell),
      windowId_(creation.windowId),
      unitId_(creation.unitId) {}

std::unique_ptr<HyperLinker> HyperLinker::create(const UnitCreation& creation, UnitHost& host) {
  auto label = std::make_unique<HyperLinker>(OnlyThroughCreate{}, host, creation);
  // Fetched before loading because it is the default hover colour, which a stored block may then
  // override.
  const platform::Colour highlight =
      label->windows_.systemColour(platform::SystemColour::Highlight);
  if (!loadHyperLinkerBlock(creation.propertyBlock, highlight, label->settings_)) return nullptr;
  // Needs the loaded settings, since the caption becomes the window title. On failure the
  // unique_ptr discards the half-built label.
  if (!label->makeWindow(creation)) return nullptr;
  label->applyBorder();
  return label;
}

bool HyperLinker::makeWindow(const UnitCreation& creation) {
  platform::WindowSpec spec;
  spec.parent = creation.parent;
  spec.title = settings_.caption;
  spec.windowClass = "HyperLinker";
  spec.rect = creation.rect;
  spec.styles.style = creation.styleBits | platform::style::kChild | platform::style::kClipSiblings;
  spec.childId = creation.childId;
  spec.cursor = platform::Cursor::Hand;
  spec.paintsWhite = false;
  // The window system is given this object's address, so the label must stay where it is; copying
  // is deleted.
  spec.client = this;
  window_ = windows_.createWindow(spec);
  return static_cast<bool>(window_);
}

void HyperLinker::applyBorder() {
  using namespace platform;
  WindowStyles styles = windows_.stylesOf(window_);
  // All border bits are cleared before one choice is set. Going from the line border to the sunken
  // one would otherwise show both, and bits from the creation styles would linger.
  styles.exStyle &= ~(exstyle::kClientEdge | exstyle::kDialogModalFrame | exstyle::kStaticEdge);
  styles.style &= ~style::kBorder;
  switch (settings_.border) {
    case kSunkenBorder:
      styles.exStyle |= exstyle::kClientEdge;
      break;
    case kRaisedBorder:
      styles.exStyle |= exstyle::kDialogModalFrame;
      break;
    case kThinSunkenBorder:
      styles.exStyle |= exstyle::kStaticEdge;
      break;
    case kSunkenInRaisedBorder:
      styles.exStyle |= exstyle::kClientEdge | exstyle::kDialogModalFrame;
      break;
    case kLineBorder:
      styles.style |= style::kBorder;
      break;
    default:
      break;
  }
  windows_.setStyles(window_, styles);
}

void HyperLinker::repaint() {
  windows_.invalidate(window_);
}

void HyperLinker::writeSetting(int kindIndex, const PropertyValue& value) {
  const auto property = kindProperty<P>(kindIndex);
  const HyperLinkerField* field = findSetting(kHyperLinkerFields, property);
  if (!field) return;
  // Stored before the switch, because the reactions below read settings_ and not the value passed
  // in.
  storeSetting(settings_, *field, value);
  switch (property) {
    case P::Caption:
      // Painting takes its text from the window, not from settings_.caption, so a new caption has
      // to be passed on here to become visible.
      windows_.setText(window_, settings_.caption);
      repaint();
      break;
    // An address shows only in place of an empty caption.
    case P::EmailAddress:
    case P::WebAddress:
      if (settings_.caption.empty()) repaint();
      break;
    case P::Border:
      applyBorder();
      break;
    default:
      repaint();
      break;
  }
}

PropertyValue HyperLinker::readSetting(int kindIndex) const {
  const HyperLinkerField* field = findSetting(kHyperLinkerFields, kindProperty<P>(kindIndex));
  // An index without a field reads as the number 0, just as writing to it does nothing.
  if (!field) return std::int32_t{0};
  return settingValue(settings_, *field);
}

void HyperLinker::onPaint(platform::Painter& painter, const platform::Rect& dirty) {
  if (dirty.empty()) return;
  const platform::Colour background = drawnColour(settings_.backgroundColour, windows_);
  painter.fill(dirty, background);

  std::string text = windows_.textOf(window_);
  // An empty caption is replaced by the address for the current link kind, which may itself be
  // empty.
  if (text.empty()) text = isWebLink() ? settings_.webAddress : settings_.emailAddress;
  // Hovering wins over visited, and visited over the plain text colour.
  const platform::Colour colour = hovered_   ? settings_.hoverColour
                                  : visited_ ? settings_.visitedColour
                                             : settings_.textColour;
  std::optional<platform::LogFont> font = settings_.usableFont();
  if (font) font = drawingFont(*font);
  const platform::Size client = windows_.clientSizeOf(window_);
  // The line is centred in the whole client area, not in the dirty part, so a partial repaint puts
  // the text in the same place.
  painter.drawCentredLine({0, 0, client.width, client.height}, text, font, colour);
}

void HyperLinker::onInput(const platform::InputMessage& input) {
  using platform::InputKind;
  if (input.kind == InputKind::MouseMove) {
    trackHover(input.position);
  } else if (input.kind == InputKind::ButtonDown && input.button == platform::MouseButton::Left) {
    visited_ = open(ShowState::Show);
    if (visited_) repaint();
  }
}

// The first move over the label turns hovering on and captures the pointer. Capture is what
// delivers later moves from outside the window, and those are how leaving is noticed: in a client
// area 100 wide, a move at x = 120 ends the hover.
void HyperLinker::trackHover(platform::Point position) {
  if (!hovered_) {
    hovered_ = true;
    repaint();
    windows_.setCapture(window_);
    return;
  }
  const platform::Size client = windows_.clientSizeOf(window_);
  if (!platform::Rect{0, 0, client.width, client.height}.contains(position)) {
    hovered_ = false;
    releaseOwnCapture();
    repaint();
    return;
  }
  // Another window may have taken the pointer meanwhile (a browser a press started).
  if (windows_.capture() != window_) windows_.setCapture(window_);
}

// Checks the owner first, so that a capture another window has taken meanwhile is left alone.
void HyperLinker::releaseOwnCapture() {
  if (windows_.capture() == window_) windows_.releaseCapture();
}

// A web link uses its address as it stands; an e-mail address x becomes mailto:x. An empty address
// gives an empty target and returns false before the shell is asked, so a bare mailto: is not
// opened.
bool HyperLinker::open(ShowState show) {
  std::string target;
  if (isWebLink()) {
    target = settings_.webAddress;
  } else if (!settings_.emailAddress.empty()) {
    target = std::string(kMailtoPrefix) + settings_.emailAddress;
  }
  if (target.empty()) return false;
  if (shell_.open({}, "open", target, show) > kSucceededAbove) return true;
  return openThroughHtmlHandler(target, show);
}

// Follows two registry steps: the value of .htm names a class, and that class's shell\open\command
// holds the command line. If the class were htmlfile, the second key would be
// htmlfile\shell\open\command. A missing or oversized value at either step returns false with
// nothing started.
bool HyperLinker::openThroughHtmlHandler(const std::string& target, ShowState show) {
  const auto handlerClass = readClassesRootText(shell_, ".htm");
  if (!handlerClass) return false;
  const auto handlerCommand = readClassesRootText(shell_, *handlerClass + "\\shell\\open\\command");
  if (!handlerCommand) return false;
  const auto commandLine = composeHandlerCommandLine(*handlerCommand, target);
  if (!commandLine) return false;
  return shell_.runCommandLine(*commandLine, show) > kSucceededAbove;
}

// A captured pointer must not stay with a window that can no longer receive it.
void HyperLinker::onShowChanging(bool shown) {
  if (!shown) releaseOwnCapture();
}

void HyperLinker::onDestroy() {
  releaseOwnCapture();
}

void HyperLinker::onFinalDestroy() {
  // The host may take over or release this object here, so nothing may touch members after the
  // call.
  host_.unitEnded(windowId_, unitId_);
}

std::unique_ptr<Unit> HyperLinkerKind::create(const UnitCreation& creation, UnitHost& host) {
  return HyperLinker::create(creation, host);
}

std::optional<PropertyType> HyperLinkerKind::propertyType(int kindIndex) const {
  return settingType(kHyperLinkerFields, kindIndex);
}

// The cast is unchecked, here and in the two methods below: the unit must be one that this kind
// created.
void HyperLinkerKind::writeProperty(Unit& unit, int kindIndex, const PropertyValue& value) {
  static_cast<HyperLinker&>(unit).writeSetting(kindIndex, value);
}

PropertyValue HyperLinkerKind::readProperty(Unit& unit, int kindIndex) {
  return static_cast<const HyperLinker&>(unit).readSetting(kindIndex);
}

std::optional<Bytes> HyperLinkerKind::writeBlock(const Unit& unit) const {
  return writeHyperLinkerBlock(static_cast<const HyperLinker&>(unit).settings());
}

}  // namespace runtime
