#include "runtime/core/window/window_kind.h"

#include <array>

#include "runtime/core/window/form_window.h"

namespace runtime {

namespace {

using T = PropertyType;
constexpr std::array<PropertyType, 24> kWindowPropertyTypes = {
    T::Text,    T::Choice,  T::BackgroundColour, T::Picture, T::Choice,   T::Sound,
    T::Choice,  T::Boolean, T::Boolean,          T::Boolean, T::Choice,   T::Boolean,
    T::Icon,    T::Boolean, T::Boolean,          T::Boolean, T::FileName, T::Integer,
    T::Boolean, T::Boolean, T::Choice,           T::Boolean, T::Boolean,  T::Text,
};

// Visits the setting of a property index (0 for property 8) as a number, a text or data.
template <typename Visitor>
void visitSetting(WindowSettings& s, int kindIndex, Visitor&& visit) {
  switch (kindIndex + 8) {
    case 8:
      visit(s.title);
      break;
    case 9:
      visit(s.frameStyle);
      break;
    case 10:
      visit(s.backgroundColour);
      break;
    case 11:
      visit(s.backgroundPicture);
      break;
    case 12:
      visit(s.pictureLayout);
      break;
    case 13:
      visit(s.backgroundMusic);
      break;
    case 14:
      visit(s.musicPlayMode);
      break;
    case 15:
      visit(s.controlBox);
      break;
    case 16:
      visit(s.maximiseBox);
      break;
    case 17:
      visit(s.minimiseBox);
      break;
    case 18:
      visit(s.position);
      break;
    case 19:
      visit(s.movable);
      break;
    case 20:
      visit(s.icon);
      break;
    case 21:
      visit(s.enterMovesFocus);
      break;
    case 22:
      visit(s.escCloses);
      break;
    case 23:
      visit(s.f1OpensHelp);
      break;
    case 24:
      visit(s.helpFile);
      break;
    case 25:
      visit(s.helpTopic);
      break;
    case 26:
      visit(s.taskBarButton);
      break;
    case 27:
      visit(s.dragByClientArea);
      break;
    case 28:
      visit(s.shape);
      break;
    case 29:
      visit(s.alwaysOnTop);
      break;
    case 30:
      visit(s.titleBarStaysActive);
      break;
    case 31:
      visit(s.windowClassName);
      break;
    default:
      break;
  }
}

template <typename Field>
void assign(Field& field, const PropertyValue& value) {
  if constexpr (std::is_same_v<Field, std::string>) {
    field = asText(value);
  } else if constexpr (std::is_same_v<Field, Bytes>) {
    field = asBytes(value);
  } else if constexpr (std::is_same_v<Field, bool>) {
    field = asNumber(value) != 0;
  } else {
    field = static_cast<Field>(asNumber(value));
  }
}

template <typename Field>
PropertyValue valueOf(const Field& field) {
  if constexpr (std::is_same_v<Field, std::string> || std::is_same_v<Field, Bytes>) {
    return field;
  } else {
    return static_cast<std::int32_t>(field);
  }
}

}  // namespace

std::optional<PropertyType> WindowKind::propertyType(int kindIndex) const {
  if (kindIndex < 0 || kindIndex >= static_cast<int>(kWindowPropertyTypes.size()))
    return std::nullopt;
  return kWindowPropertyTypes[static_cast<std::size_t>(kindIndex)];
}

void WindowKind::writeProperty(Unit& unit, int kindIndex, const PropertyValue& value) {
  auto& form = static_cast<FormWindow&>(unit);
  visitSetting(form.settings(), kindIndex, [&](auto& field) { assign(field, value); });
  form.applySetting(kindIndex);
}

PropertyValue WindowKind::readProperty(Unit& unit, int kindIndex) {
  auto& form = static_cast<FormWindow&>(unit);
  PropertyValue out = std::int32_t{0};
  visitSetting(form.settings(), kindIndex, [&](auto& field) { out = valueOf(field); });
  return out;
}

std::optional<Bytes> WindowKind::writeBlock(const Unit& unit) const {
  return writeWindowBlock(static_cast<const FormWindow&>(unit).settings());
}

}  // namespace runtime
