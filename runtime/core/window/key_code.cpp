/*
 * Folds keypad keys onto their main-keyboard twins and adds the modifier flags, so that one number
 * identifies a key press.
 */
#include "runtime/core/window/key_code.h"

namespace runtime {

int keyCodeOf(int virtualKey, const platform::Modifiers& modifiers) {
  namespace vk = platform::vk;
  int code = virtualKey;
  // Ctrl with keypad 5 gives kDigit0 + 5 + 0x2000.
  if (code >= vk::kNumpad0 && code <= vk::kNumpad9) {
    code = vk::kDigit0 + (code - vk::kNumpad0);
  } else if (code == vk::kSubtract) {
    code = vk::kMinus;
  } else if (code == vk::kDecimal) {
    code = vk::kPeriod;
  } else if (code == vk::kDivide) {
    code = vk::kSlash;
  }
  if (modifiers.ctrl) code += kCtrlFlag;
  if (modifiers.shift) code += kShiftFlag;
  if (modifiers.alt) code += kAltFlag;
  return code;
}

}  // namespace runtime
