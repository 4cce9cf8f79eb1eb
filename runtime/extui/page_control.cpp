#include "runtime/extui/page_control.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/core/stored/log_font_bytes.h"

namespace runtime {

namespace {

using platform::Colour;
using platform::Rect;

constexpr Colour kButtonFaceColour = 0xFF000000;
constexpr Colour kDisabledCaptionColour = 0x00808080;
// The runtime has no type code of its own for a byte block; the picture code is the one that
// hands a data argument over as its bytes.
constexpr PropertyType kByteBlockProperty = PropertyType::Picture;
// A font record of height 0 asks for the default size; the estimate needs some height.
constexpr int kUnsizedFontHeight = 12;

constexpr std::int32_t kHeadsAtTheBottom = 1;

std::optional<PropertyType> pageControlPropertyType(int property) {
  using T = PropertyType;
  switch (property) {
    case 8:
    case 19:
    case 21:
      return T::Choice;
    case 9:
    case 13:
    case 14:
    case 20:
    case 28:
    case 47:
    case 48:
    case 49:
    case 53:
    case 62:
      return T::Boolean;
    case 10:
      return T::Font;
    case 11:
    case 22:
    case 23:
    case 24:
      return kByteBlockProperty;
    case 25:
      return T::Picture;
    case 12:
    case 18:
      return T::Integer;
    case 29:
    case 30:
    case 31:
    case 34:
    case 35:
    case 38:
    case 39:
    case 40:
    case 44:
    case 54:
    case 55:
    case 56:
      return T::Colour;
    default:
      return std::nullopt;
  }
}

Rect offsetBy(const Rect& rect, int dx, int dy) {
  return {rect.x + dx, rect.y + dy, rect.width, rect.height};
}

// Halfway to white: a lighter face of the head's own fill.
Colour shadeOf(Colour colour) {
  Colour shaded = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const Colour part = (colour >> shift) & 0xFF;
    shaded |= ((part + 0xFF) / 2) << shift;
  }
  return shaded;
}

PropertyValue number(Colour colour) {
  return static_cast<std::int32_t>(colour);
}
PropertyValue number(bool flag) {
  return std::int32_t{flag ? 1 : 0};
}

}  // namespace

PageControl::PageControl(OnlyThroughCreate, UnitHost& host, const UnitCreation& creation)
    : host_(host),
      windows_(host.platform().windows),
      windowId_(creation.windowId),
      unitId_(creation.unitId) {}

std::unique_ptr<PageControl> PageControl::create(const UnitCreation& creation, UnitHost& host) {
  auto control = std::make_unique<PageControl>(OnlyThroughCreate{}, host, creation);
  if (!loadPageControlBlock(creation.propertyBlock, control->windows_.defaultGuiFont(),
                            control->settings_)) {
    return nullptr;
  }
  control->readTabs(control->settings_.tabList);
  const int stored = control->settings_.currentPage;
  if (stored >= 0 && static_cast<std::size_t>(stored) < control->tabs_.size()) {
    control->current_ = stored;
  }
  if (!control->makeWindows(creation)) return nullptr;
  return control;
}

bool PageControl::makeWindows(const UnitCreation& creation) {
  using namespace platform;
  WindowSpec spec;
  spec.parent = creation.parent;
  spec.windowClass = "PageControl";
  spec.rect = creation.rect;
  spec.styles.style = creation.styleBits | style::kChild | style::kClipSiblings;
  spec.childId = creation.childId;
  spec.cursor = Cursor::Arrow;
  spec.client = this;
  window_ = windows_.createWindow(spec);
  if (!window_) return false;
  layOut();

  WindowSpec area;
  area.parent = window_;
  area.windowClass = "PageControlPageArea";
  area.rect = pageArea();
  area.styles.style = style::kChild | style::kClipSiblings | style::kClipChildren;
  area.cursor = Cursor::Arrow;
  area.client = &pageArea_;
  pageArea_.window = windows_.createWindow(area);
  if (!pageArea_.window) {
    windows_.destroyWindow(window_);
    return false;
  }
  windows_.show(pageArea_.window, ShowCommand::ShowNoActivate);
  created_ = true;
  return true;
}

