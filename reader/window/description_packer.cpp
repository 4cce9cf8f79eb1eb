/*
 * Turns a StartupDescription into the two byte blocks the runtime reads: the constant texts back
 * to back, and one window with its unit records. The header numbers pass through unchanged. No
 * text is converted here, so the description must already hold encoded texts.
 */
#include "reader/window/description_packer.h"

#include <variant>

namespace reader::window {
namespace {

// std::visit picks the overload by the settings type a unit holds, so a type added to UnitSettings
// needs an overload here. NoBlock gives an empty property block.
struct BlockWriter {
  runtime::Bytes operator()(const NoBlock&) const { return {}; }
  runtime::Bytes operator()(const runtime::WindowSettings& s) const {
    return runtime::writeWindowBlock(s);
  }
  runtime::Bytes operator()(const runtime::HyperLinkerSettings& s) const {
    return runtime::writeHyperLinkerBlock(s);
  }
  runtime::Bytes operator()(const runtime::BrowserBoxSettings& s) const {
    return runtime::writeBrowserBoxBlock(s);
  }
  runtime::Bytes operator()(const runtime::PageControlSettings& s) const {
    return runtime::writePageControlBlock(s);
  }
};

runtime::UnitEntrySpec unitEntry(const StartupUnit& unit) {
  runtime::UnitEntrySpec entry{.unitId = unit.unitId, .record = {}};
  runtime::UnitRecordSpec& record = entry.record;
  record.kind = unit.kind;
  record.name = unit.name;
  record.left = unit.left;
  record.top = unit.top;
  record.width = unit.width;
  record.height = unit.height;
  record.parent = unit.parent;
  record.pageChildList = unit.pageChildList;
  record.flags = unit.flags;
  record.focusOrderKey = unit.focusOrderKey;
  record.bindings = unit.bindings;
  record.propertyBlock = std::visit(BlockWriter{}, unit.settings);
  return entry;
}

}  // namespace

PackedDescription packDescription(const StartupDescription& description) {
  PackedDescription packed;
  packed.buildKind = description.buildKind;
  packed.reservedDword = description.reservedDword;
  packed.highestUnitSerial = description.highestUnitSerial;

  runtime::ByteWriter constants;
  // The order fixes each text's index: constantText(i) skips i terminators, so an empty text still
  // takes a place.
  for (const std::string& text : description.constantTexts) {
    constants.writeZeroTerminatedText(text);
  }
  packed.constantsBlock = constants.take();

  runtime::WindowRecordSpec window;
  window.windowId = description.windowId;
  window.dwordA = description.dwordA;
  window.dwordB = description.dwordB;
  window.placeholder = description.placeholder;
  // Keeps the order of the records, which decides which sibling lies on top.
  for (const StartupUnit& unit : description.records) window.records.push_back(unitEntry(unit));
  packed.windowData = runtime::writeWindowData(std::span(&window, 1));
  return packed;
}

}  // namespace reader::window
