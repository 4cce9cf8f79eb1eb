#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/web_control.h"
#include "platform/window_client.h"
#include "runtime/browserbox/browser_box_block.h"
#include "runtime/core/unit.h"

namespace runtime {

// The child identifier the hosted control's window gets inside its box.
inline constexpr int kWebControlChildId = 0xE900;

// Events of a browser box, by event index.
namespace html_viewer_event {
inline constexpr std::int32_t kBeforeNavigate = 0;
inline constexpr std::int32_t kNavigateComplete = 1;
inline constexpr std::int32_t kDownloadBegin = 2;
inline constexpr std::int32_t kProgressChange = 3;
inline constexpr std::int32_t kDownloadComplete = 4;
inline constexpr std::int32_t kDocumentComplete = 5;
inline constexpr std::int32_t kStatusTextChange = 6;
inline constexpr std::int32_t kTitleChange = 7;
inline constexpr std::int32_t kCommandStateChange = 8;
inline constexpr std::int32_t kNewWindow = 9;
}  // namespace html_viewer_event

// The argument of the progress event: MulDiv(progress, 100, maximum) rounded to nearest, halves
// away from zero, 100 for a maximum of 0 and -1 when the result does not fit in 32 bits.
std::int32_t progressPercent(std::int32_t progress, std::int32_t maximum);

// A live browser box: a child window hosting one web control, forwarding its settings to the
// control and raising the control's notifications as the unit's events.
class HtmlViewer final : public Unit,
                         public platform::WindowClient,
                         public platform::WebControlEvents {
  struct OnlyThroughCreate {};

 public:
  HtmlViewer(OnlyThroughCreate, UnitHost& host, const UnitCreation& creation);
  HtmlViewer(const HtmlViewer&) = delete;
  HtmlViewer& operator=(const HtmlViewer&) = delete;

  // None when the block cannot be read or the window or the control cannot be made.
  static std::unique_ptr<HtmlViewer> create(const UnitCreation& creation, UnitHost& host);

  platform::WindowHandle window() const override { return window_; }
  const BrowserBoxSettings& settings() const { return settings_; }

  void writeSetting(int kindIndex, const PropertyValue& value);
  PropertyValue readSetting(int kindIndex);

  // platform::WindowClient
  void onDestroy() override;
  void onFinalDestroy() override;
  void onFocusReceived() override;
  void onResized(platform::Size client) override;

  // platform::WebControlEvents
  bool onBeforeNavigate(const std::string& address) override;
  void onNavigateComplete(const std::string& address) override;
  void onDownloadBegin() override;
  void onProgressChange(std::int32_t progress, std::int32_t maximum) override;
  void onDownloadComplete() override;
  void onDocumentComplete(const std::string& address) override;
  void onStatusTextChange(const std::string& text) override;
  void onTitleChange(const std::string& title) override;
  void onCommandStateChange(std::int32_t command, bool enabled) override;
  bool onNewWindow() override;

 private:
  bool makeWindow(const UnitCreation& creation);
  bool makeControl();
  void applyZoom();
  void navigate();
  EventResult raise(std::int32_t eventIndex, std::span<const std::int32_t> args = {});
  // Raises a navigation event with its address readable as property 11 meanwhile.
  EventResult raiseWithAddress(std::int32_t eventIndex, const std::string& address);
  static bool cancels(const EventResult& result);

  UnitHost& host_;
  platform::WindowSystem& windows_;
  std::uint32_t windowId_;
  std::uint32_t unitId_;
  BrowserBoxSettings settings_;
  platform::WindowHandle window_;
  std::unique_ptr<platform::WebControl> control_;
  // Only a box the runtime has been given tells it that it has ended.
  bool handedOut_ = false;
  std::string statusText_;
  std::optional<std::string> eventAddress_;
  // The new title while the title event is raised; otherwise the title last read.
  std::string titleText_;
  bool titleValid_ = false;
};

// The browser box kind.
class HtmlViewerKind final : public UnitKind {
 public:
  std::string_view name() const override { return "HtmlViewer"; }
  std::unique_ptr<Unit> create(const UnitCreation& creation, UnitHost& host) override;
  std::optional<PropertyType> propertyType(int kindIndex) const override;
  void writeProperty(Unit& unit, int kindIndex, const PropertyValue& value) override;
  PropertyValue readProperty(Unit& unit, int kindIndex) override;
  std::optional<Bytes> writeBlock(const Unit& unit) const override;
  bool takesFocus() const override { return true; }
};

}  // namespace runtime