void PageControl::readTabs(ByteSpan block) {
  if (!block.empty()) tabs_ = readTabList(block);
  // A container always has a tab to show.
  if (tabs_.empty()) tabs_.emplace_back();
  current_ = 0;
  for (std::size_t tab = 0; tab < tabs_.size(); ++tab) {
    if (canPick(tab)) {
      current_ = static_cast<int>(tab);
      break;
    }
  }
  hovered_.reset();
  scrolledHeads_ = 0;
}

bool PageControl::canPick(std::size_t tab) const {
  const TabRecord& record = tabs_[tab];
  return (record.visible || settings_.showHiddenTabs) &&
         (record.enabled || settings_.pickDisabledTabs);
}

bool PageControl::adoptChild(platform::WindowHandle child) {
  if (!windows_.isWindow(child) || !pageArea_.window) return false;
  const Rect stored = windows_.rectOf(child);
  std::erase_if(adopted_, [&](const AdoptedUnit& unit) { return unit.window == child; });
  adopted_.push_back({child, stored});
  windows_.setParent(child, pageArea_.window);
  const Rect area = windows_.rectOf(pageArea_.window);
  windows_.setRect(child, offsetBy(stored, -area.x, -area.y));
  return true;
}

PageControlSettings PageControl::storedSettings() const {
  PageControlSettings settings = settings_;
  settings.currentPage = current_;
  return settings;
}

Rect PageControl::stripArea() const {
  if (settings_.hideTabHeads) return {};
  const platform::Size client = windows_.clientSizeOf(window_);
  const int height = std::min(layout_.height(), client.height);
  const int top = settings_.tabPosition == kHeadsAtTheBottom ? client.height - height : 0;
  return {0, top, client.width, height};
}

Rect PageControl::pageArea() const {
  const platform::Size client = windows_.clientSizeOf(window_);
  const Rect strip = stripArea();
  const int top = settings_.tabPosition == kHeadsAtTheBottom ? 0 : strip.height;
  return {0, top, client.width, client.height - strip.height};
}

std::optional<platform::LogFont> PageControl::drawingFont() const {
  if (settings_.noFont) return std::nullopt;
  return settings_.captionFont;
}

platform::Size PageControl::estimatedCaptionExtent(std::string_view caption) const {
  const platform::LogFont font = drawingFont().value_or(windows_.defaultGuiFont());
  const int height = font.height != 0 ? std::abs(font.height) : kUnsizedFontHeight;
  // A GBK character of two bytes is about as wide as the font is high.
  return {static_cast<int>(caption.size()) * height / 2, height};
}

CaptionMeasure PageControl::measureFor(platform::Painter* painter) {
  return [this, painter](std::string_view caption) {
    const std::string key(caption);
    if (painter) {
      const platform::Size extent = painter->measureText(caption, drawingFont());
      measuredCaptions_[key] = extent;
      return extent;
    }
    const auto known = measuredCaptions_.find(key);
    return known != measuredCaptions_.end() ? known->second : estimatedCaptionExtent(caption);
  };
}

void PageControl::layOut(platform::Painter* painter) {
  if (settings_.hideTabHeads) {
    layout_ = {};
  } else {
    TabStripShape shape;
    shape.width = windows_.clientSizeOf(window_).width;
    shape.rowHeight = settings_.tabRowHeight;
    shape.multiRow = settings_.multiRow;
    shape.showHiddenTabs = settings_.showHiddenTabs;
    shape.scrolledHeads = scrolledHeads_;
    layout_ = layoutTabStrip(tabs_, shape, measureFor(painter));
  }
  placePageArea();
}

void PageControl::placePageArea() {
  if (!pageArea_.window) return;
  const Rect area = pageArea();
  if (windows_.rectOf(pageArea_.window) == area) return;
  windows_.setRect(pageArea_.window, area);
  for (const AdoptedUnit& unit : adopted_) {
    windows_.setRect(unit.window, offsetBy(unit.storedRect, -area.x, -area.y));
  }
}

void PageControl::repaint() {
  windows_.invalidate(window_);
}

