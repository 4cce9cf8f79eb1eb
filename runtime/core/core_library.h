#pragma once

#include <memory>

#include "runtime/core/support_library.h"
#include "runtime/core/window/window_kind.h"

namespace runtime {

inline constexpr std::uint32_t kHyperLinkerType = 29;
inline constexpr DataTypeId kHyperLinkerDataType = dataTypeId(kCoreLibraryNumber, kHyperLinkerType);

// CoreLib: the runtime's own library, with the window kind (type 1) and the hyperlink label
// kind (type 29); the types between them are not provided by this build.
class CoreLibrary final : public SupportLibrary {
 public:
  CoreLibrary();
  ~CoreLibrary() override;

  std::string_view name() const override { return "CoreLib"; }
  int dataTypeCount() const override { return static_cast<int>(kHyperLinkerType); }
  UnitKind* kind(int typeNumber) override;
  void notify(LibraryNotice, UnitHost&) override {}

 private:
  WindowKind windowKind_;
  std::unique_ptr<UnitKind> hyperLinkerKind_;
};

}  // namespace runtime
