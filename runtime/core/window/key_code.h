#pragma once

#include "platform/input.h"

namespace runtime {

constexpr int kCtrlFlag = 0x2000;
constexpr int kShiftFlag = 0x4000;
constexpr int kAltFlag = 0x8000;

// The key code of a key press: keypad digits and minus, point and slash count as the main
// keyboard's, plus the modifier flags.
int keyCodeOf(int virtualKey, const platform::Modifiers& modifiers);

}  // namespace runtime
