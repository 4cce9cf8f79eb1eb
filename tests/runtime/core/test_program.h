#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "runtime/core/core_library.h"
#include "runtime/core/description/description_writer.h"
#include "runtime/core/program_header.h"
#include "runtime/core/runtime.h"
#include "runtime/core/window/window_block.h"

namespace runtime::testing {

constexpr std::uint32_t kWindowId = 0x52010001;
constexpr std::uint32_t kWindowRecordId = 0x06010000;
// The test library's one kind: a plain child window that takes the focus.
constexpr std::uint32_t kPanelDataType = 0x00020001;

// A unit of the panel kind: a child window that reports its end to the runtime.
class Panel final : public Unit, public platform::WindowClient {
 public:
  Panel(UnitHost& host, const UnitCreation& creation);
  platform::WindowHandle window() const override { return window_; }
  std::uint32_t unitId() const { return unitId_; }
  void onFinalDestroy() override;

 private:
  UnitHost& host_;
  std::uint32_t windowId_;
  std::uint32_t unitId_;
  platform::WindowHandle window_;
};

class PanelKind final : public UnitKind {
 public:
  std::string_view name() const override { return "Panel"; }
  std::unique_ptr<Unit> create(const UnitCreation& creation, UnitHost& host) override;
  std::optional<PropertyType> propertyType(int) const override { return std::nullopt; }
  void writeProperty(Unit&, int, const PropertyValue&) override {}
  PropertyValue readProperty(Unit&, int) override { return std::int32_t{0}; }
  std::optional<Bytes> writeBlock(const Unit&) const override { return Bytes{}; }
  bool takesFocus() const override { return true; }
  platform::Cursor ownPointer() const override { return platform::Cursor::Cross; }
  void onCreated(Unit& unit) override;
  void onWindowComplete(Unit& unit) override;
  bool failCreation = false;
  // Where the creation and completion notices go, when anywhere.
  platform::headless::Trace* notices = nullptr;
};

// CoreLib with its window kind's notices reported, when asked, as the panels report theirs.
class NoticeReportingCoreLibrary final : public SupportLibrary {
 public:
  std::string_view name() const override { return core_.name(); }
  int dataTypeCount() const override { return core_.dataTypeCount(); }
  UnitKind* kind(int typeNumber) override {
    return typeNumber == 1 ? &window_ : core_.kind(typeNumber);
  }
  void notify(LibraryNotice notice, UnitHost& host) override { core_.notify(notice, host); }
  platform::headless::Trace*& notices() { return window_.notices; }

 private:
  class ReportingWindowKind final : public UnitKind {
   public:
    explicit ReportingWindowKind(UnitKind& kind) : kind_(kind) {}
    std::string_view name() const override { return kind_.name(); }
    std::unique_ptr<Unit> create(const UnitCreation& c, UnitHost& h) override {
      return kind_.create(c, h);
    }
    std::optional<PropertyType> propertyType(int i) const override { return kind_.propertyType(i); }
    void writeProperty(Unit& u, int i, const PropertyValue& v) override {
      kind_.writeProperty(u, i, v);
    }
    PropertyValue readProperty(Unit& u, int i) override { return kind_.readProperty(u, i); }
    std::optional<Bytes> writeBlock(const Unit& u) const override { return kind_.writeBlock(u); }
    void onCreated(Unit& unit) override;
    void onWindowComplete(Unit& unit) override;
    platform::headless::Trace* notices = nullptr;

   private:
    UnitKind& kind_;
  };

  CoreLibrary core_;
  ReportingWindowKind window_{*core_.kind(1)};
};

// Library 2 of a test program; reports its notices to the trace.
class TestLibrary final : public SupportLibrary {
 public:
  explicit TestLibrary(platform::headless::Trace& trace) : trace_(trace) {}
  std::string_view name() const override { return "TestLib"; }
  int dataTypeCount() const override { return 1; }
  UnitKind* kind(int typeNumber) override { return typeNumber == 1 ? &panels : nullptr; }
  void notify(LibraryNotice notice, UnitHost&) override;
  PanelKind panels;

 private:
  platform::headless::Trace& trace_;
};

// A window record 0 and its units, editable before building.
struct TestWindow {
  WindowSettings settings;
  UnitRecordSpec windowRecord;
  std::vector<UnitEntrySpec> units;          // records 1..n
  std::optional<Bytes> windowBlockOverride;  // stored in place of the settings' block
  TestWindow();
  void addPanel(std::uint32_t unitId, std::uint32_t flags, std::int32_t focusKey = 0,
                platform::Rect rect = {0, 0, 100, 100});
  Bytes windowData() const;
};

// A runtime over the headless platform with a program of one test window. Handlers are bound
// by offset; each records "handler NAME" in the trace and gives the answer set for it.
class TestProgram {
 public:
  explicit TestProgram(const TestWindow& window = TestWindow{});
  ~TestProgram();

  platform::headless::HeadlessPlatform system;
  platform::headless::Trace& trace() { return system.trace(); }
  Runtime& runtime() { return *runtime_; }
  TestLibrary& library() { return library_; }

  // Handler offsets 0x0000 (created), 0x022E (destroyed) and 0x0100 (close query).
  std::map<std::int32_t, std::function<std::optional<std::int32_t>()>> handlers;
  // Records every raised event in the trace as "event UNIT INDEX" (with "*" when bound).
  void traceEvents();
  // Records the creation and completion notices as "created UNIT" and "complete UNIT".
  void traceNotices();
  platform::WindowHandle mainWindow();
  // Makes the program's stored window data these bytes instead, before initRuntime().
  void replaceWindowData(Bytes bytes);

 private:
  Bytes windowData_;
  NoticeReportingCoreLibrary coreLib_;
  TestLibrary library_;
  std::vector<SupportLibrary*> libraries_;
  std::vector<HandlerTableEntry> handlerTable_;
  ProgramHeader header_;
  std::unique_ptr<Runtime> runtime_;
};

// The whole standard error of a process that ends through the fatal-error report with this
// text and error code 0, as a regex.
std::string fatalOutputOf(std::string_view text);

}  // namespace runtime::testing