// Only under head style 0 does the page area take the current tab's own fill.
void PageControl::repaintPageOfCurrentTab() {
  if (settings_.headStyle == 0) windows_.invalidate(pageArea_.window);
}

void PageControl::writeSetting(int kindIndex, const PropertyValue& value) {
  const std::int32_t n = asNumber(value);
  const bool flag = n != 0;
  auto setColour = [&](Colour& field) {
    field = static_cast<Colour>(n);
    repaint();
  };
  auto setFlag = [&](bool& field) {
    field = flag;
    repaint();
  };
  auto setShapingFlag = [&](bool& field) {
    field = flag;
    layOut();
    repaint();
  };
  switch (kindIndex + 8) {
    case 8:
      settings_.tabPosition = std::clamp(n, 0, 3);
      layOut();
      repaint();
      break;
    case 9:
      setShapingFlag(settings_.multiRow);
      break;
    case 10: {
      const Bytes bytes = asBytes(value);
      ByteReader reader(bytes);
      if (bytes.empty()) {
        settings_.noFont = true;
        settings_.captionFont = windows_.defaultGuiFont();
      } else if (const auto font = readLogFont(reader)) {
        settings_.noFont = false;
        settings_.captionFont = *font;
      } else {
        break;
      }
      measuredCaptions_.clear();
      layOut();
      repaint();
      break;
    }
    case 11: {
      Bytes block = asBytes(value);
      if (block.empty()) {
        settings_.tabList.clear();
        break;
      }
      settings_.tabList = std::move(block);
      readTabs(settings_.tabList);
      layOut();
      repaint();
      break;
    }
    case 12:
      selectByProgram(n);
      break;
    case 13:
      setShapingFlag(settings_.hideTabHeads);
      break;
    case 14:
      settings_.headsIgnoreMouse = flag;
      clearHover();
      repaint();
      break;
    case 18:
      settings_.tabRowHeight = std::max(n, 0);
      layOut();
      repaint();
      break;
    case 19:
      settings_.headStyle = std::clamp(n, 0, 3);
      if (settings_.headStyle != 0) settings_.slantedHeads = 0;
      repaint();
      windows_.invalidate(pageArea_.window);
      break;
    case 20:
      settings_.slantedHeads = flag ? 1 : 0;
      if (flag) settings_.headStyle = 0;
      repaint();
      windows_.invalidate(pageArea_.window);
      break;
    case 21:
      settings_.headContentPlacement = std::clamp(n, 0, 1);
      repaint();
      break;
    case 22:
      settings_.headImageList1 = asBytes(value);
      break;
    case 23:
      settings_.headImageList2 = asBytes(value);
      break;
    case 24:
      settings_.scrollButtonImages = asBytes(value);
      break;
    case 25:
      settings_.containerPicture = asBytes(value);
      break;
    case 28:
      setFlag(settings_.shadedHeads);
      break;
    case 29:
      setColour(settings_.ordinaryHeadFillColour);
      break;
    case 30:
      setColour(settings_.hoverHeadFillColour);
      break;
    case 31:
      setColour(settings_.currentHeadFillColour);
      break;
    case 34:
      settings_.pageBackgroundColour = static_cast<Colour>(n);
      windows_.invalidate(pageArea_.window);
      break;
    case 35:
      setColour(settings_.headOutlineColour);
      break;
    case 38:
      setColour(settings_.ordinaryCaptionColour);
      break;
    case 39:
      setColour(settings_.hoverCaptionColour);
      break;
    case 40:
      setColour(settings_.currentCaptionColour);
      break;
    case 44:
      setColour(settings_.stripBackgroundColour);
      break;
    case 47:
      setFlag(settings_.sideCaptionLayout);
      break;
    case 48:
      setShapingFlag(settings_.showHiddenTabs);
      break;
    case 49:
      setFlag(settings_.pickDisabledTabs);
      break;
    case 53:
      setFlag(settings_.fixedShadingColours);
      break;
    case 54:
      setColour(settings_.ordinaryShadingColour);
      break;
    case 55:
      setColour(settings_.hoverShadingColour);
      break;
    case 56:
      setColour(settings_.currentShadingColour);
      break;
    case 62:
      setFlag(settings_.noHoverOnCurrentHead);
      break;
    default:
      break;
  }
}

