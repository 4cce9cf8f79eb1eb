#pragma once

#include <gdk/gdk.h>

#include "platform/input.h"

namespace platform::gtk {

// The classic virtual-key code of a key, from the keyval that the key gives without Shift,
// Ctrl or Alt (so Shift+1 is still the key "1"); 0 for a key that has none.
int virtualKeyOf(guint unmodifiedKeyval);

// The keyval of the event's key with only Num Lock applied.
guint unmodifiedKeyvalOf(const GdkEventKey& event);

Modifiers modifiersOf(guint state);

}  // namespace platform::gtk
