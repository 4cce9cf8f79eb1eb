#include "runtime/extui/extui_library.h"

namespace runtime {

UnitKind* ExtUiLibrary::kind(int typeNumber) {
  return typeNumber == 2 ? &pageControlKind_ : nullptr;
}

}  // namespace runtime
