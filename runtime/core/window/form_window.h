#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"
#include "runtime/core/unit.h"
#include "runtime/core/window/window_block.h"

namespace runtime {

class Runtime;

// Window event indices.
namespace window_event {
constexpr std::int32_t kCreated = 0;
constexpr std::int32_t kCloseQuery = 1;
constexpr std::int32_t kDestroyed = 2;
constexpr std::int32_t kMoved = 3;
constexpr std::int32_t kResized = 4;
constexpr std::int32_t kActivated = 5;
constexpr std::int32_t kDeactivated = 6;
constexpr std::int32_t kIdle = 7;
constexpr std::int32_t kFirstActivation = 8;
constexpr std::int32_t kShown = 10;
constexpr std::int32_t kHidden = 11;
}  // namespace window_event

// Events every kind shares.
namespace common_event {
constexpr std::int32_t kLeftDown = -1;
constexpr std::int32_t kLeftUp = -2;
constexpr std::int32_t kLeftDoubleClick = -3;
constexpr std::int32_t kRightDown = -4;
constexpr std::int32_t kRightUp = -5;
constexpr std::int32_t kMouseMove = -6;
constexpr std::int32_t kFocusReceived = -7;
constexpr std::int32_t kFocusLost = -8;
constexpr std::int32_t kKeyDown = -9;
constexpr std::int32_t kKeyUp = -10;
constexpr std::int32_t kCharacter = -11;
constexpr std::int32_t kWheel = -12;
}  // namespace common_event

// A live window of the window kind: the top-level system window of a loaded window, its
// events, its focus passing and its keyboard handling.
class FormWindow final : public Unit, public platform::WindowClient {
 public:
  // The window's system window is created hidden; none when the system refuses it.
  static std::unique_ptr<FormWindow> create(Runtime& runtime, std::uint32_t windowId,
                                            std::uint32_t ownUnitId, std::uint32_t recordFlags,
                                            const platform::Rect& storedRect,
                                            const WindowSettings& settings);
  ~FormWindow() override;

  platform::WindowHandle window() const override { return handle_; }
  std::uint32_t windowId() const { return windowId_; }
  std::uint32_t ownUnitId() const { return ownUnitId_; }
  WindowSettings& settings() { return settings_; }
  const WindowSettings& settings() const { return settings_; }
  bool alive() const { return alive_; }

  // Shows the window by its position setting (the creation sequence's first show).
  void showFirstTime();
  // The window's pre-translation of input addressed to it or to a window inside it; true
  // when the input is consumed.
  bool preTranslate(const platform::InputMessage& input);
  // Moves the focus as Tab (forward) or Shift+Tab does.
  void moveFocus(bool forward);
  // Applies a setting written at run time.
  void applySetting(WindowProperty property);

  // WindowClient.
  void onCloseRequest() override;
  bool onQueryEndSession() override;
  void onDestroy() override;
  void onFinalDestroy() override;
  void onPaint(platform::Painter& painter, const platform::Rect& dirty) override;
  void onFocusReceived() override;
  void onFocusLost() override;
  void onActivate(bool active) override;
  void onShowChanging(bool shown) override;
  void onMoved(platform::Point topLeft) override;
  void onResized(platform::Size client) override;

 private:
  FormWindow(Runtime& runtime, std::uint32_t windowId, std::uint32_t ownUnitId,
             const WindowSettings& settings);

  EventResult raise(std::int32_t eventIndex, std::span<const std::int32_t> args = {});
  // Whether a close query lets the window go: refused only when a handler answered 0.
  bool closeQueryAllows();
  bool holdsInside(platform::WindowHandle window) const;
  // The unit (by record index) that holds or contains the window, if any.
  std::optional<std::size_t> unitRecordContaining(platform::WindowHandle window) const;
  // Units focus passing may choose, in Tab order: keys rising, equal keys in falling record
  // order.
  std::vector<std::size_t> focusCandidates() const;
  void passFocus();
  void raiseInputEvent(const platform::InputMessage& input);
  // Opens the help file at the help topic, or at its contents for topic 0.
  void openHelp();
  // The background music from its start, by the play mode; what played before stops.
  void startMusic();
  // The window's own icon, or the program's when it has none.
  void applyIcon();
  // Movable and task-bar button, told to the system once either is not the default.
  void applyTopLevelHints();

  Runtime& runtime_;
  platform::WindowSystem& windows_;
  std::uint32_t windowId_;
  std::uint32_t ownUnitId_;
  WindowSettings settings_;
  platform::WindowHandle handle_;
  bool alive_ = false;
  bool firstActivationSeen_ = false;
  bool hintsApplied_ = false;
  platform::WindowHandle rememberedFocus_;
  std::shared_ptr<const platform::Picture> backgroundPicture_;
  std::unique_ptr<platform::PlayingSound> music_;  // none: nothing the system reads
};

}  // namespace runtime
