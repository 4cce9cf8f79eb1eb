/*
 * Turns a caller's raw word into an owned value chosen by the property's type code. Texts and data
 * are copied, so the caller's memory need only stay valid during the call.
 */
#include "runtime/core/property_value.h"

namespace runtime {

PropertyValue convertPropertyWord(PropertyType type, PropertyWord word) {
  switch (type) {
    case PropertyType::Boolean:
      return std::int32_t{word.value != 0 ? 1 : 0};
    case PropertyType::Choice: {
      const auto n = static_cast<std::int32_t>(word.value);
      // The word 0xFFFFFFFF reads as -1 and becomes choice 0; there is no upper limit here.
      return n < 0 ? 0 : n;
    }
    case PropertyType::Text:
    case PropertyType::FileName: {
      const auto* text = static_cast<const char*>(word.pointer());
      return text ? std::string(text) : std::string{};
    }
    case PropertyType::Picture:
    case PropertyType::Icon:
    case PropertyType::Sound:
    case PropertyType::Font:
    case PropertyType::MousePointer: {
      const auto* data = static_cast<const DataArgument*>(word.pointer());
      // A null argument and null bytes both give empty data.
      if (!data || !data->bytes) return Bytes{};
      return Bytes(data->bytes, data->bytes + data->size);
    }
    case PropertyType::Integer:
    case PropertyType::Colour:
    case PropertyType::BackgroundColour:
      break;
  }
  return static_cast<std::int32_t>(word.value);
}

}  // namespace runtime
