#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/log_font.h"
#include "runtime/core/property_value.h"
#include "runtime/core/stored/block_field_reader.h"
#include "runtime/core/stored/byte_writer.h"
#include "runtime/core/stored/log_font_bytes.h"

// A component kind declares each of its settings once, in a table in the order of its stored
// block: the setting's member, the unit property it answers to, the property's type code, the
// block version it is stored from and the range a number written by index is held in. The
// kind's block codec, its property types and its reads and writes by index all follow from that
// one table, so a setting is added in one place. What a write does beyond storing the value
// (repainting, laying out again) stays with the kind.
namespace runtime {

// A block dword that holds no setting; it is written as 0 and skipped when read.
struct ReservedDword {};
// A property the live unit answers by itself; nothing of it is stored.
struct NotStored {};

// What a block of a version above the kind's own means.
enum class NewerBlocks { Refused, ReadAsOwn };

template <typename S, typename P>
struct SettingField {
  using Settings = S;
  using Property = P;
  using Member = std::variant<ReservedDword, NotStored, std::int32_t Settings::*,
                              std::uint32_t Settings::*, bool Settings::*, std::string Settings::*,
                              Bytes Settings::*, platform::LogFont Settings::*>;

  Member member = ReservedDword{};
  // None for a setting only the block holds.
  std::optional<Property> property = std::nullopt;
  PropertyType type = PropertyType::Integer;
  // Blocks of an older version end before the field.
  std::uint32_t storedFromVersion = 0;
  // A number written by index is held within these.
  std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  std::int32_t highest = std::numeric_limits<std::int32_t>::max();
};

// The property a kind's own index names; its index 0 is the kind's first property.
template <typename Property>
constexpr Property kindProperty(int kindIndex) {
  return static_cast<Property>(kindIndex + kFirstKindProperty);
}

// Fields is a kind's table: its SettingFields in block order.
template <typename Fields>
using FieldOf = std::ranges::range_value_t<Fields>;

template <typename Fields>
const FieldOf<Fields>* findSetting(const Fields& fields,
                                   typename FieldOf<Fields>::Property property) {
  const auto found = std::ranges::find(fields, std::optional(property), &FieldOf<Fields>::property);
  return found != std::ranges::end(fields) ? &*found : nullptr;
}

// The type code of a kind's property, counted from the kind's first.
template <typename Fields>
std::optional<PropertyType> settingType(const Fields& fields, int kindIndex) {
  using Property = typename FieldOf<Fields>::Property;
  const auto* field = findSetting(fields, kindProperty<Property>(kindIndex));
  if (!field) return std::nullopt;
  return field->type;
}

// The setting as a property value: texts and data as they are, every other setting a number.
template <typename Settings, typename Property>
PropertyValue settingValue(const Settings& settings,
                           const SettingField<Settings, Property>& field) {
  return std::visit(
      [&](auto member) -> PropertyValue {
        using Member = decltype(member);
        if constexpr (std::is_same_v<Member, ReservedDword> || std::is_same_v<Member, NotStored>) {
          return std::int32_t{0};
        } else if constexpr (std::is_same_v<Member, platform::LogFont Settings::*>) {
          ByteWriter out;
          writeLogFont(out, settings.*member);
          return out.take();
        } else if constexpr (std::is_same_v<Member, std::string Settings::*> ||
                             std::is_same_v<Member, Bytes Settings::*>) {
          return settings.*member;
        } else {
          return static_cast<std::int32_t>(settings.*member);
        }
      },
      field.member);
}

// Stores a property value in its setting: a flag as 0 or 1, any other number held in the field's
// range. False when nothing was stored: the property is not stored, or a font is no font record.
template <typename Settings, typename Property>
bool storeSetting(Settings& settings, const SettingField<Settings, Property>& field,
                  const PropertyValue& value) {
  const std::int32_t number = field.type == PropertyType::Boolean
                                  ? std::int32_t{asNumber(value) != 0}
                                  : std::clamp(asNumber(value), field.lowest, field.highest);
  return std::visit(
      [&](auto member) {
        using Member = decltype(member);
        if constexpr (std::is_same_v<Member, ReservedDword> || std::is_same_v<Member, NotStored>) {
          return false;
        } else if constexpr (std::is_same_v<Member, platform::LogFont Settings::*>) {
          const Bytes bytes = asBytes(value);
          ByteReader reader(bytes);
          const auto font = readLogFont(reader);
          if (!font) return false;
          settings.*member = *font;
          return true;
        } else if constexpr (std::is_same_v<Member, std::string Settings::*>) {
          settings.*member = asText(value);
          return true;
        } else if constexpr (std::is_same_v<Member, Bytes Settings::*>) {
          settings.*member = asBytes(value);
          return true;
        } else if constexpr (std::is_same_v<Member, bool Settings::*>) {
          settings.*member = number != 0;
          return true;
        } else {
          using Value = std::remove_reference_t<decltype(settings.*member)>;
          settings.*member = static_cast<Value>(number);
          return true;
        }
      },
      field.member);
}

// Sets nothing but what the block holds over the settings given, which carry the defaults; an
// empty block keeps them. A block that ends inside a field, or one of a refused newer version,
// fails and leaves the settings as they were.
template <typename Fields, typename Settings = typename FieldOf<Fields>::Settings>
bool loadSettingsBlock(ByteSpan block, const Fields& fields, std::uint32_t ownVersion,
                       NewerBlocks newer, Settings& settings) {
  if (block.empty()) return true;
  BlockFieldReader in(block);
  std::uint32_t version = 0;
  in.read(version);
  if (!in.ok() || (newer == NewerBlocks::Refused && version > ownVersion)) return false;

  Settings loaded = settings;
  for (const auto& field : fields) {
    if (version < field.storedFromVersion) continue;
    std::visit(
        [&](auto member) {
          using Member = decltype(member);
          if constexpr (std::is_same_v<Member, ReservedDword>) {
            in.skipDwords(1);
          } else if constexpr (!std::is_same_v<Member, NotStored>) {
            in.read(loaded.*member);
          }
        },
        field.member);
  }
  if (!in.ok()) return false;
  settings = std::move(loaded);
  return true;
}

template <typename Fields, typename Settings = typename FieldOf<Fields>::Settings>
Bytes writeSettingsBlock(const Fields& fields, std::uint32_t ownVersion, const Settings& settings) {
  ByteWriter out;
  out.writeU32LE(ownVersion);
  for (const auto& field : fields) {
    std::visit(
        [&](auto member) {
          using Member = decltype(member);
          if constexpr (std::is_same_v<Member, ReservedDword>) {
            out.writeU32LE(0);
          } else if constexpr (std::is_same_v<Member, platform::LogFont Settings::*>) {
            writeLogFont(out, settings.*member);
          } else if constexpr (std::is_same_v<Member, std::string Settings::*>) {
            out.writeLengthPrefixedText(settings.*member);
          } else if constexpr (std::is_same_v<Member, Bytes Settings::*>) {
            out.writeByteBlock(settings.*member);
          } else if constexpr (std::is_same_v<Member, std::int32_t Settings::*>) {
            out.writeI32LE(settings.*member);
          } else if constexpr (!std::is_same_v<Member, NotStored>) {
            out.writeU32LE(settings.*member);
          }
        },
        field.member);
  }
  return out.take();
}

}  // namespace runtime
