/*
 * Answers property and block requests for live windows by looking the property up in kWindowFields
 * and working on the FormWindow's settings. The casts rely on the unit being a FormWindow.
 */
#include "runtime/core/window/window_kind.h"

#include "runtime/core/window/form_window.h"

namespace runtime {

std::optional<PropertyType> WindowKind::propertyType(int kindIndex) const {
  return settingType(kWindowFields, kindIndex);
}

void WindowKind::writeProperty(Unit& unit, int kindIndex, const PropertyValue& value) {
  auto& form = static_cast<FormWindow&>(unit);
  const auto property = kindProperty<WindowProperty>(kindIndex);
  const WindowField* field = findSetting(kWindowFields, property);
  if (!field) return;
  // The setting is stored first because applySetting is given only the property, not the value.
  storeSetting(form.settings(), *field, value);
  form.applySetting(property);
}

PropertyValue WindowKind::readProperty(Unit& unit, int kindIndex) {
  const auto property = kindProperty<WindowProperty>(kindIndex);
  const WindowField* field = findSetting(kWindowFields, property);
  // An unknown property reads as integer 0.
  if (!field) return std::int32_t{0};
  return settingValue(static_cast<FormWindow&>(unit).settings(), *field);
}

std::optional<Bytes> WindowKind::writeBlock(const Unit& unit) const {
  return writeWindowBlock(static_cast<const FormWindow&>(unit).settings());
}

}  // namespace runtime
