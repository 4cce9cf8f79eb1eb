#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/core/stored/byte_writer.h"

namespace runtime {

// The writing side of the stored window description, for the build step that packs a window
// and for tests. Reserved fields are written as 0 and a unit record's second text empty.

struct StoredBindingSpec {
  std::int32_t eventIndex;
  std::int32_t handlerOffset;  // -1: no handler
};

struct UnitRecordSpec {
  std::uint32_t kind = 0;
  std::uint32_t sharedBinding = 0;
  std::string name{};  // GBK
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::uint32_t parent = 0;
  std::vector<std::uint32_t> pageChildList{};
  Bytes mousePointerBlock{0, 0, 0, 0};
  std::string tagText{};
  std::uint32_t flags = 0;
  std::int32_t focusOrderKey = 0;
  std::vector<StoredBindingSpec> bindings{};
  Bytes propertyBlock{};  // empty: no block
};

// The record proper, without its length dword.
Bytes writeUnitRecord(const UnitRecordSpec& record);

struct UnitEntrySpec {
  std::uint32_t unitId;
  UnitRecordSpec record;
};

struct WindowRecordSpec {
  std::uint32_t windowId;
  std::uint32_t dwordA = 0, dwordB = 0;
  std::string text1{}, text2{};
  std::uint32_t placeholder = 0;
  std::vector<UnitEntrySpec> records{};
};

// The identifiers, the offsets and the records, back to back in the given order.
Bytes writeUnitData(std::span<const UnitEntrySpec> records);
// The window index, then each window's record.
Bytes writeWindowData(std::span<const WindowRecordSpec> windows);

}  // namespace runtime
