/*
 * Runs the program from start to end: the runtime is initialised first, and the end routine is set
 * before the window loads.
 */
#include "reader/program_entry.h"

#include "reader/category_table.h"
#include "runtime/core/runtime_api.h"

namespace reader {

void ProgramInitHook() {}

void OnProgramEnd() {}

int ProgramEntry() {
  runtime::InitRuntime();
  ProgramInitHook();
  runtime::SetEndRoutine(OnProgramEnd);
  runtime::LoadWindow(kStartupWindowId);
  runtime::RunMessageLoop();
  return 0;
}

}  // namespace reader
