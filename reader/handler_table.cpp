/*
 * Maps stored handler offsets to captureless lambdas; withoutAnswer runs a handler that returns
 * nothing and gives the table the empty answer its entries expect.
 */
#include "reader/handler_table.h"

#include <array>

#include "reader/window_handlers.h"

namespace reader {

namespace {

std::optional<std::int32_t> withoutAnswer(void (*handler)()) {
  handler();
  return std::nullopt;
}

const std::array<runtime::HandlerTableEntry, 2> kHandlers = {{
    {0x0000, [] { return withoutAnswer(OnMainWindowCreated); }},
    {0x022E, [] { return withoutAnswer(OnMainWindowDestroy); }},
}};

}  // namespace

runtime::HandlerTable handlerTable() {
  return kHandlers;
}

}  // namespace reader
