/*
 * Translates GDK keys into virtual-key codes and modifier flags. virtualKeyOf tries the ranges,
 * then the single keys, and gives 0 when neither holds the keyval. It expects a keyval free of
 * Shift, which unmodifiedKeyvalOf gets by translating the hardware key afresh; modifiersOf reads
 * the state bits separately.
 */
#include "platform/gtk/key_codes.h"

#include <array>
#include <utility>

namespace platform::gtk {

namespace {

// Both ends are inclusive, and the virtual keys must run in the same order as the keyvals.
struct KeyRange {
  guint firstKeyval;
  guint lastKeyval;
  int firstVirtualKey;
};

// Ranges of keyvals that map one to one onto a range of virtual keys.
constexpr std::array kKeyRanges{
    KeyRange{GDK_KEY_0, GDK_KEY_9, vk::kDigit0}, KeyRange{GDK_KEY_A, GDK_KEY_Z, 0x41},
    KeyRange{GDK_KEY_a, GDK_KEY_z, 0x41},        KeyRange{GDK_KEY_KP_0, GDK_KEY_KP_9, vk::kNumpad0},
    KeyRange{GDK_KEY_F1, GDK_KEY_F24, vk::kF1},
};

// Several keyvals may share a code, as both Shift keys give 0x10, so a code does not lead back to
// one key. Shifted symbols such as GDK_KEY_exclam are absent and give 0.
constexpr std::pair<guint, int> kSingleKeys[] = {
    {GDK_KEY_BackSpace, 0x08},
    {GDK_KEY_Tab, vk::kTab},
    {GDK_KEY_ISO_Left_Tab, vk::kTab},
    {GDK_KEY_KP_Tab, vk::kTab},
    {GDK_KEY_Clear, 0x0C},
    {GDK_KEY_KP_Begin, 0x0C},
    {GDK_KEY_Return, vk::kReturn},
    {GDK_KEY_KP_Enter, vk::kReturn},
    {GDK_KEY_Shift_L, 0x10},
    {GDK_KEY_Shift_R, 0x10},
    {GDK_KEY_Control_L, 0x11},
    {GDK_KEY_Control_R, 0x11},
    {GDK_KEY_Alt_L, 0x12},
    {GDK_KEY_Alt_R, 0x12},
    {GDK_KEY_Pause, 0x13},
    {GDK_KEY_Caps_Lock, 0x14},
    {GDK_KEY_Escape, vk::kEscape},
    {GDK_KEY_space, 0x20},
    {GDK_KEY_KP_Space, 0x20},
    {GDK_KEY_Page_Up, 0x21},
    {GDK_KEY_KP_Page_Up, 0x21},
    {GDK_KEY_Page_Down, 0x22},
    {GDK_KEY_KP_Page_Down, 0x22},
    {GDK_KEY_End, 0x23},
    {GDK_KEY_KP_End, 0x23},
    {GDK_KEY_Home, 0x24},
    {GDK_KEY_KP_Home, 0x24},
    {GDK_KEY_Left, 0x25},
    {GDK_KEY_KP_Left, 0x25},
    {GDK_KEY_Up, 0x26},
    {GDK_KEY_KP_Up, 0x26},
    {GDK_KEY_Right, 0x27},
    {GDK_KEY_KP_Right, 0x27},
    {GDK_KEY_Down, 0x28},
    {GDK_KEY_KP_Down, 0x28},
    {GDK_KEY_Print, 0x2C},
    {GDK_KEY_Insert, 0x2D},
    {GDK_KEY_KP_Insert, 0x2D},
    {GDK_KEY_Delete, 0x2E},
    {GDK_KEY_KP_Delete, 0x2E},
    {GDK_KEY_Menu, 0x5D},
    {GDK_KEY_KP_Multiply, vk::kMultiply},
    {GDK_KEY_KP_Add, vk::kAdd},
    {GDK_KEY_KP_Subtract, vk::kSubtract},
    {GDK_KEY_KP_Decimal, vk::kDecimal},
    {GDK_KEY_KP_Divide, vk::kDivide},
    {GDK_KEY_Num_Lock, 0x90},
    {GDK_KEY_Scroll_Lock, 0x91},
    {GDK_KEY_semicolon, 0xBA},
    {GDK_KEY_equal, 0xBB},
    {GDK_KEY_comma, 0xBC},
    {GDK_KEY_minus, vk::kMinus},
    {GDK_KEY_period, vk::kPeriod},
    {GDK_KEY_slash, vk::kSlash},
    {GDK_KEY_grave, 0xC0},
    {GDK_KEY_bracketleft, 0xDB},
    {GDK_KEY_backslash, 0xDC},
    {GDK_KEY_bracketright, 0xDD},
    {GDK_KEY_apostrophe, 0xDE},
    {GDK_KEY_Super_L, 0x5B},
    {GDK_KEY_Super_R, 0x5C},
};

}  // namespace

int virtualKeyOf(guint keyval) {
  for (const KeyRange& range : kKeyRanges) {
    if (keyval >= range.firstKeyval && keyval <= range.lastKeyval) {
      // GDK_KEY_c lies two past GDK_KEY_a, so it gives 0x41 + 2 = 0x43, and GDK_KEY_C gives the
      // same.
      return range.firstVirtualKey + static_cast<int>(keyval - range.firstKeyval);
    }
  }
  for (const auto& [key, code] : kSingleKeys) {
    if (key == keyval) return code;
  }
  return 0;
}

guint unmodifiedKeyvalOf(const GdkEventKey& event) {
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(event.window));
  guint keyval = 0;
  // Num Lock stays because it changes which key a keypad key is: GDK_KEY_KP_4 maps into the numpad
  // range, GDK_KEY_KP_Left to 0x25. The event's group is passed too, so the active layout still
  // counts.
  const auto numLockOnly = static_cast<GdkModifierType>(event.state & GDK_MOD2_MASK);
  if (gdk_keymap_translate_keyboard_state(keymap, event.hardware_keycode, numLockOnly, event.group,
                                          &keyval, nullptr, nullptr, nullptr)) {
    return keyval;
  }
  // When the keymap has no translation, the event's own keyval serves, with its modifiers applied.
  return event.keyval;
}

// Other bits, such as Caps Lock and Num Lock, are ignored.
Modifiers modifiersOf(guint state) {
  return Modifiers{.ctrl = (state & GDK_CONTROL_MASK) != 0,
                   .shift = (state & GDK_SHIFT_MASK) != 0,
                   .alt = (state & GDK_MOD1_MASK) != 0};
}

}  // namespace platform::gtk
