// The runtime's page switch: a container's current page shown, the others hidden.
#include <algorithm>

#include "runtime/core/description/unit_record.h"
#include "runtime/core/runtime.h"

namespace runtime {

void Runtime::showContainerPage(std::uint32_t windowId, std::uint32_t unitId) {
  auto* loaded = findLoadedWindow(windowId);
  if (!loaded) return;
  const auto found = loaded->recordById(unitId);
  // Record 0 is the window itself, so it cannot serve as a container.
  Unit* containerUnit = found && found->index != 0 ? liveUnit(windowId, found->index) : nullptr;
  if (!containerUnit) return;
  const auto container = parseUnitRecord(found->bytes);
  if (!container) return;
  // A container with no current page, or a negative one, shows page 0.
  const int current = std::max(0, containerUnit->currentPage().value_or(0));
  auto& windows = platform_.windows;

  int page = 0;
  Unit* chosen = nullptr;
  std::int32_t lowestKey = 0;
  for (const auto id : container->pageChildList) {
    // A zero ends a page: in the list A, B, 0, C, units A and B are on page 0 and C is on page 1.
    if (id == 0) {
      ++page;
      continue;
    }
    const auto member = loaded->recordById(id);
    Unit* memberUnit = member ? liveUnit(windowId, member->index) : nullptr;
    if (!memberUnit || member->index == 0) continue;
    auto& unit = *memberUnit;
    const auto window = unit.window();
    if (page != current) {
      if (windows.isVisible(window)) windows.show(window, platform::ShowCommand::Hide);
      continue;
    }
    const auto view = parseUnitRecord(member->bytes);
    if (!view) continue;
    // A unit stored as not visible is not shown merely because its page is.
    if (view->flags & kUnitVisible) windows.show(window, platform::ShowCommand::ShowNoActivate);
    const auto* kind = kindOf(view->kind);
    // The focus goes to the enabled, focus-taking unit with the lowest key; on equal keys the
    // earlier one in the list stays chosen.
    if (kind && kind->takesFocus() && windows.isEnabled(window) &&
        (!chosen || view->focusOrderKey < lowestKey)) {
      chosen = &unit;
      lowestKey = view->focusOrderKey;
    }
  }
  // Set after the loop, once the keys of the whole page have been compared.
  if (chosen) windows.setFocus(chosen->window());
}

}  // namespace runtime
