// The process start: the runtime's application object on the real desktop.
#include <filesystem>

#include "platform/gtk/gtk_platform.h"
#include "reader/program.h"
#include "reader/program_entry.h"
#include "runtime/core/runtime.h"
#include "runtime/core/runtime_api.h"

int main(int argc, char** argv) {
  auto system = platform::gtk::openGtkPlatform(argc, argv);
  reader::Program program;
  std::error_code ignored;
  runtime::Runtime application(system->platform(), program.header(),
                               std::filesystem::read_symlink("/proc/self/exe", ignored));
  const int started = runtime::RuntimeInitInstance(reader::ProgramEntry);
  // A start-up hook answering 0 wants no further loop: the exit hook's quit code ends it.
  return started == 0 ? runtime::RuntimeExitInstance() : started;
}
