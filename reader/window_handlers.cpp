#include "reader/window_handlers.h"

#include "reader/category_table.h"
#include "reader/constant_texts.h"
#include "runtime/appapi/app_api_library.h"
#include "runtime/core/runtime_api.h"

namespace reader {

namespace {
constexpr std::int32_t kAddressProperty = 11;
constexpr std::int32_t kWholeValue = -1;
constexpr std::int32_t kAppApiLibrary = 3;
}  // namespace

void OnMainWindowCreated() {
  for (const auto* row : rowsInWriteOrder()) {
    runtime::WriteUnitProperty(kStartupWindowId, row->boxUnitId, kAddressProperty, kWholeValue,
                               runtime::PropertyWord::address(constantText(row->write)));
  }
}

void OnMainWindowDestroy() {
  const auto homePage = runtime::ArgRecord::text(constantText(kHomePageText));
  runtime::CallLibraryCommand(kAppApiLibrary, runtime::openAddressCommand, 1, &homePage);
}

}  // namespace reader