PropertyValue PageControl::readSetting(int kindIndex) {
  switch (kindIndex + 8) {
    case 8:
      return settings_.tabPosition;
    case 9:
      return number(settings_.multiRow);
    case 10: {
      ByteWriter writer;
      writeLogFont(writer, settings_.captionFont);
      return writer.take();
    }
    case 11:
      settings_.tabList = writeTabList(tabs_);
      return settings_.tabList;
    case 12:
      return current_;
    case 13:
      return number(settings_.hideTabHeads);
    case 14:
      return number(settings_.headsIgnoreMouse);
    case 18:
      return settings_.tabRowHeight;
    case 19:
      return settings_.headStyle;
    case 20:
      return settings_.slantedHeads;
    case 21:
      return settings_.headContentPlacement;
    case 22:
      return settings_.headImageList1;
    case 23:
      return settings_.headImageList2;
    case 24:
      return settings_.scrollButtonImages;
    case 25:
      return settings_.containerPicture;
    case 28:
      return number(settings_.shadedHeads);
    case 29:
      return number(settings_.ordinaryHeadFillColour);
    case 30:
      return number(settings_.hoverHeadFillColour);
    case 31:
      return number(settings_.currentHeadFillColour);
    case 34:
      return number(settings_.pageBackgroundColour);
    case 35:
      return number(settings_.headOutlineColour);
    case 38:
      return number(settings_.ordinaryCaptionColour);
    case 39:
      return number(settings_.hoverCaptionColour);
    case 40:
      return number(settings_.currentCaptionColour);
    case 44:
      return number(settings_.stripBackgroundColour);
    case 47:
      return number(settings_.sideCaptionLayout);
    case 48:
      return number(settings_.showHiddenTabs);
    case 49:
      return number(settings_.pickDisabledTabs);
    case 53:
      return number(settings_.fixedShadingColours);
    case 54:
      return number(settings_.ordinaryShadingColour);
    case 55:
      return number(settings_.hoverShadingColour);
    case 56:
      return number(settings_.currentShadingColour);
    case 62:
      return number(settings_.noHoverOnCurrentHead);
    default:
      return std::int32_t{0};
  }
}

// The stored page has been current since creation, so selecting it again raises nothing; only
// its units are still to be shown.
void PageControl::showStoredPage() {
  reportSelection();
}

void PageControl::reportSelection() {
  host_.showContainerPage(windowId_, unitId_);
}

EventResult PageControl::raise(std::int32_t event, std::span<const std::int32_t> args) {
  return host_.raiseEvent(windowId_, unitId_, event, args);
}

// A handler may destroy the window; the unit then stops where it is.
bool PageControl::alive() const {
  return windows_.isWindow(window_);
}

void PageControl::pick(std::size_t tab) {
  const std::int32_t index[] = {static_cast<std::int32_t>(tab)};
  raise(page_control_event::kTabPressed, index);
  if (!alive() || static_cast<int>(tab) == current_ || !canPick(tab)) return;
  const EventResult answer = raise(page_control_event::kPageChanging, index);
  if (!alive() || (answer.handlerRan && answer.answer == 0)) return;
  current_ = static_cast<int>(tab);
  repaint();
  repaintPageOfCurrentTab();
  reportSelection();
  if (!alive()) return;
  raise(page_control_event::kPageChanged, {});
}

void PageControl::selectByProgram(std::int32_t page) {
  if (page < 0 || static_cast<std::size_t>(page) >= tabs_.size() || page == current_) return;
  current_ = page;
  repaint();
  repaintPageOfCurrentTab();
  reportSelection();
  if (!alive()) return;
  raise(page_control_event::kPageChanged, {});
}

std::optional<std::size_t> PageControl::tabAt(platform::Point position) const {
  const Rect strip = stripArea();
  if (!strip.contains(position)) return std::nullopt;
  return layout_.tabAt({position.x - strip.x, position.y - strip.y});
}

