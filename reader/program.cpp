/*
 * Fills the runtime's header from the stored description, the handler table and the library list.
 * The libraries must stand in LibraryPosition order, because commands and type ids name them by
 * position.
 */
#include "reader/program.h"

#include "reader/handler_table.h"
#include "reader/window/stored_description_data.h"

namespace reader {

Program::Program() : libraries_{&coreLib_, &extUiLib_, &browserBoxLib_, &appApiLib_} {
  header_.buildKind = window::kBuildKind;
  header_.reserved = window::kReservedDword;
  header_.highestUnitSerial = window::kHighestUnitSerial;
  header_.handlers = handlerTable();
  header_.constants = {window::kConstantsBlock, window::kConstantsBlockSize};
  header_.windowData = {window::kWindowData, window::kWindowDataSize};
  header_.libraries = libraries_;
}

}  // namespace reader
