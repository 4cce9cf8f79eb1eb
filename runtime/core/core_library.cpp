/*
 * Maps a type number to the kind object that the library owns, or to null for any other number;
 * the pointers it gives out die with the library.
 */
#include "runtime/core/core_library.h"

#include "runtime/core/hyperlink/hyperlink_label.h"

namespace runtime {

CoreLibrary::CoreLibrary() : hyperLinkerKind_(std::make_unique<HyperLinkerKind>()) {}

CoreLibrary::~CoreLibrary() = default;

UnitKind* CoreLibrary::kind(int typeNumber) {
  switch (typeNumber) {
    case static_cast<int>(kWindowType):
      return &windowKind_;
    case static_cast<int>(kHyperLinkerType):
      return hyperLinkerKind_.get();
    default:
      return nullptr;
  }
}

}  // namespace runtime
