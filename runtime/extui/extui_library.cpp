/*
 * Hands out the library's one shared page control kind, null for other numbers.
 */
#include "runtime/extui/extui_library.h"

namespace runtime {

UnitKind* ExtUiLibrary::kind(int typeNumber) {
  return typeNumber == static_cast<int>(kPageControlType) ? &pageControlKind_ : nullptr;
}

}  // namespace runtime
