#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/platform.h"
#include "runtime/core/property_value.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"

namespace runtime {

// What a raised event came back with.
struct EventResult {
  bool handlerRan = false;
  std::optional<std::int32_t> answer;
};

// The runtime as a unit kind sees it.
class UnitHost {
 public:
  virtual ~UnitHost() = default;

  virtual platform::Platform& platform() = 0;
  // Raises an event of a unit (or of the window, with its own unit identifier) through the
  // binding lookup; no handler runs while events are suppressed.
  virtual EventResult raiseEvent(std::uint32_t windowId, std::uint32_t unitId,
                                 std::int32_t eventIndex, std::span<const std::int32_t> args) = 0;
  // The unit's window is gone: the runtime forgets the unit and frees it once the system no
  // longer calls into it. The last thing a unit does.
  virtual void unitEnded(std::uint32_t windowId, std::uint32_t unitId) = 0;
  // A container reports that a page has been selected: the runtime shows that page's units.
  virtual void showContainerPage(std::uint32_t windowId, std::uint32_t unitId) = 0;
};

// Everything a kind's unit creation is given.
struct UnitCreation {
  ByteSpan propertyBlock;       // empty: the kind's defaults
  std::uint32_t styleBits = 0;  // platform::style::kDisabled, kTabStop
  platform::WindowHandle parent;
  int childId = 0;
  platform::Rect rect;
  std::uint32_t windowId = 0;
  std::uint32_t unitId = 0;
};

// A live unit.
class Unit {
 public:
  virtual ~Unit() = default;

  virtual platform::WindowHandle window() const = 0;
  // Containers answer their current page, counted from 0; others none.
  virtual std::optional<int> currentPage() const { return std::nullopt; }
  // Containers may place their pages' units into a window of their own; false lets the
  // runtime make the container's window the child's parent.
  virtual bool adoptChild(platform::WindowHandle /*child*/) { return false; }
};

// A component kind: creates units and serves their own properties, numbered from 0 for unit
// property 8.
class UnitKind {
 public:
  virtual ~UnitKind() = default;

  virtual std::string_view name() const = 0;
  // The live unit, or none when its block cannot be read or its window cannot be made.
  virtual std::unique_ptr<Unit> create(const UnitCreation& creation, UnitHost& host) = 0;
  virtual std::optional<PropertyType> propertyType(int kindIndex) const = 0;
  // Applies a written value; no kind of this runtime asks to have its unit rebuilt.
  virtual void writeProperty(Unit& unit, int kindIndex, const PropertyValue& value) = 0;
  virtual PropertyValue readProperty(Unit& unit, int kindIndex) = 0;
  // The unit's settings in its stored block layout; none when they cannot be written.
  virtual std::optional<Bytes> writeBlock(const Unit& unit) const = 0;

  virtual bool takesFocus() const { return false; }
  virtual bool raisesEvents() const { return true; }
  // The pointer a unit shows while it has none of its own.
  virtual platform::Cursor ownPointer() const { return platform::Cursor::Arrow; }
  // A kind that claims a key code keeps it from the window's own keyboard handling.
  virtual bool claimsKey(const Unit& /*unit*/, int /*keyCode*/) const { return false; }
  // The creation notice, once every unit exists.
  virtual void onCreated(Unit& /*unit*/) {}
  // The window is complete: shown, its creation over.
  virtual void onWindowComplete(Unit& /*unit*/) {}
};

}  // namespace runtime
