/*
 * Checks how a virtual key and its modifiers become one key code.
 */
#include <gtest/gtest.h>

#include "runtime/core/window/key_code.h"

namespace runtime {
namespace {

// Shift adds 0x4000, ctrl 0x2000 and alt 0x8000, so all three add 0xE000; Escape is 27, or 0x1B,
// and with shift gives 0x401B. Keypad digits, minus, point and slash turn into their main-keyboard
// codes, while multiply and add keep their own.
TEST(KeyCode, KeypadCountsAsTheMainKeyboardAndModifiersAddFlags) {
  namespace vk = platform::vk;
  struct Case {
    int virtualKey;
    platform::Modifiers modifiers;
    int code;
  };
  const Case cases[] = {
      {vk::kEscape, {}, 27},
      {vk::kEscape, {.shift = true}, 0x401B},
      {vk::kEscape, {.ctrl = true}, 0x201B},
      {vk::kEscape, {.alt = true}, 0x801B},
      {vk::kTab, {.shift = true}, 0x4009},
      {vk::kNumpad0, {}, '0'},
      {vk::kNumpad0 + 7, {}, '7'},
      {vk::kNumpad9, {.ctrl = true}, 0x2000 + '9'},
      {vk::kSubtract, {}, vk::kMinus},
      {vk::kDecimal, {}, vk::kPeriod},
      {vk::kDivide, {}, vk::kSlash},
      {vk::kMultiply, {}, vk::kMultiply},
      {vk::kAdd, {}, vk::kAdd},
      {'A', {.ctrl = true, .shift = true, .alt = true}, 0xE000 + 'A'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keyCodeOf(c.virtualKey, c.modifiers), c.code) << std::hex << c.virtualKey;
  }
}

}  // namespace
}  // namespace runtime
