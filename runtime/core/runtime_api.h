#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/core/arg_record.h"
#include "runtime/core/program_header.h"
#include "runtime/core/property_value.h"
#include "runtime/core/support_library.h"

// The operations the program's own routines call. They act on the current runtime.
namespace runtime {

using ProgramEntryRoutine = int (*)();
using EndRoutine = void (*)();

// The start-up hook: runs the program's entry routine and returns its result.
int RuntimeInitInstance(ProgramEntryRoutine entry);
void InitRuntime();
void SetEndRoutine(EndRoutine routine);
void LoadWindow(std::uint32_t windowId);
void RunMessageLoop();
// The exit hook: runs the end routine and returns the quit code, the process exit code.
int RuntimeExitInstance();
void RunEndRoutine(int exitCode);
[[noreturn]] void EndProgram(int exitCode);
[[noreturn]] void ReportRuntimeError(std::string_view gbkText, std::int32_t code);

void WriteUnitProperty(std::uint32_t windowId, std::uint32_t unitId, std::int32_t index,
                       std::int32_t subIndex, PropertyWord value);
PropertyValue ReadUnitProperty(std::uint32_t windowId, std::uint32_t unitId, std::int32_t index,
                               std::int32_t subIndex);
ArgRecord CallLibraryCommand(std::int32_t library, LibraryCommand command,
                             std::int32_t argumentCount, const ArgRecord* arguments);

}  // namespace runtime
