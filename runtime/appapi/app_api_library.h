#pragma once

#include <cstdint>

#include "runtime/core/arg_record.h"
#include "runtime/core/support_library.h"

namespace runtime {

// AppApiLib: system calls offered to the program as library commands; it has no data types.
class AppApiLibrary final : public SupportLibrary {
 public:
  std::string_view name() const override { return "AppApiLib"; }
  int dataTypeCount() const override { return 0; }
  UnitKind* kind(int) override { return nullptr; }
  void notify(LibraryNotice, UnitHost&) override {}
};

// Opens the text of argument 1 with the shell's "open" verb, owned by a top-level window titled
// "Microsoft Internet Explorer" when there is one. Returns once the shell has handed it on;
// leaves the result record as it is.
void openAddressCommand(ArgRecord& result, std::int32_t argumentCount, const ArgRecord* arguments);

}  // namespace runtime
