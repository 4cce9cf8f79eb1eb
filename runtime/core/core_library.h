#pragma once

#include <memory>

#include "runtime/core/support_library.h"
#include "runtime/core/window/window_kind.h"

namespace runtime {

constexpr std::uint32_t kHyperLinkerDataType = 0x0001001D;

// CoreLib: the runtime's own library, with the window kind (type 1) and the hyperlink label
// kind (type 29); the types between them are not provided by this build.
class CoreLibrary final : public SupportLibrary {
 public:
  CoreLibrary();
  ~CoreLibrary() override;

  std::string_view name() const override { return "CoreLib"; }
  int dataTypeCount() const override { return 29; }
  UnitKind* kind(int typeNumber) override;
  void notify(LibraryNotice, UnitHost&) override {}

 private:
  WindowKind windowKind_;
  std::unique_ptr<UnitKind> hyperLinkerKind_;
};

}  // namespace runtime
