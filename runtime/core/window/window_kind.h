#pragma once

#include "runtime/core/stored/identifiers.h"
#include "runtime/core/unit.h"

namespace runtime {

// CoreLib heads every program's library list, so the window kind's data type is the same in all.
inline constexpr std::uint32_t kCoreLibraryNumber = 1;
inline constexpr std::uint32_t kWindowType = 1;
inline constexpr DataTypeId kWindowDataType = dataTypeId(kCoreLibraryNumber, kWindowType);

// The window kind's properties and block, from its setting table; its live windows are
// FormWindows, which the creation sequence makes itself since they are top-level.
class WindowKind final : public UnitKind {
 public:
  std::string_view name() const override { return "window"; }
  std::unique_ptr<Unit> create(const UnitCreation&, UnitHost&) override { return nullptr; }
  std::optional<PropertyType> propertyType(int kindIndex) const override;
  void writeProperty(Unit& unit, int kindIndex, const PropertyValue& value) override;
  PropertyValue readProperty(Unit& unit, int kindIndex) override;
  std::optional<Bytes> writeBlock(const Unit& unit) const override;
};

}  // namespace runtime
