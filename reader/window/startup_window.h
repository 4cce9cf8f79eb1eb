#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "reader/category_table.h"
#include "reader/library_list.h"
#include "runtime/browserbox/browser_box_block.h"
#include "runtime/browserbox/browser_box_library.h"
#include "runtime/core/core_library.h"
#include "runtime/core/description/description_writer.h"
#include "runtime/core/hyperlink/hyperlink_label_block.h"
#include "runtime/core/stored/identifiers.h"
#include "runtime/core/window/window_block.h"
#include "runtime/extui/extui_library.h"
#include "runtime/extui/page_control_block.h"

namespace reader::window {

// The five hosts the stored addresses name.
struct HostNames {
  std::string web;      // the topic pages
  std::string site;     // the home page and two labels
  std::string forum;    // one label
  std::string group;    // one label
  std::string partner;  // one label, stored without scheme or path
};

// Turns a text written here in UTF-8 into its stored form.
using TextEncoder = std::function<std::string(std::string_view utf8)>;

inline constexpr runtime::DataTypeId kWindowKind = dataTypeIn(kCoreLib, runtime::kWindowType);
inline constexpr runtime::DataTypeId kHyperLinkerKind =
    dataTypeIn(kCoreLib, runtime::kHyperLinkerType);
inline constexpr runtime::DataTypeId kPageControlKind =
    dataTypeIn(kExtUiLib, runtime::kPageControlType);
inline constexpr runtime::DataTypeId kHtmlViewerKind =
    dataTypeIn(kBrowserBoxLib, runtime::kHtmlViewerType);

// A record that stores no property block: its unit takes the kind's defaults.
struct NoBlock {};

using UnitSettings = std::variant<NoBlock, runtime::WindowSettings, runtime::HyperLinkerSettings,
                                  runtime::BrowserBoxSettings, runtime::PageControlSettings>;

struct StartupUnit {
  runtime::UnitId unitId = 0;
  runtime::DataTypeId kind = 0;
  std::string name;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  runtime::UnitId parent = 0;
  std::uint32_t flags = 0;
  std::int32_t focusOrderKey = 0;
  std::vector<runtime::UnitId> pageChildList;
  std::vector<runtime::StoredBindingSpec> bindings;
  UnitSettings settings;
};

// Everything the stored description holds: the header's values, the constant texts and the one
// window with its records in stored order, record 0 the window's own.
struct StartupDescription {
  std::int32_t buildKind = 0;
  std::uint32_t reservedDword = 0;
  std::uint32_t highestUnitSerial = 0;
  std::vector<std::string> constantTexts;
  runtime::WindowId windowId = 0;
  std::uint32_t dwordA = 0;
  std::uint32_t dwordB = 0;
  std::uint32_t placeholder = 0;
  std::vector<StartupUnit> records;
};

inline constexpr runtime::UnitId kTabContainerId = 0x16010002;
inline constexpr std::int32_t kOnMainWindowCreatedOffset = 0x0000;
inline constexpr std::int32_t kOnMainWindowDestroyOffset = 0x022E;

// Every text goes through encode on its way into the description.
StartupDescription describeStartup(const HostNames& hosts, const TextEncoder& encode);

}  // namespace reader::window
