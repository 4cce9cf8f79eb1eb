#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/core/description/event_handler.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"
#include "runtime/core/stored/identifiers.h"

namespace runtime {

struct StoredBinding {
  std::int32_t eventIndex;
  const EventHandler* handler;  // null: no handler
};

struct FoundRecord {
  std::size_t index;
  ByteSpan bytes;  // the record proper, after its length dword
};

// One window of the stored description as loaded: its record fields and its unit data, the
// live state of its units while the window exists.
class LoadedWindow {
 public:
  WindowId windowId() const { return windowId_; }
  std::uint32_t dwordA() const { return dwordA_; }
  std::uint32_t dwordB() const { return dwordB_; }
  const std::string& text1() const { return text1_; }
  const std::string& text2() const { return text2_; }
  std::size_t unitCount() const { return unitCount_; }
  const Bytes& unitData() const { return unitData_; }

  // None for an index of unitCount() or more, or a record that no longer fits the unit data.
  std::optional<ByteSpan> recordAt(std::size_t index) const;
  std::optional<std::span<std::uint8_t>> mutableRecordAt(std::size_t index);
  // Record 0 is compared first; an identifier that is not valid finds nothing.
  std::optional<FoundRecord> recordById(UnitId unitId) const;
  std::optional<UnitId> unitIdAt(std::size_t index) const;
  // The rest of a unit record after its fields; none when nothing is left.
  std::optional<ByteSpan> propertyBlockOf(std::size_t index) const;

  // A unit record's bindings in stored order, resolved.
  std::span<const StoredBinding> bindingsOf(std::size_t index) const;
  // A menu item record's one handler; null otherwise or when it has none.
  const EventHandler* menuItemHandlerOf(std::size_t index) const;

  // Replaces removeCount bytes at position of a record with replacement, moving the rest of the
  // unit data and adjusting the record's length and the offsets of the records behind it.
  bool spliceRecord(std::size_t index, std::size_t position, std::size_t removeCount,
                    ByteSpan replacement);

  // Taken when a creation of the window begins; restoring it at the final destruction lets a
  // later creation start from the data as loaded. Restoring without a saved copy does nothing.
  void saveUnitData();
  void restoreUnitData();

 private:
  struct ResolvedRecord {
    std::vector<StoredBinding> bindings;
    const EventHandler* menuItemHandler = nullptr;
  };

  LoadedWindow() = default;
  static std::optional<LoadedWindow> read(ByteReader& reader, WindowId windowId);
  std::size_t recordsStart() const { return 8 * unitCount_; }
  std::optional<std::size_t> recordOffset(std::size_t index) const;
  bool resolveHandlers(HandlerTable handlers);

  WindowId windowId_ = 0;
  std::uint32_t dwordA_ = 0;
  std::uint32_t dwordB_ = 0;
  std::string text1_;
  std::string text2_;
  std::size_t unitCount_ = 0;
  Bytes unitData_;
  std::optional<Bytes> savedUnitData_;
  std::vector<ResolvedRecord> resolved_;

  friend std::optional<std::vector<LoadedWindow>> loadWindowDescription(ByteSpan windowData,
                                                                        HandlerTable handlers);
};

// Reads a window description in one pass and resolves every stored handler offset. None on any
// read error, a malformed record or a handler offset that the table does not hold.
std::optional<std::vector<LoadedWindow>> loadWindowDescription(ByteSpan windowData,
                                                               HandlerTable handlers);

// The first window is compared first; an identifier that is not valid finds nothing.
std::optional<std::size_t> findWindowIndex(std::span<const LoadedWindow> windows,
                                           WindowId windowId);
LoadedWindow* findWindow(std::span<LoadedWindow> windows, WindowId windowId);

}  // namespace runtime
