/*
 * Answers type number 1 with the library's own kind object, any other with null.
 */
#include "runtime/browserbox/browser_box_library.h"

namespace runtime {

UnitKind* BrowserBoxLibrary::kind(int typeNumber) {
  return typeNumber == static_cast<int>(kHtmlViewerType) ? &htmlViewerKind_ : nullptr;
}

}  // namespace runtime
