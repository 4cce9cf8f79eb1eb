// Loads arbitrary bytes as a window description, then walks and changes whatever loaded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/core/description/binding_lookup.h"
#include "runtime/core/description/event_handler.h"
#include "runtime/core/description/stored_description.h"
#include "runtime/core/description/unit_record.h"
#include "runtime/core/stored/byte_reader.h"

namespace {

// The table is static, so the reference stays valid from one input to the next. Both entries
// return an empty optional.
const std::vector<runtime::HandlerTableEntry>& handlers() {
  static const std::vector<runtime::HandlerTableEntry> table{
      {0x0000, [] { return std::optional<std::int32_t>(); }},
      {0x022E, [] { return std::optional<std::int32_t>(); }}};
  return table;
}

void walkRecords(runtime::LoadedWindow& window, std::span<const runtime::LoadedWindow> windows,
                 runtime::ByteSpan input) {
  for (std::size_t index = 0; index < window.unitCount(); ++index) {
    // Dereferenced unchecked, which relies on index staying below unitCount.
    const runtime::UnitId unitId = *window.unitIdAt(index);
    window.recordById(unitId);
    window.propertyBlockOf(index);
    for (std::int32_t event : {-1, 0, 2}) {
      runtime::lookUpBinding(windows, window.windowId(), unitId, event,
                             [](runtime::DataTypeId kind) { return kind != 0; });
    }
  }
  // Run outside the loop, so even a window without units gets a lookup, here with a filter that
  // accepts every data type.
  runtime::lookUpBinding(windows, window.windowId(), 0, 0,
                         [](runtime::DataTypeId) { return true; });

  // The save has to come before the first write below, for the restore at the end to pair with it.
  window.saveUnitData();
  // Runs one index past the last unit, so the writers also meet an index the first loop never
  // uses.
  for (std::size_t index = 0; index <= window.unitCount(); ++index) {
    runtime::writeRecordRectField(window, index, runtime::RecordRectField::Height, -1);
    runtime::writeRecordFlag(window, index, runtime::kUnitDisabled, true);
    // The text is the input's first 0 to 6 bytes: 13 bytes of input give 6. A remainder never
    // exceeds the size, so the view stays inside the input.
    runtime::setTagText(
        window, index,
        std::string_view(reinterpret_cast<const char*>(input.data()), input.size() % 7));
    runtime::setMousePointerBlock(window, index, input.first(input.size() % 5));
    if (auto record = window.recordAt(index)) runtime::parseUnitRecord(*record);
  }
  window.restoreUnitData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const runtime::ByteSpan input(data, size);
  auto windows = runtime::loadWindowDescription(input, handlers());
  if (!windows) return 0;
  // Lookups get the whole list, which includes the window being changed.
  for (runtime::LoadedWindow& window : *windows) walkRecords(window, *windows, input);
  return 0;
}
