#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/window_handle.h"

namespace platform {

// Virtual-key codes in their classic values; the runtime's key codes are built from them.
namespace vk {
constexpr int kTab = 0x09;
constexpr int kReturn = 0x0D;
constexpr int kEscape = 0x1B;
constexpr int kF1 = 0x70;
// What a key that an input method takes for its composition reaches the program as.
constexpr int kProcessKey = 0xE5;
constexpr int kDigit0 = 0x30;
constexpr int kNumpad0 = 0x60;
constexpr int kNumpad9 = 0x69;
constexpr int kMultiply = 0x6A;
constexpr int kAdd = 0x6B;
constexpr int kSubtract = 0x6D;
constexpr int kDecimal = 0x6E;
constexpr int kDivide = 0x6F;
constexpr int kMinus = 0xBD;
constexpr int kPeriod = 0xBE;
constexpr int kSlash = 0xBF;
}  // namespace vk

struct Modifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

enum class MouseButton { Left, Right, Middle };

enum class InputKind {
  KeyDown,
  KeyUp,
  Character,
  ButtonDown,
  ButtonUp,
  ButtonDoubleClick,
  MouseMove,
  MouseWheel,
};

// One input message as the message loop fetches it, before anything dispatches it.
struct InputMessage {
  InputKind kind = InputKind::KeyDown;
  // The focused window for keys, the window under the pointer (or the capture) for the mouse.
  WindowHandle target;
  int virtualKey = 0;           // keys
  std::uint32_t character = 0;  // Character: the typed code point
  Modifiers modifiers;
  MouseButton button = MouseButton::Left;
  Point position;  // mouse: in the target's client coordinates
  int wheelDelta = 0;
};

}  // namespace platform
