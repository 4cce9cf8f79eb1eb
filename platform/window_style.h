#pragma once

#include <cstdint>

namespace platform {

// Window and extended styles keep the classic bit values, since stored styles and the
// window kind's rules are stated in them.
namespace style {
constexpr std::uint32_t kBorder = 0x00800000;
constexpr std::uint32_t kDialogFrame = 0x00400000;
constexpr std::uint32_t kCaption = 0x00C00000;  // border and dialog frame together
constexpr std::uint32_t kSystemMenu = 0x00080000;
constexpr std::uint32_t kThickFrame = 0x00040000;
constexpr std::uint32_t kMinimizeBox = 0x00020000;
constexpr std::uint32_t kMaximizeBox = 0x00010000;
constexpr std::uint32_t kTabStop = 0x00010000;  // on child windows the bit means tab stop
constexpr std::uint32_t kChild = 0x40000000;
constexpr std::uint32_t kVisible = 0x10000000;
constexpr std::uint32_t kDisabled = 0x08000000;
constexpr std::uint32_t kClipSiblings = 0x04000000;
constexpr std::uint32_t kClipChildren = 0x02000000;
constexpr std::uint32_t kMinimize = 0x20000000;
constexpr std::uint32_t kMaximize = 0x01000000;
}  // namespace style

namespace exstyle {
constexpr std::uint32_t kDialogModalFrame = 0x00000001;
constexpr std::uint32_t kTopmost = 0x00000008;
constexpr std::uint32_t kToolWindow = 0x00000080;
constexpr std::uint32_t kClientEdge = 0x00000200;
constexpr std::uint32_t kStaticEdge = 0x00020000;
}  // namespace exstyle

struct WindowStyles {
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  friend bool operator==(const WindowStyles&, const WindowStyles&) = default;
};

}  // namespace platform
