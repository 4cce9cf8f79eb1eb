#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "runtime/core/arg_record.h"
#include "runtime/core/description/stored_description.h"
#include "runtime/core/program_header.h"
#include "runtime/core/property_value.h"
#include "runtime/core/static_memory.h"
#include "runtime/core/support_library.h"
#include "runtime/core/unit.h"
#include "runtime/core/unit_serial_counter.h"

namespace runtime {

class FormWindow;

// An event as it was raised, bound or not; tests and tools may watch them.
struct RaisedEvent {
  std::uint32_t windowId = 0;
  std::uint32_t unitId = 0;
  std::int32_t eventIndex = 0;
  std::vector<std::int32_t> args;
  bool handlerRan = false;
};

// The runtime's one state object: the program's loaded windows, their live units, and the
// lifecycle flags the order of start and end depends on. Everything runs on the GUI thread.
class Runtime final : public UnitHost {
 public:
  // The program's header is part of the program; the runtime reads it in initRuntime().
  // programFile is the program's module path; its directory becomes the working directory.
  Runtime(platform::Platform platform, const ProgramHeader& header,
          std::filesystem::path programFile = {});
  ~Runtime() override;
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime the program's routines act on.
  static Runtime& current();
  static bool hasCurrent();

  // Lifecycle.
  void initRuntime();
  void setEndRoutine(std::function<void()> routine);
  void loadWindow(std::uint32_t windowId);
  void runMessageLoop();
  int exitInstance();
  void runEndRoutine(int exitCode);
  [[noreturn]] void endProgram(int exitCode);
  [[noreturn]] void reportRuntimeError(std::string_view gbkText, std::int32_t code);

  // Unit properties.
  void writeUnitProperty(std::uint32_t windowId, std::uint32_t unitId, std::int32_t index,
                         std::int32_t subIndex, PropertyWord word);
  PropertyValue readUnitProperty(std::uint32_t windowId, std::uint32_t unitId, std::int32_t index,
                                 std::int32_t subIndex);
  ArgRecord callLibraryCommand(std::int32_t library, LibraryCommand command,
                               std::int32_t argumentCount, const ArgRecord* arguments);

  // UnitHost.
  platform::Platform& platform() override { return platform_; }
  EventResult raiseEvent(std::uint32_t windowId, std::uint32_t unitId, std::int32_t eventIndex,
                         std::span<const std::int32_t> args) override;
  void unitEnded(std::uint32_t windowId, std::uint32_t unitId) override;
  void showContainerPage(std::uint32_t windowId, std::uint32_t unitId) override;

  // Idle callbacks components register for their windows; newest first, dropped when their
  // window is gone.
  void addIdleCallback(platform::WindowHandle window, std::function<bool()> wantsMore);

  // State the order of things depends on, readable for tests.
  int suppressionDepth() const { return suppressionDepth_; }
  bool loopEntered() const { return loopEntered_; }
  int quitCode() const { return quitCode_; }
  std::int32_t buildKind() const { return buildKind_; }
  std::size_t loadedWindowCount() const { return windows_.size(); }
  const StaticMemoryRanges& staticMemory() const { return staticMemory_; }
  UnitSerialCounter& unitSerials() { return serials_; }
  void setEventObserver(std::function<void(const RaisedEvent&)> observer) {
    eventObserver_ = std::move(observer);
  }

  // What the window object and the loader need of the loaded windows.
  struct LiveWindow {
    std::unique_ptr<FormWindow> window;
    std::vector<std::unique_ptr<Unit>> units;  // by record index; 0 stays empty
    bool complete = false;
  };
  LoadedWindow* findLoadedWindow(std::uint32_t windowId);
  LiveWindow* liveWindow(std::uint32_t windowId);
  UnitKind* kindOf(std::uint32_t dataTypeId);
  // The live object of a record: the window object for record 0; none while it has none.
  Unit* liveUnit(std::uint32_t windowId, std::size_t recordIndex);
  bool anyWindowAlive() const;

  // The window object's roads into the runtime.
  void windowFinallyDestroyed(std::uint32_t windowId);
  void raiseSuppression() { ++suppressionDepth_; }
  void lowerSuppression() { --suppressionDepth_; }

 private:
  friend class WindowLoader;

  void releaseEndedUnits();

  platform::Platform platform_;
  ProgramHeader header_;
  std::filesystem::path programFile_;
  std::int32_t buildKind_ = 0;
  UnitSerialCounter serials_;
  StaticMemoryRanges staticMemory_;
  std::vector<SupportLibrary*> libraries_;
  std::vector<LoadedWindow> windows_;
  std::vector<LiveWindow> live_;  // parallel to windows_
  std::function<void()> endRoutine_;
  bool endRoutineRunning_ = false;
  bool loopEntered_ = false;
  int suppressionDepth_ = 0;
  int quitCode_ = 0;
  std::vector<std::pair<platform::WindowHandle, std::function<bool()>>> idleCallbacks_;
  std::vector<std::unique_ptr<Unit>> endedUnits_;
  std::vector<std::unique_ptr<FormWindow>> endedWindows_;
  std::function<void(const RaisedEvent&)> eventObserver_;
};

}  // namespace runtime
