/*
 * Translates window settings, record flags and the stored rectangle into system styles and an
 * outer rectangle. It only computes: the caller creates the window from the result. The frame
 * styles are settled before the position, because maximising depends on them.
 */
#include "runtime/core/window/window_placement.h"

#include "runtime/core/description/unit_record.h"

namespace runtime {

WindowPlacement placeWindow(const WindowSettings& settings, std::uint32_t recordFlags,
                            const platform::Rect& storedRect, platform::Size screen) {
  namespace st = platform::style;
  namespace ex = platform::exstyle;
  WindowPlacement placement;
  auto& styles = placement.styles;
  if (recordFlags & kUnitDisabled) styles.style |= st::kDisabled;
  styles.style |= st::kClipChildren;

  if (settings.frameStyle != kNoFrame) {
    // A title or a control box is enough for a caption, but the system menu needs the control box.
    // With neither, the window has a dialog frame and no caption.
    if (!settings.title.empty() || settings.controlBox) {
      styles.style |= st::kCaption;
      if (settings.controlBox) styles.style |= st::kSystemMenu;
    }
    styles.style |= st::kDialogFrame;
  }
  switch (settings.frameStyle) {
    case kResizableFrame:
      styles.style |= st::kThickFrame;
      break;
    case kResizableToolFrame:
      styles.style |= st::kThickFrame;
      styles.exStyle |= ex::kToolWindow;
      break;
    case kFixedToolFrame:
      styles.exStyle |= ex::kToolWindow;
      break;
    case kResizableSunkenFrame:
      styles.style |= st::kThickFrame;
      styles.exStyle |= ex::kClientEdge;
      break;
    case kFixedSunkenFrame:
      styles.exStyle |= ex::kClientEdge;
      break;
    default:
      break;
  }
  if (settings.maximiseBox) styles.style |= st::kMaximizeBox;
  if (settings.minimiseBox) styles.style |= st::kMinimizeBox;

  placement.rect = storedRect;
  switch (settings.position) {
    // An 800 wide window on a 1920 wide screen starts at 560.
    case kCentredOnScreen:
      // Integer division truncates toward zero, so a window larger than the screen sticks
      // out on the left by the truncated half.
      placement.rect.x = (screen.width - storedRect.width) / 2;
      placement.rect.y = (screen.height - storedRect.height) / 2;
      break;
    case kMinimised:
      styles.style |= st::kMinimize;
      break;
    case kMaximised:
      // Tests the style set by the switch above, so a fixed frame asked to start maximised keeps
      // its stored rectangle.
      if (styles.style & st::kThickFrame) styles.style |= st::kMaximize;
      break;
    default:
      break;
  }
  if (settings.alwaysOnTop) styles.exStyle |= ex::kTopmost;
  return placement;
}

}  // namespace runtime
