/*
 * Hands an address to the shell. The command first checks that argument 1 is a text with a
 * non-null pointer; otherwise it returns without opening anything or reporting a failure.
 */
#include "runtime/appapi/app_api_library.h"

#include "runtime/core/runtime.h"

namespace runtime {

void openAddressCommand(ArgRecord&, std::int32_t argumentCount, const ArgRecord* arguments) {
  if (argumentCount < 1 || arguments == nullptr || arguments[0].dataType != kTextTypeCode) return;
  const char* address = arguments[0].textPointer();
  if (address == nullptr) return;
  platform::Shell& shell = Runtime::current().platform().shell;
  const platform::WindowHandle owner = shell.findTopLevelByTitle("Microsoft Internet Explorer");
  shell.open(owner, "open", address, platform::ShowState::Normal);
}

}  // namespace runtime
