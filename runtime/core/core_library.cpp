#include "runtime/core/core_library.h"

#include "runtime/core/hyperlink/hyperlink_label.h"

namespace runtime {

CoreLibrary::CoreLibrary() : hyperLinkerKind_(std::make_unique<HyperLinkerKind>()) {}

CoreLibrary::~CoreLibrary() = default;

UnitKind* CoreLibrary::kind(int typeNumber) {
  switch (typeNumber) {
    case 1:
      return &windowKind_;
    case 29:
      return hyperLinkerKind_.get();
    default:
      return nullptr;
  }
}

}  // namespace runtime
