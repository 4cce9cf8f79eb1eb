/*
 * Runs a tab container made of two windows: an outer one that draws the tab heads and takes the
 * mouse, and a page area inside it that holds the adopted units. Settings and tabs feed layOut,
 * whose layout_ serves both painting and hit testing, so changes to what shapes the strip must go
 * through it. A page change, by mouse or by program, updates current_, has the host show that
 * page's units and then raises the changed event. Handlers may destroy the window, so alive() is
 * checked before work goes on after such calls.
 */
#include "runtime/extui/page_control.h"

#include <algorithm>
#include <cstdlib>

namespace runtime {

namespace {

using platform::Colour;
using platform::Rect;

constexpr Colour kDisabledCaptionColour = 0x00808080;
// A font record of height 0 asks for the default size; the estimate needs some height.
constexpr int kUnsizedFontHeight = 12;

using P = PageControlProperty;

Rect offsetBy(const Rect& rect, int dx, int dy) {
  return {rect.x + dx, rect.y + dy, rect.width, rect.height};
}

// Halfway to white: a lighter face of the head's own fill.
Colour shadeOf(Colour colour) {
  Colour shaded = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    // Each 8-bit channel is averaged on its own, so nothing carries into its neighbour: 0x40
    // becomes (64 + 255) / 2 = 159, or 0x9F.
    const Colour part = (colour >> shift) & 0xFF;
    shaded |= ((part + 0xFF) / 2) << shift;
  }
  return shaded;
}

}  // namespace

PageControl::PageControl(OnlyThroughCreate, UnitHost& host, const UnitCreation& creation)
    : host_(host),
      windows_(host.platform().windows),
      windowId_(creation.windowId),
      unitId_(creation.unitId) {}

// Returns null when the block cannot be read or a window cannot be created. The settings and tabs
// are loaded first because makeWindows lays out the strip from them.
std::unique_ptr<PageControl> PageControl::create(const UnitCreation& creation, UnitHost& host) {
  auto control = std::make_unique<PageControl>(OnlyThroughCreate{}, host, creation);
  if (!loadPageControlBlock(creation.propertyBlock, control->windows_.defaultGuiFont(),
                            control->settings_)) {
    return nullptr;
  }
  control->readTabs(control->settings_.tabList);
  const int stored = control->settings_.currentPage;
  // readTabs has already chosen the first tab that can be picked. A stored page within range
  // replaces that choice, even if the user could not pick it; -1 or a number past the last tab
  // leaves it.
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
  // The page area does not exist yet, so this only computes the strip, whose height pageArea()
  // needs for the rectangle below.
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
    // created_ is still false here, so the destruction is not reported to the host as the end of a
    // unit.
    windows_.destroyWindow(window_);
    return false;
  }
  windows_.show(pageArea_.window, ShowCommand::ShowNoActivate);
  created_ = true;
  return true;
}

void PageControl::readTabs(ByteSpan block) {
  // An empty block leaves the tabs as they are.
  if (!block.empty()) tabs_ = readTabList(block);
  // A container always has a tab to show.
  if (tabs_.empty()) tabs_.emplace_back();
  current_ = 0;
  // If no tab can be picked, tab 0 stays current, so current_ is a valid index either way.
  for (std::size_t tab = 0; tab < tabs_.size(); ++tab) {
    if (canPick(tab)) {
      current_ = static_cast<int>(tab);
      break;
    }
  }
  // The hovered index and the scroll count belong to the old list and may not fit the new one.
  hovered_.reset();
  scrolledHeads_ = 0;
}

// The tab must be a valid index. Either setting lifts one restriction only: a tab both hidden and
// disabled needs both.
bool PageControl::canPick(std::size_t tab) const {
  const TabRecord& record = tabs_[tab];
  return (record.visible || settings_.showHiddenTabs) &&
         (record.enabled || settings_.pickDisabledTabs);
}

