#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// A system window. Handles are never reused within a run, so a stale handle names no window.
struct WindowHandle {
  std::uint32_t value = 0;

  explicit operator bool() const { return value != 0; }
  friend bool operator==(const WindowHandle&, const WindowHandle&) = default;
};

}  // namespace platform

template <>
struct std::hash<platform::WindowHandle> {
  std::size_t operator()(const platform::WindowHandle& h) const noexcept {
    return std::hash<std::uint32_t>{}(h.value);
  }
};
