#pragma once

#include "runtime/core/support_library.h"
#include "runtime/extui/page_control.h"

namespace runtime {

inline constexpr std::uint32_t kPageControlType = 2;

// ExtUiLib: the extended interface library, with the tab container kind (type 2); type 1 is not
// provided by this build.
class ExtUiLibrary final : public SupportLibrary {
 public:
  std::string_view name() const override { return "ExtUiLib"; }
  int dataTypeCount() const override { return static_cast<int>(kPageControlType); }
  UnitKind* kind(int typeNumber) override;
  void notify(LibraryNotice, UnitHost&) override {}

 private:
  PageControlKind pageControlKind_;
};

}  // namespace runtime
