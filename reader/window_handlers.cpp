/*
 * Gives the startup window's browser boxes their pages and, when the window goes, passes the home
 * page to the shell. Both handlers take their addresses from the constant texts; the first writes
 * them as unit properties, the second sends one as a library command's argument.
 */
#include "reader/window_handlers.h"

#include "reader/category_table.h"
#include "reader/constant_texts.h"
#include "reader/library_list.h"
#include "runtime/appapi/app_api_library.h"
#include "runtime/browserbox/browser_box_block.h"
#include "runtime/core/runtime_api.h"

namespace reader {

namespace {
constexpr auto kAddressProperty = static_cast<std::int32_t>(runtime::BrowserBoxProperty::Address);
constexpr std::int32_t kWholeValue = -1;
}  // namespace

void OnMainWindowCreated() {
  for (const auto* row : rowsInWriteOrder()) {
    runtime::WriteUnitProperty(kStartupWindowId, row->boxUnitId, kAddressProperty, kWholeValue,
                               runtime::PropertyWord::address(constantText(row->write)));
  }
}

void OnMainWindowDestroy() {
  // The record holds only the text's address, so the text must stay in place until the command
  // returns.
  const auto homePage = runtime::ArgRecord::text(constantText(kHomePageText));
  runtime::CallLibraryCommand(kAppApiLib, runtime::openAddressCommand, 1, &homePage);
}

}  // namespace reader
