#pragma once

namespace reader {

// The program's whole life: start the runtime, load the startup window, run until it closes.
int ProgramEntry();
// Run right after the runtime is initialised; the program has nothing to prepare.
void ProgramInitHook();
// The program's end routine; it has nothing to release.
void OnProgramEnd();

}  // namespace reader