bool PageControl::adoptChild(platform::WindowHandle child) {
  if (!windows_.isWindow(child) || !pageArea_.window) return false;
  // Read before the parent changes, while the position still counts from the old parent.
  const Rect stored = windows_.rectOf(child);
  // Adopting the same window again replaces its entry, so it is not moved twice by placePageArea.
  std::erase_if(adopted_, [&](const AdoptedUnit& unit) { return unit.window == child; });
  adopted_.push_back({child, stored});
  windows_.setParent(child, pageArea_.window);
  const Rect area = windows_.rectOf(pageArea_.window);
  // The stored position counts from the control's corner, the new one from the page area's. With
  // the page area at 0,25 a unit stored at 10,40 goes to 10,15.
  windows_.setRect(child, offsetBy(stored, -area.x, -area.y));
  return true;
}

PageControlSettings PageControl::storedSettings() const {
  PageControlSettings settings = settings_;
  // Selections change only current_, so the page in settings_ may be out of date.
  settings.currentPage = current_;
  return settings;
}

Rect PageControl::stripArea() const {
  if (settings_.hideTabHeads) return {};
  const platform::Size client = windows_.clientSizeOf(window_);
  // Limited to the client height, so that the page area's height cannot become negative: a 25 high
  // strip in a 20 high control is cut to 20 and leaves a page of 0.
  const int height = std::min(layout_.height(), client.height);
  const int top = settings_.tabPosition == kHeadsAtTheBottom ? client.height - height : 0;
  return {0, top, client.width, height};
}

// Takes what the strip leaves, on the opposite side; with the heads hidden the strip is empty and
// the page fills the control.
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

// Stands in until a painter has measured the caption. The font height may be negative, hence the
// absolute value: 8 bytes at height -12 give 8 * 12 / 2 = 48 by 12.
platform::Size PageControl::estimatedCaptionExtent(std::string_view caption) const {
  const platform::LogFont font = drawingFont().value_or(windows_.defaultGuiFont());
  const int height = font.height != 0 ? std::abs(font.height) : kUnsizedFontHeight;
  // A GBK character of two bytes is about as wide as the font is high.
  return {static_cast<int>(caption.size()) * height / 2, height};
}

// With a painter, each caption is measured and remembered; without one, the last measured size is
// used, or else the estimate. The returned function holds this and the painter by pointer, so it
// must not outlive the call it is made for.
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

