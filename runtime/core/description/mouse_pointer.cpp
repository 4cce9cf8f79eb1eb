/*
 * Turns a stored pointer block into a platform cursor by using its number as an index into a fixed
 * table.
 */
#include "runtime/core/description/mouse_pointer.h"

#include <array>

namespace runtime {

std::optional<platform::Cursor> mousePointerOf(ByteSpan block) {
  using C = platform::Cursor;
  static constexpr std::array<C, 15> kStandardPointers = {
      C::None,    C::Arrow,    C::Cross,  C::IBeam,    C::Wait,   C::Help,    C::AppStarting, C::No,
      C::SizeAll, C::SizeNesw, C::SizeNs, C::SizeNwse, C::SizeWe, C::UpArrow, C::Hand};
  if (block.empty()) return std::nullopt;
  ByteReader reader(block);
  // A block under four bytes counts by its first byte alone: {14} gives Hand, while {0, 0, 0, 0}
  // selects None and so gives no pointer.
  const std::int64_t v = block.size() >= 4 ? std::int64_t{*reader.readI32LE()} : block[0];
  if (v < 0 || v >= static_cast<std::int64_t>(kStandardPointers.size())) return std::nullopt;
  const auto pointer = kStandardPointers[static_cast<std::size_t>(v)];
  if (pointer == C::None) return std::nullopt;
  return pointer;
}

}  // namespace runtime