void PageControl::onInput(const platform::InputMessage& input) {
  using platform::InputKind;
  using platform::MouseButton;
  if (settings_.headsIgnoreMouse || settings_.hideTabHeads) return;
  const bool leftPress =
      (input.kind == InputKind::ButtonDown || input.kind == InputKind::ButtonDoubleClick) &&
      input.button == MouseButton::Left;
  if (input.kind == InputKind::MouseMove) {
    trackHover(input.position);
  } else if (leftPress) {
    const Rect strip = stripArea();
    const platform::Point inStrip{input.position.x - strip.x, input.position.y - strip.y};
    if (layout_.scrollButtons && layout_.scrollBackButton.contains(inStrip)) {
      scroll(false);
    } else if (layout_.scrollButtons && layout_.scrollForwardButton.contains(inStrip)) {
      scroll(true);
    } else if (const auto tab = tabAt(input.position)) {
      pick(*tab);
    }
  } else if (input.kind == InputKind::ButtonUp && input.button == MouseButton::Right) {
    if (const auto tab = tabAt(input.position)) {
      const std::int32_t index[] = {static_cast<std::int32_t>(*tab)};
      raise(page_control_event::kTabRightReleased, index);
    }
  }
}

// The capture is held while a head is hovered, so that leaving it is seen wherever the pointer
// goes.
void PageControl::trackHover(platform::Point position) {
  const auto tab = tabAt(position);
  if (tab == hovered_) return;
  hovered_ = tab;
  repaint();
  if (!tab) {
    releaseOwnCapture();
    return;
  }
  if (windows_.capture() != window_) windows_.setCapture(window_);
  const std::int32_t index[] = {static_cast<std::int32_t>(*tab)};
  raise(page_control_event::kTabEntered, index);
}

void PageControl::clearHover() {
  if (hovered_) repaint();
  hovered_.reset();
  releaseOwnCapture();
}

void PageControl::releaseOwnCapture() {
  if (windows_.capture() == window_) windows_.releaseCapture();
}

void PageControl::scroll(bool forward) {
  if (forward && layout_.canScrollForward) {
    ++scrolledHeads_;
  } else if (!forward && scrolledHeads_ > 0) {
    --scrolledHeads_;
  } else {
    return;
  }
  layOut();
  repaint();
}

PageControl::HeadState PageControl::stateOf(std::size_t tab) const {
  const bool current = static_cast<int>(tab) == current_;
  if (hovered_ == tab && !(current && settings_.noHoverOnCurrentHead)) return HeadState::Hovered;
  return current ? HeadState::Current : HeadState::Ordinary;
}

Colour PageControl::resolved(Colour colour) const {
  return colour == kButtonFaceColour ? windows_.systemColour(platform::SystemColour::ButtonFace)
                                     : colour;
}

Colour PageControl::headFill(const TabRecord& tab, HeadState state) const {
  const TabFillColours& own = tab.ownFillColours;
  Colour colour = 0;
  Colour shading = 0;
  switch (state) {
    case HeadState::Ordinary:
      colour =
          own.ordinary != kContainerFillColour ? own.ordinary : settings_.ordinaryHeadFillColour;
      shading = settings_.ordinaryShadingColour;
      break;
    case HeadState::Hovered:
      colour = own.hover != kContainerFillColour ? own.hover : settings_.hoverHeadFillColour;
      shading = settings_.hoverShadingColour;
      break;
    case HeadState::Current:
      colour = own.current != kContainerFillColour ? own.current : settings_.currentHeadFillColour;
      shading = settings_.currentShadingColour;
      break;
  }
  if (!settings_.shadedHeads) return resolved(colour);
  return settings_.fixedShadingColours ? resolved(shading) : shadeOf(resolved(colour));
}

Colour PageControl::captionColour(const TabRecord& tab, HeadState state) const {
  if (!tab.enabled || !windows_.isEnabled(window_)) return kDisabledCaptionColour;
  switch (state) {
    case HeadState::Hovered:
      return settings_.hoverCaptionColour;
    case HeadState::Current:
      return settings_.currentCaptionColour;
    case HeadState::Ordinary:
      break;
  }
  return settings_.ordinaryCaptionColour;
}

