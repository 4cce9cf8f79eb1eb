#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window_client.h"
#include "runtime/core/hyperlink/hyperlink_label_block.h"
#include "runtime/core/unit.h"

namespace runtime {

// A live hyperlink label: a child window showing one line in link colours that opens its target
// with the shell when the left button goes down on it.
class HyperLinker final : public Unit, public platform::WindowClient {
  struct OnlyThroughCreate {
    explicit OnlyThroughCreate() = default;
  };

 public:
  HyperLinker(OnlyThroughCreate, UnitHost& host, const UnitCreation& creation);
  HyperLinker(const HyperLinker&) = delete;
  HyperLinker& operator=(const HyperLinker&) = delete;

  // None when the block cannot be read or the window cannot be made.
  static std::unique_ptr<HyperLinker> create(const UnitCreation& creation, UnitHost& host);

  platform::WindowHandle window() const override { return window_; }
  const HyperLinkerSettings& settings() const { return settings_; }
  bool hovered() const { return hovered_; }
  bool visited() const { return visited_; }

  void writeSetting(int kindIndex, const PropertyValue& value);
  PropertyValue readSetting(int kindIndex) const;

  // Runs the open routine with the show state; true when the target was handed on.
  bool open(platform::ShowState show);

  void onPaint(platform::Painter& painter, const platform::Rect& dirty) override;
  void onInput(const platform::InputMessage& input) override;
  void onShowChanging(bool shown) override;
  void onDestroy() override;
  void onFinalDestroy() override;

 private:
  bool makeWindow(const UnitCreation& creation);
  void applyBorder();
  void repaint();
  void trackHover(platform::Point position);
  void releaseOwnCapture();
  bool isWebLink() const { return settings_.linkKind != kEmailLink; }
  bool openThroughHtmlHandler(const std::string& target, platform::ShowState show);

  UnitHost& host_;
  platform::WindowSystem& windows_;
  platform::Shell& shell_;
  std::uint32_t windowId_;
  std::uint32_t unitId_;
  HyperLinkerSettings settings_;
  platform::WindowHandle window_;
  bool hovered_ = false;
  bool visited_ = false;
};

// The hyperlink label kind.
class HyperLinkerKind final : public UnitKind {
 public:
  std::string_view name() const override { return "HyperLinker"; }
  std::unique_ptr<Unit> create(const UnitCreation& creation, UnitHost& host) override;
  std::optional<PropertyType> propertyType(int kindIndex) const override;
  void writeProperty(Unit& unit, int kindIndex, const PropertyValue& value) override;
  PropertyValue readProperty(Unit& unit, int kindIndex) override;
  std::optional<Bytes> writeBlock(const Unit& unit) const override;
  bool takesFocus() const override { return false; }
  platform::Cursor ownPointer() const override { return platform::Cursor::Hand; }
};

}  // namespace runtime
