/*
 * Gives the program's routines plain functions over the runtime object. Apart from the start-up
 * hook, which only calls the entry routine it is given, they look up Runtime::current() afresh on
 * every call and pass their arguments on in the same order. No state is kept here, so the order in
 * which calls must come is the runtime's concern.
 */
#include "runtime/core/runtime_api.h"

#include "runtime/core/runtime.h"

namespace runtime {

int RuntimeInitInstance(ProgramEntryRoutine entry) {
  return entry();
}

void InitRuntime() {
  Runtime::current().initRuntime();
}

void SetEndRoutine(EndRoutine routine) {
  Runtime::current().setEndRoutine(routine);
}

void LoadWindow(std::uint32_t windowId) {
  Runtime::current().loadWindow(windowId);
}

void RunMessageLoop() {
  Runtime::current().runMessageLoop();
}

int RuntimeExitInstance() {
  return Runtime::current().exitInstance();
}

void RunEndRoutine(int exitCode) {
  Runtime::current().runEndRoutine(exitCode);
}

// Declared [[noreturn]], which holds because the member it calls never returns either; a returning
// member would make this undefined behaviour.
void EndProgram(int exitCode) {
  Runtime::current().endProgram(exitCode);
}

void ReportRuntimeError(std::string_view gbkText, std::int32_t code) {
  Runtime::current().reportRuntimeError(gbkText, code);
}

void WriteUnitProperty(std::uint32_t windowId, std::uint32_t unitId, std::int32_t index,
                       std::int32_t subIndex, PropertyWord value) {
  Runtime::current().writeUnitProperty(windowId, unitId, index, subIndex, value);
}

PropertyValue ReadUnitProperty(std::uint32_t windowId, std::uint32_t unitId, std::int32_t index,
                               std::int32_t subIndex) {
  return Runtime::current().readUnitProperty(windowId, unitId, index, subIndex);
}

ArgRecord CallLibraryCommand(std::int32_t library, LibraryCommand command,
                             std::int32_t argumentCount, const ArgRecord* arguments) {
  return Runtime::current().callLibraryCommand(library, command, argumentCount, arguments);
}

}  // namespace runtime
