/*
 * Loads stored window descriptions and keeps each window's unit data as one live byte buffer. The
 * buffer holds the identifiers, then the offsets, then the records, each behind a length dword.
 * Loading reads the windows one after another, then turns their handler offsets into pointers,
 * kept beside the buffer by record index. Accessors locate a record afresh through recordOffset,
 * and spliceRecord edits the buffer itself, so a span handed out earlier must not be used after a
 * splice or a restore.
 */
#include "runtime/core/description/stored_description.h"

#include <algorithm>
#include <limits>

#include "runtime/core/description/unit_record.h"
#include "runtime/core/stored/block_field_reader.h"
#include "runtime/core/stored/little_endian.h"

namespace runtime {
namespace {

std::uint32_t readU32At(const Bytes& bytes, std::size_t position) {
  return loadU32LE(std::span(bytes).subspan(position).first<4>());
}

void writeU32At(Bytes& bytes, std::size_t position, std::uint32_t value) {
  storeU32LE(std::span(bytes).subspan(position).first<4>(), value);
}

// Offset -1 is no handler; an offset the table does not hold makes the description unreadable.
std::optional<const EventHandler*> resolveOffset(HandlerTable handlers, std::int32_t offset) {
  // This is a filled optional holding a null pointer, unlike the nullopt below. Callers must test
  // the optional to detect failure, not the pointer.
  if (offset == -1) return nullptr;
  auto entry = std::find_if(handlers.begin(), handlers.end(),
                            [offset](const HandlerTableEntry& e) { return e.offset == offset; });
  if (entry == handlers.end()) return std::nullopt;
  return &entry->handler;
}

}  // namespace

std::optional<LoadedWindow> LoadedWindow::read(ByteReader& reader, WindowId windowId) {
  LoadedWindow window;
  window.windowId_ = windowId;
  BlockFieldReader fields(reader.rest());
  fields.read(window.dwordA_);
  fields.read(window.dwordB_);
  fields.read(window.text1_);
  fields.read(window.text2_);
  std::int32_t unitCount = 0;
  fields.read(unitCount);
  fields.read(window.unitData_);
  if (!fields.ok()) return std::nullopt;
  // The identifier and offset tables must fit the unit data.
  if (unitCount < 0 || static_cast<std::size_t>(unitCount) > window.unitData_.size() / 8) {
    return std::nullopt;
  }
  window.unitCount_ = static_cast<std::size_t>(unitCount);
  // The fields were read from a view of the remaining bytes, so the caller's reader still stands
  // at this window's start. Without the skip the next window would be read from the same place.
  reader.skip(fields.offset());
  return window;
}

bool LoadedWindow::resolveHandlers(HandlerTable handlers) {
  // Menu items get an entry too, so that a record's index is also its index in resolved_.
  resolved_.assign(unitCount_, ResolvedRecord{});
  for (std::size_t index = 0; index < unitCount_; ++index) {
    auto record = recordAt(index);
    if (!record) return false;
    ResolvedRecord& resolved = resolved_[index];
    if (isMenuItemIdentifier(*unitIdAt(index))) {
      auto item = parseMenuItemRecord(*record);
      if (!item) return false;
      auto handler = resolveOffset(handlers, item->handlerOffset);
      if (!handler) return false;
      resolved.menuItemHandler = *handler;
      continue;
    }
    auto unit = parseUnitRecord(*record);
    if (!unit) return false;
    for (const RecordBinding& binding : unit->bindings) {
      auto handler = resolveOffset(handlers, binding.handlerOffset);
      if (!handler) return false;
      resolved.bindings.push_back({binding.eventIndex, *handler});
    }
  }
  return true;
}

// Checks a record against the buffer as it is now and gives the offset of its length dword,
// counted from recordsStart(). The sums are made in 64 bits: in 32 bits an offset of 0xFFFFFFFE
// plus 4 would wrap to 2 and pass the check.
std::optional<std::size_t> LoadedWindow::recordOffset(std::size_t index) const {
  if (index >= unitCount_) return std::nullopt;
  // Cannot go below zero, since read() refuses a unit count above size / 8 and a splice removes
  // bytes from inside a record, behind both tables.
  const std::size_t recordsLength = unitData_.size() - recordsStart();
  const std::uint64_t offset = readU32At(unitData_, 4 * unitCount_ + 4 * index);
  if (offset + 4 > recordsLength) return std::nullopt;
  const std::uint64_t length = readU32At(unitData_, recordsStart() + offset);
  if (offset + 4 + length > recordsLength) return std::nullopt;
  return static_cast<std::size_t>(offset);
}

std::optional<ByteSpan> LoadedWindow::recordAt(std::size_t index) const {
  auto offset = recordOffset(index);
  if (!offset) return std::nullopt;
  const std::size_t start = recordsStart() + *offset;
  return ByteSpan(unitData_).subspan(start + 4, readU32At(unitData_, start));
}

std::optional<std::span<std::uint8_t>> LoadedWindow::mutableRecordAt(std::size_t index) {
  auto offset = recordOffset(index);
  if (!offset) return std::nullopt;
  const std::size_t start = recordsStart() + *offset;
  return std::span<std::uint8_t>(unitData_).subspan(start + 4, readU32At(unitData_, start));
}

std::optional<UnitId> LoadedWindow::unitIdAt(std::size_t index) const {
  if (index >= unitCount_) return std::nullopt;
  return readU32At(unitData_, 4 * index);
}

std::optional<FoundRecord> LoadedWindow::recordById(UnitId unitId) const {
  if (!isValidIdentifier(unitId)) return std::nullopt;
  // If two records carry the identifier, the first one decides. When that one does not fit the
  // data the search ends with nothing, without trying the later one.
  for (std::size_t index = 0; index < unitCount_; ++index) {
    if (*unitIdAt(index) != unitId) continue;
    auto record = recordAt(index);
    if (!record) return std::nullopt;
    return FoundRecord{index, *record};
  }
  return std::nullopt;
}

std::optional<ByteSpan> LoadedWindow::propertyBlockOf(std::size_t index) const {
  auto id = unitIdAt(index);
  auto record = recordAt(index);
  // The identifier can be read without a check of its own, because a record is found only for an
  // index below unitCount_, where unitIdAt also answers.
  if (!record || isMenuItemIdentifier(*id)) return std::nullopt;
  auto unit = parseUnitRecord(*record);
  if (!unit || unit->propertyBlock.empty()) return std::nullopt;
  // A view into unitData_ and not into the local parse result, so it outlives this call.
  return unit->propertyBlock;
}

std::span<const StoredBinding> LoadedWindow::bindingsOf(std::size_t index) const {
  if (index >= resolved_.size()) return {};
  return resolved_[index].bindings;
}

const EventHandler* LoadedWindow::menuItemHandlerOf(std::size_t index) const {
  if (index >= resolved_.size()) return nullptr;
  return resolved_[index].menuItemHandler;
}

bool LoadedWindow::spliceRecord(std::size_t index, std::size_t position, std::size_t removeCount,
                                ByteSpan replacement) {
  auto offset = recordOffset(index);
  if (!offset) return false;
  const std::size_t start = recordsStart() + *offset;
  const std::size_t length = readU32At(unitData_, start);
  // Compared by subtraction, as position + removeCount could wrap for a very large count and seem
  // to fit.
  if (position > length || removeCount > length - position) return false;
  const std::uint64_t newLength = std::uint64_t{length} - removeCount + replacement.size();
  if (newLength > std::numeric_limits<std::uint32_t>::max()) return false;

  const auto at = unitData_.begin() + static_cast<std::ptrdiff_t>(start + 4 + position);
  // The replacement must not point into unitData_: the erase shifts the bytes behind it and the
  // insert may move the whole buffer. The insert continues from the iterator that erase returns,
  // since the old one is no longer valid.
  const auto removedEnd = unitData_.erase(at, at + static_cast<std::ptrdiff_t>(removeCount));
  unitData_.insert(removedEnd, replacement.begin(), replacement.end());
  writeU32At(unitData_, start, static_cast<std::uint32_t>(newLength));

  // Dword arithmetic wraps as the stored offsets do.
  const auto delta = static_cast<std::uint32_t>(replacement.size() - removeCount);
  // The offset table need not be in ascending order, so every slot is compared, not just the later
  // ones. With records at 0, 104 and 168, growing the first by 3 bytes gives 0, 107 and 171.
  // Replacing 5 bytes by 2 makes delta 0xFFFFFFFD, and adding it lowers an offset by 3.
  for (std::size_t other = 0; other < unitCount_; ++other) {
    const std::size_t slot = 4 * unitCount_ + 4 * other;
    const std::uint32_t otherOffset = readU32At(unitData_, slot);
    if (otherOffset > *offset) writeU32At(unitData_, slot, otherOffset + delta);
  }
  return true;
}

// A second save before a restore replaces the first copy with the data as changed so far.
void LoadedWindow::saveUnitData() {
  savedUnitData_ = unitData_;
}

void LoadedWindow::restoreUnitData() {
  if (!savedUnitData_) return;
  // The copy is moved back and then dropped, so each restore needs a new save. The resolved
  // handlers stay as they are, because splices and field writes do not touch them.
  unitData_ = std::move(*savedUnitData_);
  savedUnitData_.reset();
}

std::optional<std::vector<LoadedWindow>> loadWindowDescription(ByteSpan windowData,
                                                               HandlerTable handlers) {
  ByteReader reader(windowData);
  auto index = reader.readByteBlock();
  if (!index) return std::nullopt;
  // W identifiers then W placeholders; a remainder of the block is ignored.
  const std::size_t windowCount = index->size() / 8;
  ByteReader identifiers(*index);
  std::vector<LoadedWindow> windows;
  for (std::size_t i = 0; i < windowCount; ++i) {
    // The identifier is there to read, since windowCount is at most a eighth of the block's size.
    // The window records have no length in front, so the next one can be found only after this one
    // was read whole.
    auto window = LoadedWindow::read(reader, *identifiers.readU32LE());
    if (!window) return std::nullopt;
    windows.push_back(std::move(*window));
  }
  for (LoadedWindow& window : windows) {
    if (!window.resolveHandlers(handlers)) return std::nullopt;
  }
  return windows;
}

std::optional<std::size_t> findWindowIndex(std::span<const LoadedWindow> windows,
                                           WindowId windowId) {
  if (!isValidIdentifier(windowId)) return std::nullopt;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (windows[i].windowId() == windowId) return i;
  }
  return std::nullopt;
}

// The pointer goes into the caller's storage and is valid only while that storage stays in place.
LoadedWindow* findWindow(std::span<LoadedWindow> windows, WindowId windowId) {
  auto index = findWindowIndex(windows, windowId);
  return index ? &windows[*index] : nullptr;
}

}  // namespace runtime
