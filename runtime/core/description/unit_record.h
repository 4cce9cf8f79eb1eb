#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/identifiers.h"

namespace runtime {

class LoadedWindow;

inline constexpr std::uint32_t kUnitVisible = 1u << 0;
inline constexpr std::uint32_t kUnitDisabled = 1u << 1;
inline constexpr std::uint32_t kUnitTabStop = 1u << 2;

struct RecordBinding {
  std::int32_t eventIndex;
  std::int32_t handlerOffset;  // -1: no handler
};

// One unit record (any record but a menu item's) as stored. Positions count from the record's
// first byte; the spans and the view are valid until the unit data next changes.
struct UnitRecordView {
  DataTypeId kind = 0;
  UnitId sharedBinding = 0;
  std::string name;
  std::size_t objectSlotPosition = 0;
  std::size_t cursorSlotPosition = 0;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  UnitId parent = 0;
  std::vector<UnitId> pageChildList;
  std::size_t mousePointerBlockPosition = 0;  // its length dword
  ByteSpan mousePointerBlock;
  std::size_t tagTextPosition = 0;
  std::string tagText;
  std::size_t flagsPosition = 0;
  std::uint32_t flags = 0;
  std::int32_t focusOrderKey = 0;
  std::vector<RecordBinding> bindings;
  ByteSpan propertyBlock;  // empty: the unit has none and takes its kind's defaults
};

// A menu item record: laid out as a unit record up to its second text, then its own fields.
struct MenuItemRecordView {
  DataTypeId kind = 0;
  UnitId sharedBinding = 0;
  std::string name;
  std::string caption;
  std::int32_t handlerOffset = -1;
};

// The first two fields, common to every record.
struct RecordHead {
  DataTypeId kind;
  UnitId sharedBinding;
};

// Each answers none when the record is too short for its fields or a count or block does not fit.
std::optional<RecordHead> parseRecordHead(ByteSpan record);
std::optional<UnitRecordView> parseUnitRecord(ByteSpan record);
std::optional<MenuItemRecordView> parseMenuItemRecord(ByteSpan record);

enum class RecordRectField { Left, Top, Width, Height };

// Writers of the common properties kept in a loaded window's live records. Each answers false,
// changing nothing, when the record does not exist or cannot be parsed.
bool writeRecordRectField(LoadedWindow& window, std::size_t recordIndex, RecordRectField field,
                          std::int32_t value);
// flag: kUnitVisible or kUnitDisabled.
bool writeRecordFlag(LoadedWindow& window, std::size_t recordIndex, std::uint32_t flag, bool on);
// Stored up to the text's first zero byte, since the stored text ends there.
bool setTagText(LoadedWindow& window, std::size_t recordIndex, std::string_view text);
bool setMousePointerBlock(LoadedWindow& window, std::size_t recordIndex, ByteSpan block);

}  // namespace runtime
