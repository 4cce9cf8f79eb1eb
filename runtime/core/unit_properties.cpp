// The runtime's property operations: common properties kept in the records, the others
// served by the unit's kind.
#include "runtime/core/description/mouse_pointer.h"
#include "runtime/core/description/unit_record.h"
#include "runtime/core/font_member.h"
#include "runtime/core/runtime.h"
#include "runtime/core/runtime_texts.h"
#include "runtime/core/window/form_window.h"

namespace runtime {

namespace {

// By CommonProperty.
constexpr PropertyType kCommonPropertyTypes[kFirstKindProperty] = {
    PropertyType::Integer, PropertyType::Integer,     PropertyType::Integer,
    PropertyType::Integer, PropertyType::Text,        PropertyType::Boolean,
    PropertyType::Boolean, PropertyType::MousePointer};

// The sub-index that writes a value whole; others address one member of a font.
constexpr std::int32_t kWholeValue = -1;

}  // namespace

// A common property goes into the stored record and then to the live window, so that a later read,
// which takes common values from the record, sees what was written. Indexes from
// kFirstKindProperty up go to the unit's kind. The unit must be live even for a common property,
// because its window is changed too.
void Runtime::writeUnitProperty(std::uint32_t windowId, std::uint32_t unitId, std::int32_t index,
                                std::int32_t subIndex, PropertyWord word) {
  auto* loaded = findLoadedWindow(windowId);
  // The code after this call and the two like it dereferences what was just tested, so it relies
  // on reportRuntimeError not returning.
  if (!loaded) reportRuntimeError(texts::kPropertyWindowNotLoaded, 0);
  const auto found = loaded->recordById(unitId);
  // The stored record and the live unit share one index, so the position found by identifier also
  // finds the unit.
  Unit* unit = found ? liveUnit(windowId, found->index) : nullptr;
  if (!unit) reportRuntimeError(texts::kPropertyUnitNotLive, 0);
  const auto view = parseUnitRecord(found->bytes);
  if (!view) reportRuntimeError(texts::kPropertyUnitNotLive, 0);
  const auto record = found->index;
  auto& windows = platform_.windows;
  const auto window = unit->window();

  if (index >= 0 && index < kFirstKindProperty) {
    const auto value = convertPropertyWord(kCommonPropertyTypes[index], word);
    switch (static_cast<CommonProperty>(index)) {
      case CommonProperty::Left:
      case CommonProperty::Top:
      case CommonProperty::Width:
      case CommonProperty::Height: {
        const auto n = asNumber(value);
        // Both arrays are picked by the property index, so Left, Top, Width and Height must stay
        // numbered 0 to 3 in this order. Index 2 picks the record's Width and the address of
        // rect.width.
        const RecordRectField fields[] = {RecordRectField::Left, RecordRectField::Top,
                                          RecordRectField::Width, RecordRectField::Height};
        writeRecordRectField(*loaded, record, fields[index], n);
        // The other three sides come from the window as it stands. Writing 80 to Width on a window
        // at {10, 20, 50, 30} sets {10, 20, 80, 30}.
        auto rect = windows.rectOf(window);
        int* parts[] = {&rect.x, &rect.y, &rect.width, &rect.height};
        *parts[index] = n;
        windows.setRect(window, rect);
        break;
      }
      case CommonProperty::Tag:
        setTagText(*loaded, record, asText(value));
        break;
      case CommonProperty::Visible: {
        const bool visible = asNumber(value) != 0;
        writeRecordFlag(*loaded, record, kUnitVisible, visible);
        // Making a unit visible must not take activation away from the window the user is working
        // in.
        windows.show(window,
                     visible ? platform::ShowCommand::ShowNoActivate : platform::ShowCommand::Hide);
        break;
      }
      case CommonProperty::Disabled: {
        const bool disabled = asNumber(value) != 0;
        writeRecordFlag(*loaded, record, kUnitDisabled, disabled);
        windows.setEnabled(window, !disabled);
        break;
      }
      case CommonProperty::MousePointer: {
        const auto block = asBytes(value);
        setMousePointerBlock(*loaded, record, block);
        const auto* kind = kindOf(view->kind);
        const auto kindPointer = kind ? kind->ownPointer() : platform::Cursor::Arrow;
        // A block that yields no pointer falls back to the kind's own, and a record whose kind is
        // not found falls back to the arrow.
        windows.setCursor(window, mousePointerOf(block).value_or(kindPointer));
        break;
      }
    }
    return;
  }
  auto* kind = kindOf(view->kind);
  if (!kind) return;
  const int kindIndex = index - kFirstKindProperty;
  const auto type = kind->propertyType(kindIndex);
  // An index the kind does not know is ignored without an error; the matching read answers 0.
  if (!type) return;
  // A single font member cannot be written alone: the whole font is read from the unit, one member
  // is replaced and the result is written back. For other types the sub-index has no effect.
  if (subIndex != kWholeValue && *type == PropertyType::Font) {
    const auto font = fontWithMember(asBytes(kind->readProperty(*unit, kindIndex)),
                                     windows.defaultGuiFont(), subIndex, word);
    if (font) kind->writeProperty(*unit, kindIndex, *font);
    return;
  }
  kind->writeProperty(*unit, kindIndex, convertPropertyWord(*type, word));
}

// The sub-index is ignored, so a font comes back whole. Common values need just the loaded record
// and can be read while the unit is not live; the kind's own properties need the live unit.
PropertyValue Runtime::readUnitProperty(std::uint32_t windowId, std::uint32_t unitId,
                                        std::int32_t index, std::int32_t) {
  auto* loaded = findLoadedWindow(windowId);
  if (!loaded) reportRuntimeError(texts::kPropertyWindowNotLoaded, 0);
  const auto found = loaded->recordById(unitId);
  if (!found) reportRuntimeError(texts::kPropertyUnitNotLive, 0);
  const auto view = parseUnitRecord(found->bytes);
  if (!view) reportRuntimeError(texts::kPropertyUnitNotLive, 0);
  if (index >= 0 && index < kFirstKindProperty) {
    switch (static_cast<CommonProperty>(index)) {
      case CommonProperty::Left:
        return view->left;
      case CommonProperty::Top:
        return view->top;
      case CommonProperty::Width:
        return view->width;
      case CommonProperty::Height:
        return view->height;
      case CommonProperty::Tag:
        return view->tagText;
      case CommonProperty::Visible:
        return std::int32_t{(view->flags & kUnitVisible) ? 1 : 0};
      case CommonProperty::Disabled:
        return std::int32_t{(view->flags & kUnitDisabled) ? 1 : 0};
      case CommonProperty::MousePointer:
        break;
    }
    // MousePointer is the one common property that leaves the switch; its block is returned as
    // bytes of its own.
    return Bytes(view->mousePointerBlock.begin(), view->mousePointerBlock.end());
  }
  Unit* unit = liveUnit(windowId, found->index);
  if (!unit) reportRuntimeError(texts::kPropertyUnitNotLive, 0);
  auto* kind = kindOf(view->kind);
  if (!kind || !kind->propertyType(index - kFirstKindProperty)) return std::int32_t{0};
  return kind->readProperty(*unit, index - kFirstKindProperty);
}

// A command without a result leaves the record as constructed, and that is what the caller gets.
// The first parameter is not used.
ArgRecord Runtime::callLibraryCommand(std::int32_t, LibraryCommand command,
                                      std::int32_t argumentCount, const ArgRecord* arguments) {
  ArgRecord result;
  command(result, argumentCount, arguments);
  return result;
}

// Record 0 is the window itself and is held apart from the units, so slot 0 of the unit list is
// not consulted here. Null comes back for a window that is not live, an index past the list or an
// empty slot.
Unit* Runtime::liveUnit(std::uint32_t windowId, std::size_t recordIndex) {
  auto* live = liveWindow(windowId);
  if (!live) return nullptr;
  if (recordIndex == 0) return live->window.get();
  return recordIndex < live->units.size() ? live->units[recordIndex].get() : nullptr;
}

}  // namespace runtime
