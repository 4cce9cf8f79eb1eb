#pragma once

#include "runtime/core/description/event_handler.h"

namespace reader {

// The program's handlers by the offsets the stored description names them with.
runtime::HandlerTable handlerTable();

}  // namespace reader
