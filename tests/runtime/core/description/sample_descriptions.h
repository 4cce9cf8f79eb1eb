/*
 * Supplies the identifiers, the sample window and the handler table that the description tests
 * share. The window is assembled as a spec of four unit records, and the writer turns the spec
 * into bytes, so a test can change a spec field and write it again to get the bytes it expects.
 * Tests address the records by index, 0 to 3, and check their sizes, so the order and the lengths
 * here matter.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/description/description_writer.h"
#include "runtime/core/description/event_handler.h"

namespace runtime::samples {

inline constexpr std::uint32_t kWindowKind = 0x00010001;
inline constexpr std::uint32_t kHyperLinkerKind = 0x0001001D;
inline constexpr std::uint32_t kPageControlKind = 0x00020002;
inline constexpr std::uint32_t kHtmlViewerKind = 0x00030001;
inline constexpr std::uint32_t kMainWindowId = 0x52010001;
inline constexpr std::uint32_t kWindowRecordId = 0x06010000;
inline constexpr std::uint32_t kLabel5Id = 0x16010036;
inline constexpr std::uint32_t kBox20Id = 0x16010032;
inline constexpr std::uint32_t kTabContainerId = 0x16010002;
// Zero is a usable handler offset; a binding without a handler has -1.
inline constexpr std::int32_t kCreatedOffset = 0x0000;
inline constexpr std::int32_t kDestroyOffset = 0x022E;

// GBK names of three of the program's units.
inline const std::string kLabel5Name =
    "\xB3\xAC\xBC\xB6\xC1\xB4\xBD\xD3\xBF\xF2"
    "5";  // 超级链接框5
// The literal is split before the digits because a hex escape takes in every hex digit that
// follows, so the 20 would become part of the last escape.
inline const std::string kBox20Name =
    "\xB3\xAC\xCE\xC4\xB1\xBE\xE4\xAF\xC0\xC0\xBF\xF2"
    "20";  // 超文本浏览框20
inline const std::string kTabContainerName =
    "\xB8\xDF\xBC\xB6\xD1\xA1\xD4\xF1\xBC\xD0"
    "1";  // 高级选择夹1

// The startup window's shape in small: the window's own record, a label, a box on the tab
// container and the tab container last, with the container's real list and block sizes.
inline WindowRecordSpec programShapedWindow() {
  UnitRecordSpec window{.kind = kWindowKind,
                        .left = 50,
                        .top = 50,
                        .width = 678,
                        .height = 476,
                        .flags = 1,
                        .bindings = {{0, kCreatedOffset}, {2, kDestroyOffset}},
                        .propertyBlock = Bytes(40, 0x11)};
  UnitRecordSpec label{.kind = kHyperLinkerKind,
                       .name = kLabel5Name,
                       .left = 480,
                       .top = 416,
                       .width = 184,
                       .height = 24,
                       .flags = 1,
                       .propertyBlock = Bytes(30, 0x22)};
  // The parent is given by identifier and may stand later in the list: the tab container is record
  // 3, this box is record 2.
  UnitRecordSpec box{.kind = kHtmlViewerKind,
                     .name = kBox20Name,
                     .left = 8,
                     .top = 48,
                     .width = 672,
                     .height = 352,
                     .parent = kTabContainerId,
                     .flags = 5};
  // Changing the 39 list entries or the 2206 block bytes also changes the record size of 2476 that
  // tests expect.
  UnitRecordSpec tabs{.kind = kPageControlKind,
                      .name = kTabContainerName,
                      .left = -8,
                      .width = 688,
                      .height = 400,
                      .pageChildList = std::vector<std::uint32_t>(39, 0),
                      .flags = 1,
                      .propertyBlock = Bytes(2206, 0x33)};
  tabs.pageChildList.front() = 0x1601001A;
  tabs.pageChildList.back() = 0;
  return {
      .windowId = kMainWindowId,
      .dwordA = 0x00008056,
      .dwordB = 0x1901000C,
      .placeholder = 0x00B9BFA0,
      .records = {
          {kWindowRecordId, window}, {kLabel5Id, label}, {kBox20Id, box}, {kTabContainerId, tabs}}};
}

inline Bytes programShapedDescription() {
  const WindowRecordSpec windows[] = {programShapedWindow()};
  return writeWindowData(windows);
}

// Each handler answers its own offset, so a test can tell which one a lookup found.
inline std::vector<HandlerTableEntry> programHandlers() {
  // Bindings point into the table given to the loader, and each call here builds a new one. A test
  // that compares handler addresses has to keep the table it loaded with.
  return {{kCreatedOffset, [] { return std::optional<std::int32_t>(kCreatedOffset); }},
          {kDestroyOffset, [] { return std::optional<std::int32_t>(kDestroyOffset); }}};
}

}  // namespace runtime::samples
