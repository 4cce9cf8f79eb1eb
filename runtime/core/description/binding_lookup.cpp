/*
 * Finds the handler for one event of one unit: the window first, then the unit's record, then the
 * record whose bindings it shares, then the handler. A step that fails ends the lookup with its
 * own outcome. Records are parsed here for their heads alone, since the handlers were resolved
 * when the window was loaded.
 */
#include "runtime/core/description/binding_lookup.h"

#include <algorithm>
#include <vector>

#include "runtime/core/description/unit_record.h"

namespace runtime {
namespace {

// Follows shared-binding identifiers while they name a record of the same window and kind. A
// chain that comes back to a record already visited stops there.
std::size_t bindingRecordIndex(const LoadedWindow& window, std::size_t start, DataTypeId kind) {
  // One mark per record ends the walk on a loop: if A shares B and B shares A, a start at A moves
  // to B, finds A visited and returns B.
  std::vector<bool> visited(window.unitCount(), false);
  std::size_t current = start;
  visited[current] = true;
  for (;;) {
    auto head = parseRecordHead(*window.recordAt(current));
    if (!head || head->sharedBinding == 0) return current;
    auto shared = window.recordById(head->sharedBinding);
    if (!shared || visited[shared->index]) return current;
    auto sharedHead = parseRecordHead(shared->bytes);
    if (!sharedHead || sharedHead->kind != kind) return current;
    current = shared->index;
    visited[current] = true;
  }
}

}  // namespace

BindingLookup lookUpBinding(std::span<const LoadedWindow> windows, WindowId windowId, UnitId unitId,
                            std::int32_t eventIndex, const KindRaisesEvents& kindRaisesEvents) {
  auto windowIndex = findWindowIndex(windows, windowId);
  if (!windowIndex) return {BindingOutcome::WindowNotFound};
  const LoadedWindow& window = windows[*windowIndex];

  std::optional<std::size_t> recordIndex;
  if (unitId == 0) {
    if (window.recordAt(0)) recordIndex = 0;
  } else if (auto found = window.recordById(unitId)) {
    recordIndex = found->index;
  }
  // An unreadable head counts as a missing unit, so past the next check recordIndex is set and its
  // identifier exists.
  auto head = recordIndex ? parseRecordHead(*window.recordAt(*recordIndex)) : std::nullopt;
  if (!head) return {BindingOutcome::UnitNotFound};
  const UnitId sourceUnitId = *window.unitIdAt(*recordIndex);

  const std::size_t bindingIndex = bindingRecordIndex(window, *recordIndex, head->kind);
  if (!kindRaisesEvents(head->kind))
    return {BindingOutcome::KindRaisesNoEvents, nullptr, sourceUnitId};

  const EventHandler* handler = nullptr;
  // The record at the chain's end decides the form. A menu item has a single handler, so
  // eventIndex plays no part there.
  if (isMenuItemIdentifier(*window.unitIdAt(bindingIndex))) {
    handler = window.menuItemHandlerOf(bindingIndex);
  } else {
    auto bindings = window.bindingsOf(bindingIndex);
    // If an event is stored twice the first binding wins, even when it has no handler.
    auto first =
        std::find_if(bindings.begin(), bindings.end(),
                     [eventIndex](const StoredBinding& b) { return b.eventIndex == eventIndex; });
    if (first != bindings.end()) handler = first->handler;
  }
  if (!handler) return {BindingOutcome::NoHandler, nullptr, sourceUnitId};
  return {BindingOutcome::Found, handler, sourceUnitId};
}

}  // namespace runtime
