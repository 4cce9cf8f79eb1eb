#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "runtime/core/description/event_handler.h"
#include "runtime/core/description/stored_description.h"
#include "runtime/core/stored/identifiers.h"

namespace runtime {

// The caller turns the failures into the runtime's fatal reports and checks the event
// suppression before asking.
enum class BindingOutcome { Found, NoHandler, WindowNotFound, UnitNotFound, KindRaisesNoEvents };

struct BindingLookup {
  BindingOutcome outcome = BindingOutcome::NoHandler;
  const EventHandler* handler = nullptr;  // set when Found
  // The raising unit, record 0's identifier when 0 was given; not that of a record whose
  // bindings were shared.
  UnitId sourceUnitId = 0;
};

using KindRaisesEvents = std::function<bool(DataTypeId)>;

BindingLookup lookUpBinding(std::span<const LoadedWindow> windows, WindowId windowId, UnitId unitId,
                            std::int32_t eventIndex, const KindRaisesEvents& kindRaisesEvents);

}  // namespace runtime
