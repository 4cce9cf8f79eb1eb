/*
 * Carries a program from start to exit: it prepares libraries and window descriptions, runs the
 * message loop, routes events to their handlers and tears everything down. windows_ holds the
 * descriptions and live_ the matching objects at the same index, so the two lists must grow and
 * shrink together. Objects whose windows end are parked in the ended lists and freed later from
 * the idle step, because their own code may still be running. Both normal exit and fatal errors
 * pass through runEndRoutine, which can run more than once.
 */
#include "runtime/core/runtime.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/core/description/binding_lookup.h"
#include "runtime/core/description/unit_record.h"
#include "runtime/core/error_message.h"
#include "runtime/core/runtime_texts.h"
#include "runtime/core/window/form_window.h"
#include "runtime/core/window/window_loader.h"

namespace runtime {

namespace {
// Set by the constructor, so the runtime constructed last is the current one.
Runtime* currentRuntime = nullptr;
}  // namespace

Runtime::Runtime(platform::Platform platform, const ProgramHeader& header,
                 std::filesystem::path programFile)
    : platform_(platform), header_(header), programFile_(std::move(programFile)) {
  currentRuntime = this;
  platform_.windows.setInputFilter([this](const platform::InputMessage& input) {
    // Innermost first: the window objects of the target and of each of its ancestors.
    for (auto w = input.target; w; w = platform_.windows.parentOf(w)) {
      // Returning true at the first window object that takes the input ends the walk, so its
      // ancestors are not asked.
      for (auto& live : live_) {
        if (live.window && live.window->alive() && live.window->window() == w &&
            live.window->preTranslate(input)) {
          return true;
        }
      }
    }
    return false;
  });
}

Runtime::~Runtime() {
  // The process teardown's second run: by now it finds nothing to call.
  runEndRoutine(0);
  // The filter holds this object's address and must be gone before the object is.
  platform_.windows.setInputFilter(nullptr);
  // A runtime constructed later may have taken the place, and its entry has to stay.
  if (currentRuntime == this) currentRuntime = nullptr;
}

// Requires an existing runtime; hasCurrent() tells whether there is one.
Runtime& Runtime::current() {
  return *currentRuntime;
}

bool Runtime::hasCurrent() {
  return currentRuntime != nullptr;
}

void Runtime::initRuntime() {
  const auto& header = header_;
  buildKind_ = header.buildKind;
  serials_ = UnitSerialCounter(header.highestUnitSerial);
  if (!programFile_.empty()) {
    // Relative targets the shell opens are looked up next to the program.
    std::error_code ignored;
    // The error code overload keeps a failed directory change from throwing; start-up simply goes
    // on.
    std::filesystem::current_path(programFile_.parent_path(), ignored);
  }
  if (!header.constants.empty()) {
    const auto first = reinterpret_cast<std::uintptr_t>(header.constants.data());
    // The range is given as start and one past the end of the constants.
    staticMemory_.add(first, first + header.constants.size());
  }
  for (auto* library : header.libraries) {
    // Null entries are kept because kindOf finds a library by its position; leaving one out would
    // shift the numbers of all later ones. Each library is added before its notice, so it can
    // already be looked up while it initialises.
    libraries_.push_back(library);
    if (library) library->notify(LibraryNotice::Initialise, *this);
  }
  if (!header.windowData.empty()) {
    auto loaded = loadWindowDescription(header.windowData, header.handlers);
    // Does not return, so the optional is known to hold a value in the loop below.
    if (!loaded) reportRuntimeError(texts::kDescriptionUnreadable, 0);
    for (auto& window : *loaded) {
      windows_.push_back(std::move(window));
      // An empty live entry per description keeps both lists aligned; the window object comes
      // later.
      live_.emplace_back();
    }
  }
}

void Runtime::setEndRoutine(std::function<void()> routine) {
  endRoutine_ = std::move(routine);
}

void Runtime::loadWindow(std::uint32_t windowId) {
  WindowLoader(*this).load(windowId);
}

bool Runtime::anyWindowAlive() const {
  return std::any_of(live_.begin(), live_.end(),
                     [](const LiveWindow& live) { return live.window && live.window->alive(); });
}

void Runtime::addIdleCallback(platform::WindowHandle window, std::function<bool()> wantsMore) {
  idleCallbacks_.emplace_back(window, std::move(wantsMore));
}

void Runtime::runMessageLoop() {
  // Set even if the loop is not run. windowFinallyDestroyed posts a quit only after this point, so
  // windows closed during start-up leave no quit message behind.
  loopEntered_ = true;
  if (!anyWindowAlive()) return;
  quitCode_ = platform_.windows.runMessageLoop([this](std::uint32_t milliseconds) {
    releaseEndedUnits();
    bool wantsMore = false;
    // Walking backwards lets an entry be erased without skipping one: removing index 2 only moves
    // entries that were already visited.
    for (auto i = idleCallbacks_.size(); i-- > 0;) {
      if (!platform_.windows.isWindow(idleCallbacks_[i].first)) {
        idleCallbacks_.erase(idleCallbacks_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      // The callback stands on the left of the || so that it runs even when an earlier one has
      // already asked for more.
      wantsMore = idleCallbacks_[i].second() || wantsMore;
    }
    const std::int32_t elapsed = static_cast<std::int32_t>(milliseconds);
    for (auto& live : live_) {
      if (live.window && live.window->alive()) {
        raiseEvent(live.window->windowId(), live.window->ownUnitId(), window_event::kIdle,
                   std::span(&elapsed, 1));
      }
    }
    return wantsMore ? platform::IdleAnswer::WantsMore : platform::IdleAnswer::Done;
  });
}

int Runtime::exitInstance() {
  runEndRoutine(0);
  return quitCode_;
}

// Safe to repeat: the lists are emptied and the routine is dropped after its run, so a second call
// finds nothing left to notify.
void Runtime::runEndRoutine(int) {
  // Not lowered again in this function, so events raised from here on reach no handler.
  ++suppressionDepth_;
  idleCallbacks_.clear();
  // Windows still on the screen (the fatal road) keep their objects until the process ends,
  // since the system may still hold them as clients.
  for (auto& live : live_) {
    if (live.window && live.window->alive()) endedWindows_.push_back(std::move(live.window));
    for (auto& unit : live.units) {
      if (unit) endedUnits_.push_back(std::move(unit));
    }
  }
  live_.clear();
  windows_.clear();
  // The registration stays while the routine runs and goes after it; a routine that ends the
  // program from inside is not called a second time.
  if (endRoutine_ && !endRoutineRunning_) {
    endRoutineRunning_ = true;
    // Calls a copy because the member can be cleared while the routine runs, as reportRuntimeError
    // does.
    const auto routine = endRoutine_;
    routine();
    endRoutine_ = nullptr;
    endRoutineRunning_ = false;
  }
  for (auto* library : libraries_) {
    if (library) library->notify(LibraryNotice::ProgramEnds, *this);
  }
  // Emptied only after all notices, so kindOf still resolves types while the libraries handle
  // them.
  libraries_.clear();
}

void Runtime::endProgram(int exitCode) {
  runEndRoutine(exitCode);
  platform_.windows.exitProcess(exitCode);
  // A system whose exit returned must still not let the program go on.
  std::abort();
}

// Ends the program and does not return. Events are suppressed before the box appears, so none
// reaches a handler while it shows, and the end routine is removed so that teardown skips it after
// a fatal error.
void Runtime::reportRuntimeError(std::string_view gbkText, std::int32_t code) {
  ++suppressionDepth_;
  platform_.windows.showErrorBox(texts::kErrorCaption, composeRuntimeErrorMessage(gbkText, code));
  endRoutine_ = nullptr;
  endProgram(-1);
}

LoadedWindow* Runtime::findLoadedWindow(std::uint32_t windowId) {
  return findWindow(windows_, windowId);
}

Runtime::LiveWindow* Runtime::liveWindow(std::uint32_t windowId) {
  const auto index = findWindowIndex(windows_, windowId);
  // The position found in the descriptions is valid for live_ only because both lists are kept in
  // step.
  return index ? &live_[*index] : nullptr;
}

UnitKind* Runtime::kindOf(std::uint32_t dataTypeId) {
  if (dataTypeId < 1 || dataTypeId > 0x3FFFFFFF) return nullptr;
  const auto library = libraryNumber(dataTypeId);
  const auto type = typeNumber(dataTypeId);
  // Library and type numbers count from 1, so library 1 is entry 0; number 0, a number past the
  // end and a null entry all give no kind.
  if (library < 1 || library > libraries_.size() || !libraries_[library - 1]) return nullptr;
  auto* lib = libraries_[library - 1];
  if (type < 1 || static_cast<int>(type) > lib->dataTypeCount()) return nullptr;
  return lib->kind(static_cast<int>(type));
}

EventResult Runtime::raiseEvent(std::uint32_t windowId, std::uint32_t unitId,
                                std::int32_t eventIndex, std::span<const std::int32_t> args) {
  RaisedEvent raised{windowId, unitId, eventIndex, {args.begin(), args.end()}, false};
  EventResult result;
  // While suppressed, the lookup is skipped altogether, so its fatal errors cannot arise either;
  // the observer is still told, with handlerRan false.
  if (suppressionDepth_ == 0) {
    const auto lookup =
        lookUpBinding(windows_, windowId, unitId, eventIndex, [this](DataTypeId kind) {
          const auto* k = kindOf(kind);
          return k && k->raisesEvents();
        });
    switch (lookup.outcome) {
      // The three error cases need no break because reportRuntimeError does not return.
      case BindingOutcome::WindowNotFound:
        reportRuntimeError(texts::kEventWindowNotFound, 0);
      case BindingOutcome::UnitNotFound:
        reportRuntimeError(texts::kEventUnitNotFound, 0);
      case BindingOutcome::KindRaisesNoEvents:
        reportRuntimeError(texts::kEventUnitInvalid, 0);
      case BindingOutcome::NoHandler:
        break;
      case BindingOutcome::Found:
        // The observer sees the unit the binding names as source, which can differ from the one
        // passed in, and it is told before the handler runs.
        raised.unitId = lookup.sourceUnitId;
        raised.handlerRan = true;
        if (eventObserver_) eventObserver_(raised);
        result.handlerRan = true;
        result.answer = (*lookup.handler)();
        return result;
    }
  }
  if (eventObserver_) eventObserver_(raised);
  return result;
}

void Runtime::unitEnded(std::uint32_t windowId, std::uint32_t unitId) {
  auto* loaded = findLoadedWindow(windowId);
  auto* live = liveWindow(windowId);
  if (!loaded || !live) return;
  const auto found = loaded->recordById(unitId);
  if (!found || found->index >= live->units.size() || !live->units[found->index]) return;
  // Moved rather than destroyed, since the unit may be the one calling. The emptied slot stays, so
  // the other units keep their indices, and a second call for the same unit returns above.
  endedUnits_.push_back(std::move(live->units[found->index]));
}

void Runtime::windowFinallyDestroyed(std::uint32_t windowId) {
  auto* loaded = findLoadedWindow(windowId);
  auto* live = liveWindow(windowId);
  if (!loaded || !live) return;
  for (auto& unit : live->units) {
    if (unit) endedUnits_.push_back(std::move(unit));
  }
  live->units.clear();
  live->complete = false;
  loaded->restoreUnitData();
  // Quits with the last window; the check comes after this window's units are parked but before
  // its object is moved out of live_.
  if (!anyWindowAlive() && loopEntered_) platform_.windows.postQuit(0);
  endedWindows_.push_back(std::move(live->window));
}

void Runtime::releaseEndedUnits() {
  endedUnits_.clear();
  // A window object that is still alive stays parked until a later idle step finds it ended.
  std::erase_if(endedWindows_, [](const std::unique_ptr<FormWindow>& w) { return !w->alive(); });
}

}  // namespace runtime
