#pragma once

#include <optional>

#include "platform/window_system.h"
#include "runtime/core/stored/byte_reader.h"

namespace runtime {

// A unit's own mouse pointer from its stored block: an index into the standard pointers, or
// none. Cursor-file images are not decoded, so such a block gives no pointer of its own.
std::optional<platform::Cursor> mousePointerOf(ByteSpan block);

}  // namespace runtime
