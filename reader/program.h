#pragma once

#include <array>

#include "reader/library_list.h"
#include "runtime/appapi/app_api_library.h"
#include "runtime/browserbox/browser_box_library.h"
#include "runtime/core/core_library.h"
#include "runtime/core/program_header.h"
#include "runtime/extui/extui_library.h"

namespace reader {

// The program as the runtime's application object takes it: its support libraries, in the
// order of the header's library list, and its header.
class Program {
 public:
  Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  const runtime::ProgramHeader& header() const { return header_; }

 private:
  runtime::CoreLibrary coreLib_;
  runtime::ExtUiLibrary extUiLib_;
  runtime::BrowserBoxLibrary browserBoxLib_;
  runtime::AppApiLibrary appApiLib_;
  std::array<runtime::SupportLibrary*, kLibraryCount> libraries_;
  runtime::ProgramHeader header_;
};

}  // namespace reader
