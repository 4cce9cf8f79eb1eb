#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_client.h"
#include "runtime/core/unit.h"
#include "runtime/extui/page_control_block.h"
#include "runtime/extui/tab_list_block.h"
#include "runtime/extui/tab_strip_layout.h"

namespace runtime {

// The tab container's events.
namespace page_control_event {
constexpr std::int32_t kPageChanged = 0;
constexpr std::int32_t kPageChanging = 1;  // a handler answering 0 keeps the page
constexpr std::int32_t kTabPressed = 2;
constexpr std::int32_t kTabEntered = 3;
constexpr std::int32_t kTabRightReleased = 4;
}  // namespace page_control_event

// A live tab container: a strip of tab heads and, below it, a window of its own for the page
// area, into which the units of its pages are moved so that they never cover the heads.
class PageControl final : public Unit, public platform::WindowClient {
  struct OnlyThroughCreate {};

 public:
  PageControl(OnlyThroughCreate, UnitHost& host, const UnitCreation& creation);
  PageControl(const PageControl&) = delete;
  PageControl& operator=(const PageControl&) = delete;

  // None when the block cannot be read or a window cannot be made.
  static std::unique_ptr<PageControl> create(const UnitCreation& creation, UnitHost& host);

  platform::WindowHandle window() const override { return window_; }
  std::optional<int> currentPage() const override { return current_; }
  // Moves the unit into the page area, where it keeps its place relative to the container.
  bool adoptChild(platform::WindowHandle child) override;

  // The settings as they would be stored now, the current page included.
  PageControlSettings storedSettings() const;
  std::span<const TabRecord> tabs() const { return tabs_; }
  const TabStripLayout& stripLayout() const { return layout_; }
  // In the container's client coordinates.
  platform::Rect stripArea() const;
  platform::Rect pageArea() const;
  platform::WindowHandle pageAreaWindow() const { return pageArea_.window; }
  std::optional<std::size_t> hoveredTab() const { return hovered_; }

  void writeSetting(int kindIndex, const PropertyValue& value);
  // Reading the tab list keeps the block it builds.
  PropertyValue readSetting(int kindIndex);

  // The window is complete: the stored page is selected again and its units shown.
  void showStoredPage();

  void onPaint(platform::Painter& painter, const platform::Rect& dirty) override;
  void onInput(const platform::InputMessage& input) override;
  void onShowChanging(bool shown) override;
  void onResized(platform::Size client) override;
  void onDestroy() override;
  void onFinalDestroy() override;

 private:
  // The page area's own window: it paints the page background and clips the pages' units.
  struct PageArea final : platform::WindowClient {
    explicit PageArea(PageControl& owner) : owner(owner) {}
    void onPaint(platform::Painter& painter, const platform::Rect& dirty) override;

    PageControl& owner;
    platform::WindowHandle window;
  };

  struct AdoptedUnit {
    platform::WindowHandle window;
    platform::Rect storedRect;  // in the container's client coordinates
  };

  enum class HeadState { Ordinary, Hovered, Current };

  bool makeWindows(const UnitCreation& creation);
  void readTabs(ByteSpan block);
  void writeCaptionFont(const PageControlField& field, const PropertyValue& value);
  bool canPick(std::size_t tab) const;
  std::optional<platform::LogFont> drawingFont() const;
  platform::Size estimatedCaptionExtent(std::string_view caption) const;
  CaptionMeasure measureFor(platform::Painter* painter);
  void layOut(platform::Painter* painter = nullptr);
  void placePageArea();
  void repaint();
  void repaintPageOfCurrentTab();

  void pick(std::size_t tab);
  void selectByProgram(std::int32_t page);
  void reportSelection();
  EventResult raise(std::int32_t event, std::span<const std::int32_t> args);
  bool alive() const;

  void trackHover(platform::Point position);
  void clearHover();
  void releaseOwnCapture();
  void scroll(bool forward);
  std::optional<std::size_t> tabAt(platform::Point position) const;

  HeadState stateOf(std::size_t tab) const;
  platform::Colour resolved(platform::Colour colour) const;
  platform::Colour headFill(const TabRecord& tab, HeadState state) const;
  platform::Colour captionColour(const TabRecord& tab, HeadState state) const;
  void paintPageArea(platform::Painter& painter);
  void paintHeadEdges(platform::Painter& painter, const platform::Rect& head);

  UnitHost& host_;
  platform::WindowSystem& windows_;
  std::uint32_t windowId_;
  std::uint32_t unitId_;
  PageControlSettings settings_;
  std::vector<TabRecord> tabs_;
  int current_ = 0;
  std::optional<std::size_t> hovered_;
  std::size_t scrolledHeads_ = 0;
  TabStripLayout layout_;
  // Caption extents the painter gave; until the first paint they are estimated from the font.
  std::map<std::string, platform::Size> measuredCaptions_;
  platform::WindowHandle window_;
  PageArea pageArea_{*this};
  std::vector<AdoptedUnit> adopted_;
  // Only a unit the runtime was handed reports its end.
  bool created_ = false;
};

// The tab container kind.
class PageControlKind final : public UnitKind {
 public:
  std::string_view name() const override { return "PageControl"; }
  std::unique_ptr<Unit> create(const UnitCreation& creation, UnitHost& host) override;
  std::optional<PropertyType> propertyType(int kindIndex) const override;
  void writeProperty(Unit& unit, int kindIndex, const PropertyValue& value) override;
  PropertyValue readProperty(Unit& unit, int kindIndex) override;
  std::optional<Bytes> writeBlock(const Unit& unit) const override;
  bool takesFocus() const override { return false; }
  void onWindowComplete(Unit& unit) override;
};

}  // namespace runtime