// The painter is given only while painting; other callers rely on remembered or estimated sizes.
// The page area is placed last because its rectangle follows from the new strip height.
void PageControl::layOut(platform::Painter* painter) {
  if (settings_.hideTabHeads) {
    // An empty layout leaves no heads or scroll buttons from before.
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
  // layOut runs on every paint, so an unchanged rectangle must not move the units again.
  if (windows_.rectOf(pageArea_.window) == area) return;
  windows_.setRect(pageArea_.window, area);
  for (const AdoptedUnit& unit : adopted_) {
    // Worked out from the stored rectangle, not the present one, so repeated changes do not add
    // up. When the strip above grows from 20 to 40, a unit stored at y 60 goes from 40 to 20 and
    // stays put within the control.
    windows_.setRect(unit.window, offsetBy(unit.storedRect, -area.x, -area.y));
  }
}

void PageControl::repaint() {
  windows_.invalidate(window_);
}

void PageControl::repaintPageOfCurrentTab() {
  // Only the flat style colours the page by its tab; in the others a page change leaves the
  // background the same.
  if (settings_.headStyle == kFlatHeadStyle) windows_.invalidate(pageArea_.window);
}

// An unknown property is ignored. The current page and the caption font take their own paths, as
// they need more than storing; the rest are stored first and then followed by whatever layout or
// painting they affect.
void PageControl::writeSetting(int kindIndex, const PropertyValue& value) {
  const auto property = kindProperty<P>(kindIndex);
  const PageControlField* field = findSetting(kPageControlFields, property);
  if (!field) return;
  if (property == P::CurrentPage) {
    selectByProgram(asNumber(value));
    return;
  }
  if (property == P::CaptionFont) {
    writeCaptionFont(*field, value);
    return;
  }
  storeSetting(settings_, *field, value);
  switch (property) {
    case P::TabPosition:
    case P::MultiRow:
    case P::HideTabHeads:
    case P::TabRowHeight:
    case P::ShowHiddenTabs:
      layOut();
      repaint();
      break;
    case P::TabList:
      // Writing an empty list keeps the present tabs.
      if (settings_.tabList.empty()) break;
      readTabs(settings_.tabList);
      layOut();
      repaint();
      break;
    case P::HeadsIgnoreMouse:
      // onInput stops handling the mouse once this is set, so a hover left standing would keep its
      // highlight and the capture.
      clearHover();
      repaint();
      break;
    case P::HeadStyle:
      // Slanted heads go only with the flat style. Choosing another style clears them, and
      // choosing slanted heads below switches to the flat style, so the later write wins.
      if (settings_.headStyle != kFlatHeadStyle) settings_.slantedHeads = 0;
      repaint();
      windows_.invalidate(pageArea_.window);
      break;
    case P::SlantedHeads:
      if (settings_.slantedHeads != 0) settings_.headStyle = kFlatHeadStyle;
      repaint();
      windows_.invalidate(pageArea_.window);
      break;
    case P::PageBackgroundColour:
      windows_.invalidate(pageArea_.window);
      break;
    case P::HeadImageList1:
    case P::HeadImageList2:
    case P::ScrollButtonImages:
    case P::ContainerPicture:
      // Stored only; the painting here does not use these.
      break;
    default:
      repaint();
      break;
  }
}

// An empty font record chooses no font: the default GUI font stands in.
void PageControl::writeCaptionFont(const PageControlField& field, const PropertyValue& value) {
  if (asBytes(value).empty()) {
    settings_.noFont = true;
    settings_.captionFont = windows_.defaultGuiFont();
  } else if (storeSetting(settings_, field, value)) {
    settings_.noFont = false;
  } else {
    // A value that could not be stored causes no new layout.
    return;
  }
  // The remembered sizes were measured in the former font. The next paint fills them again.
  measuredCaptions_.clear();
  layOut();
  repaint();
}

PropertyValue PageControl::readSetting(int kindIndex) {
  const auto property = kindProperty<P>(kindIndex);
  const PageControlField* field = findSetting(kPageControlFields, property);
  if (!field) return std::int32_t{0};
  switch (property) {
    case P::TabList:
      // Written anew from the live tabs on each read, which also refreshes the copy in settings_.
      settings_.tabList = writeTabList(tabs_);
      return settings_.tabList;
    case P::CurrentPage:
      return current_;
    default:
      return settingValue(settings_, *field);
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

// A press raises up to three events in order: pressed, changing and changed. The first comes even
// for the current tab or one that cannot be picked.
void PageControl::pick(std::size_t tab) {
  const std::int32_t index[] = {static_cast<std::int32_t>(tab)};
  raise(page_control_event::kTabPressed, index);
  // Tested after the pressed event, because its handler may destroy the window or select a page
  // itself.
  if (!alive() || static_cast<int>(tab) == current_ || !canPick(tab)) return;
  const EventResult answer = raise(page_control_event::kPageChanging, index);
  // The change is refused only when a handler ran and answered 0; without a handler it goes ahead.
  if (!alive() || (answer.handlerRan && answer.answer == 0)) return;
  // Set before the host and the changed event are told, so that code reading the current page
  // meanwhile gets the new one.
  current_ = static_cast<int>(tab);
  repaint();
  repaintPageOfCurrentTab();
  reportSelection();
  if (!alive()) return;
  raise(page_control_event::kPageChanged, {});
}

// Raises only the changed event, and cannot be refused. It does not ask canPick, so a program can
// select a hidden or disabled tab. A page out of range or already current does nothing.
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
  // The layout counts from the strip's corner, which lies lower in the control when the heads are
  // at the bottom.
  return layout_.tabAt({position.x - strip.x, position.y - strip.y});
}

void PageControl::onInput(const platform::InputMessage& input) {
  using platform::InputKind;
  using platform::MouseButton;
  if (settings_.headsIgnoreMouse || settings_.hideTabHeads) return;
  // The second press of a double click arrives as its own kind and counts as a press, so quick
  // clicks on a scroll button are not lost.
  const bool leftPress =
      (input.kind == InputKind::ButtonDown || input.kind == InputKind::ButtonDoubleClick) &&
      input.button == MouseButton::Left;
  if (input.kind == InputKind::MouseMove) {
    trackHover(input.position);
  } else if (leftPress) {
    const Rect strip = stripArea();
    const platform::Point inStrip{input.position.x - strip.x, input.position.y - strip.y};
    // The scroll buttons are tested before the heads, so a press on a button does not pick a tab
    // behind it.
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
  // Moves within the same head end here, so the entered event comes once per entry.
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
  // Releases the capture only if this window holds it, so another window's capture is left alone.
  releaseOwnCapture();
}

void PageControl::releaseOwnCapture() {
  if (windows_.capture() == window_) windows_.releaseCapture();
}

void PageControl::scroll(bool forward) {
  // Scrolling goes by whole heads. Its forward limit comes from the last layout, its backward
  // limit is zero, and at either limit nothing is redrawn.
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
  // Hovering wins over being current unless the setting reserves the current look for the current
  // head.
  if (hovered_ == tab && !(current && settings_.noHoverOnCurrentHead)) return HeadState::Hovered;
  return current ? HeadState::Current : HeadState::Ordinary;
}

Colour PageControl::resolved(Colour colour) const {
  return drawnColour(colour, windows_);
}

// A tab's own colour wins unless it is kContainerFillColour, which means the container's setting
// for that state.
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
  // Fixed shading takes the container's shading colour and passes over the tab's own fill.
  // Otherwise the fill is resolved first, since shadeOf works on its colour channels.
  return settings_.fixedShadingColours ? resolved(shading) : shadeOf(resolved(colour));
}

Colour PageControl::captionColour(const TabRecord& tab, HeadState state) const {
  // A disabled tab or control looks disabled whatever the head's state.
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
  // Empty when the heads are hidden, and also when the control has no room for them.
  if (strip.empty()) return;
  const Colour background = resolved(settings_.stripBackgroundColour);
  painter.fill(strip, background);
  const auto font = drawingFont();
  for (const TabHead& head : layout_.heads) {
    const TabRecord& tab = tabs_[head.tab];
    const HeadState state = stateOf(head.tab);
    const Rect rect = offsetBy(head.rect, strip.x, strip.y);
    painter.fill(rect, headFill(tab, state));
    if (settings_.headStyle != kFlatHeadStyle) paintHeadEdges(painter, rect);
    painter.drawCentredLine(rect, tab.caption, font, captionColour(tab, state));
  }
  if (!layout_.scrollButtons) return;
  const bool enabled = windows_.isEnabled(window_);
  const auto arrowColour = [&](bool usable) {
    // An arrow looks usable only while the control is enabled and there is something to scroll to
    // on that side, the same limits scroll() applies.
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
  // Painted last, so the top right pixel takes the shaded colour.
  painter.fill({head.right() - 1, head.y, 1, head.height}, kShadedEdge);
}

void PageControl::paintPageArea(platform::Painter& painter) {
  Colour fill = kButtonFaceColour;
  if (settings_.headStyle == kFlatHeadStyle) {
    // The index holds because readTabs leaves at least one tab and page selections are checked
    // against the list.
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
  // A new width can change how the heads are arranged, and a new height moves a strip at the
  // bottom.
  layOut();
  repaint();
}

void PageControl::onDestroy() {
  releaseOwnCapture();
}

void PageControl::onFinalDestroy() {
  // Skipped for a control whose creation failed, which the host never received as a unit.
  if (created_) host_.unitEnded(windowId_, unitId_);
}

std::unique_ptr<Unit> PageControlKind::create(const UnitCreation& creation, UnitHost& host) {
  return PageControl::create(creation, host);
}

std::optional<PropertyType> PageControlKind::propertyType(int kindIndex) const {
  return settingType(kPageControlFields, kindIndex);
}

void PageControlKind::writeProperty(Unit& unit, int kindIndex, const PropertyValue& value) {
  // The casts in these methods rely on the unit having been made by this kind's create.
  static_cast<PageControl&>(unit).writeSetting(kindIndex, value);
}

PropertyValue PageControlKind::readProperty(Unit& unit, int kindIndex) {
  return static_cast<PageControl&>(unit).readSetting(kindIndex);
}

std::optional<Bytes> PageControlKind::writeBlock(const Unit& unit) const {
  return writePageControlBlock(static_cast<const PageControl&>(unit).storedSettings());
}

void PageControlKind::onWindowComplete(Unit& unit) {
  // Waits for the completion notice because the units of the page exist only once the whole window
  // is built.
  static_cast<PageControl&>(unit).showStoredPage();
}

}  // namespace runtime