void PageControl::onPaint(platform::Painter& painter, const Rect&) {
  // The painter knows the real caption extents; the strip follows them from the first paint on.
  layOut(&painter);
  const Rect strip = stripArea();
  if (strip.empty()) return;
  const Colour background = resolved(settings_.stripBackgroundColour);
  painter.fill(strip, background);
  const auto font = drawingFont();
  for (const TabHead& head : layout_.heads) {
    const TabRecord& tab = tabs_[head.tab];
    const HeadState state = stateOf(head.tab);
    const Rect rect = offsetBy(head.rect, strip.x, strip.y);
    painter.fill(rect, headFill(tab, state));
    if (settings_.headStyle != 0) paintHeadEdges(painter, rect);
    painter.drawCentredLine(rect, tab.caption, font, captionColour(tab, state));
  }
  if (!layout_.scrollButtons) return;
  const bool enabled = windows_.isEnabled(window_);
  const auto arrowColour = [&](bool usable) {
    return enabled && usable ? settings_.ordinaryCaptionColour : kDisabledCaptionColour;
  };
  const Rect back = offsetBy(layout_.scrollBackButton, strip.x, strip.y);
  const Rect forward = offsetBy(layout_.scrollForwardButton, strip.x, strip.y);
  painter.fill(back, background);
  painter.drawCentredLine(back, "<", font, arrowColour(scrolledHeads_ > 0));
  painter.fill(forward, background);
  painter.drawCentredLine(forward, ">", font, arrowColour(layout_.canScrollForward));
}

// A raised head: lit on its left and top, shaded on its right.
void PageControl::paintHeadEdges(platform::Painter& painter, const Rect& head) {
  constexpr Colour kLitEdge = 0x00FFFFFF;
  constexpr Colour kShadedEdge = 0x00A0A0A0;
  painter.fill({head.x, head.y, 1, head.height}, kLitEdge);
  painter.fill({head.x, head.y, head.width, 1}, kLitEdge);
  painter.fill({head.right() - 1, head.y, 1, head.height}, kShadedEdge);
}

void PageControl::paintPageArea(platform::Painter& painter) {
  Colour fill = kButtonFaceColour;
  if (settings_.headStyle == 0) {
    const Colour own = tabs_[static_cast<std::size_t>(current_)].ownFillColours.current;
    fill = own != kContainerFillColour ? own : settings_.pageBackgroundColour;
  }
  const platform::Size client = windows_.clientSizeOf(pageArea_.window);
  painter.fill({0, 0, client.width, client.height}, resolved(fill));
}

void PageControl::PageArea::onPaint(platform::Painter& painter, const Rect&) {
  owner.paintPageArea(painter);
}

// A captured pointer must not stay with a window that can no longer receive it.
void PageControl::onShowChanging(bool shown) {
  if (!shown) clearHover();
}

void PageControl::onResized(platform::Size) {
  layOut();
  repaint();
}

void PageControl::onDestroy() {
  releaseOwnCapture();
}

void PageControl::onFinalDestroy() {
  if (created_) host_.unitEnded(windowId_, unitId_);
}

std::unique_ptr<Unit> PageControlKind::create(const UnitCreation& creation, UnitHost& host) {
  return PageControl::create(creation, host);
}

std::optional<PropertyType> PageControlKind::propertyType(int kindIndex) const {
  return pageControlPropertyType(kindIndex + 8);
}

void PageControlKind::writeProperty(Unit& unit, int kindIndex, const PropertyValue& value) {
  static_cast<PageControl&>(unit).writeSetting(kindIndex, value);
}

PropertyValue PageControlKind::readProperty(Unit& unit, int kindIndex) {
  return static_cast<PageControl&>(unit).readSetting(kindIndex);
}

std::optional<Bytes> PageControlKind::writeBlock(const Unit& unit) const {
  return writePageControlBlock(static_cast<const PageControl&>(unit).storedSettings());
}

void PageControlKind::onWindowComplete(Unit& unit) {
  static_cast<PageControl&>(unit).showStoredPage();
}

}  // namespace runtime
