/*
 * Builds a window from its stored records in fixed stages: the system window, its units, their
 * parents and stacking, pointers, notices and visibility. Only then are the window's events
 * raised, the window shown and the completion notices sent. Record 0 is the window itself and the
 * others are its units; records_, markedShown_ and the live units share that index. Creation runs
 * between raising and lowering the runtime's suppression, while the events come after it, and
 * their handlers may destroy the window.
 */
#include "runtime/core/window/window_loader.h"

#include "runtime/core/description/mouse_pointer.h"
#include "runtime/core/runtime_texts.h"
#include "runtime/core/window/form_window.h"
#include "runtime/core/window/window_kind.h"

namespace runtime {

namespace {

// The units' windows are numbered from the last record to the first.
constexpr int kFirstUnitChildId = 100;
constexpr int kUnitChildIdStep = 10;

}  // namespace

// Declared noreturn, so code after a failed check can rely on the check having passed.
void WindowLoader::fail() {
  runtime_.reportRuntimeError(texts::kStartupWindowFailed, 0);
}

// Looks the window up again by its number, because a handler may have ended it since live_ was
// taken.
bool WindowLoader::windowGone() const {
  auto* live = runtime_.liveWindow(windowId_);
  return !live || !live->window || !live->window->alive();
}

void WindowLoader::load(std::uint32_t windowId) {
  windowId_ = windowId;
  loaded_ = runtime_.findLoadedWindow(windowId);
  if (!loaded_) fail();
  live_ = runtime_.liveWindow(windowId);
  // Loading a window that is already alive changes nothing.
  if (live_->window && live_->window->alive()) return;

  // Messages already waiting are delivered before the suppression is raised; those caused by the
  // creation are delivered before it is lowered.
  windows_.deliverPendingMessages();
  runtime_.raiseSuppression();
  loaded_->saveUnitData();
  for (std::size_t r = 0; r < loaded_->unitCount(); ++r) {
    const auto bytes = loaded_->recordAt(r);
    auto view = bytes ? parseUnitRecord(*bytes) : std::nullopt;
    // One unreadable record fails the whole load, since skipping it would shift the indexes the
    // later stages share.
    if (!view) fail();
    records_.push_back(std::move(*view));
  }
  if (records_.empty()) fail();
  markedShown_.assign(records_.size(), false);

  createWindowObject();
  createUnits();
  parentUnits();
  stackUnits();
  loadMousePointers();
  sendCreationNotices();
  showOrHideUnits();
  windows_.deliverPendingMessages();
  runtime_.lowerSuppression();

  auto& form = *live_->window;
  const auto ownId = form.ownUnitId();
  // Each of the three events can run a handler that destroys the window, so each is followed by a
  // check before the window is touched again.
  runtime_.raiseEvent(windowId_, ownId, window_event::kCreated, {});
  if (windowGone()) return;
  runtime_.raiseEvent(windowId_, ownId, window_event::kMoved, {});
  if (windowGone()) return;
  runtime_.raiseEvent(windowId_, ownId, window_event::kResized, {});
  if (windowGone()) return;

  if (records_[0].flags & kUnitVisible) {
    form.showFirstTime();
    raiseFocusEventAfterShow();
  }
  // Noted before the completion notices, which may show or hide units and so move the focus.
  const auto noted = windows_.focus();
  sendCompletionNotices();
  // The focus goes back only to a window still on the screen: keys must not go to a page
  // nobody sees.
  if (windows_.isWindow(noted) && windows_.focus() != noted && windows_.isVisible(noted)) {
    windows_.setFocus(noted);
  }
  live_->complete = true;
}

void WindowLoader::createWindowObject() {
  const auto& record = records_[0];
  if (record.kind != kWindowDataType) fail();
  WindowSettings settings;
  if (!loadWindowBlock(record.propertyBlock, settings)) fail();
  const auto ownId = loaded_->unitIdAt(0).value_or(0);
  live_->window =
      FormWindow::create(runtime_, windowId_, ownId, record.flags,
                         {record.left, record.top, record.width, record.height}, settings);
  if (!live_->window) fail();
  // One empty slot per record. Slot 0 stays empty, as the window is held by live_->window.
  live_->units.clear();
  live_->units.resize(records_.size());
}

void WindowLoader::createUnits() {
  int childId = kFirstUnitChildId;
  // The test r-- > 1 stops before record 0. With four records it visits 3, 2 and 1, which get the
  // child numbers 100, 110 and 120.
  for (std::size_t r = records_.size(); r-- > 1;) {
    const auto& record = records_[r];
    auto* kind = runtime_.kindOf(record.kind);
    if (!kind) fail();
    UnitCreation creation;
    creation.propertyBlock = record.propertyBlock;
    if (record.flags & kUnitDisabled) creation.styleBits |= platform::style::kDisabled;
    if (record.flags & kUnitTabStop) creation.styleBits |= platform::style::kTabStop;
    // Every unit starts as a direct child of the window; parentUnits moves the nested ones once
    // all containers exist.
    creation.parent = live_->window->window();
    creation.childId = childId;
    creation.rect = {record.left, record.top, record.width, record.height};
    creation.windowId = windowId_;
    creation.unitId = loaded_->unitIdAt(r).value_or(0);
    auto unit = kind->create(creation, runtime_);
    if (!unit) fail();
    live_->units[r] = std::move(unit);
    // Only noted here, as parentUnits may still clear it before showOrHideUnits applies it.
    markedShown_[r] = (record.flags & kUnitVisible) != 0;
    childId += kUnitChildIdStep;
  }
}

void WindowLoader::parentUnits() {
  for (std::size_t r = 1; r < records_.size(); ++r) {
    const auto parentId = records_[r].parent;
    if (parentId == 0) continue;
    const auto container = loaded_->recordById(parentId);
    // A unit whose container is unknown or is the window itself stays a direct child of the
    // window.
    if (!container || container->index == 0 || !live_->units[container->index]) continue;
    auto& parentUnit = *live_->units[container->index];
    const auto child = live_->units[r]->window();
    // A container that does not adopt the child itself gets it as a plain child window.
    if (!parentUnit.adoptChild(child)) windows_.setParent(child, parentUnit.window());
  }
  for (const auto& record : records_) {
    bool afterFirstPage = false;
    // Zeros separate the pages in the list. For 5, 6, 0, 7, 0, 8 the units 7 and 8 start hidden,
    // while 5 and 6 keep their own marks.
    for (const auto id : record.pageChildList) {
      if (id == 0) {
        afterFirstPage = true;
        continue;
      }
      if (!afterFirstPage) continue;
      if (const auto found = loaded_->recordById(id)) markedShown_[found->index] = false;
    }
  }
}

void WindowLoader::stackUnits() {
  for (std::size_t r = 1; r < records_.size(); ++r) {
    std::optional<std::size_t> above;
    // Finds the nearest earlier sibling. Siblings at records 1, 3 and 4 end up with 1 on top, 3
    // below it and 4 below 3; going upwards means the one above is already in place.
    for (std::size_t s = r; s-- > 1;) {
      if (records_[s].parent == records_[r].parent) {
        above = s;
        break;
      }
    }
    const auto window = live_->units[r]->window();
    if (above) {
      windows_.placeBelow(window, live_->units[*above]->window());
    } else {
      windows_.placeOnTop(window);
    }
  }
}

void WindowLoader::loadMousePointers() {
  for (std::size_t r = 0; r < records_.size(); ++r) {
    if (const auto cursor = mousePointerOf(records_[r].mousePointerBlock)) {
      windows_.setCursor(runtime_.liveUnit(windowId_, r)->window(), *cursor);
    }
  }
}

void WindowLoader::sendCreationNotices() {
  // Runs down to record 0, so the window gets its notice after its units.
  for (std::size_t r = records_.size(); r-- > 0;) {
    if (auto* kind = runtime_.kindOf(records_[r].kind))
      kind->onCreated(*runtime_.liveUnit(windowId_, r));
  }
}

void WindowLoader::showOrHideUnits() {
  for (std::size_t r = records_.size(); r-- > 1;) {
    windows_.show(live_->units[r]->window(), markedShown_[r] ? platform::ShowCommand::ShowNoActivate
                                                             : platform::ShowCommand::Hide);
  }
}

void WindowLoader::raiseFocusEventAfterShow() {
  const auto focus = windows_.focus();
  auto& form = *live_->window;
  if (focus == form.window()) {
    runtime_.raiseEvent(windowId_, form.ownUnitId(), common_event::kFocusReceived, {});
    return;
  }
  for (std::size_t r = 1; r < live_->units.size(); ++r) {
    // Only a unit's own window counts; focus on a window nested inside a unit raises nothing here.
    if (live_->units[r] && live_->units[r]->window() == focus) {
      runtime_.raiseEvent(windowId_, loaded_->unitIdAt(r).value_or(0), common_event::kFocusReceived,
                          {});
      return;
    }
  }
}

void WindowLoader::sendCompletionNotices() {
  for (std::size_t r = records_.size(); r-- > 0;) {
    // A unit may have destroyed the window or another unit meanwhile.
    auto* unit = runtime_.liveUnit(windowId_, r);
    if (!unit) continue;
    if (auto* kind = runtime_.kindOf(records_[r].kind)) kind->onWindowComplete(*unit);
  }
}

}  // namespace runtime
