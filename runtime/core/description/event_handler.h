#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace runtime {

// One of the program's handlers. It may give an event answer; none is no answer.
using EventHandler = std::function<std::optional<std::int32_t>()>;

// The stored descriptions name handlers by offset; this table turns an offset into the handler.
struct HandlerTableEntry {
  std::int32_t offset;
  EventHandler handler;
};

// Must outlive every loaded window, whose bindings point into it.
using HandlerTable = std::span<const HandlerTableEntry>;

}  // namespace runtime
