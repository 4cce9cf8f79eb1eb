#pragma once

#include <cstdint>
#include <cstring>

namespace runtime {

constexpr std::uint32_t kTextTypeCode = 0x80000004;

// A typed value as library commands take and return it: three 32-bit words. A text is the
// address of its first byte; on a 64-bit system that address needs both value words.
struct ArgRecord {
  std::uint32_t value = 0;
  std::uint32_t valueHigh = 0;
  std::uint32_t dataType = 0;  // 0: no value

  static ArgRecord text(const char* gbk) {
    const auto address = reinterpret_cast<std::uintptr_t>(gbk);
    return {static_cast<std::uint32_t>(address),
            static_cast<std::uint32_t>(std::uint64_t{address} >> 32), kTextTypeCode};
  }
  const char* textPointer() const {
    const std::uint64_t address = (std::uint64_t{valueHigh} << 32) | value;
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(address));
  }
  friend bool operator==(const ArgRecord&, const ArgRecord&) = default;
};
static_assert(sizeof(ArgRecord) == 12);

}  // namespace runtime
