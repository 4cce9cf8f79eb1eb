#include "runtime/browserbox/browser_box_library.h"

namespace runtime {

namespace {
constexpr int kHtmlViewerType = 1;
}  // namespace

UnitKind* BrowserBoxLibrary::kind(int typeNumber) {
  return typeNumber == kHtmlViewerType ? &htmlViewerKind_ : nullptr;
}

}  // namespace runtime
