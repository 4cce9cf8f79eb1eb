#pragma once

#include "runtime/browserbox/html_viewer.h"
#include "runtime/core/support_library.h"

namespace runtime {

inline constexpr std::uint32_t kHtmlViewerType = 1;

// BrowserBoxLib: the browser box kind as its only data type (type 1).
class BrowserBoxLibrary final : public SupportLibrary {
 public:
  std::string_view name() const override { return "BrowserBoxLib"; }
  int dataTypeCount() const override { return static_cast<int>(kHtmlViewerType); }
  UnitKind* kind(int typeNumber) override;
  void notify(LibraryNotice, UnitHost&) override {}

 private:
  HtmlViewerKind htmlViewerKind_;
};

}  // namespace runtime
