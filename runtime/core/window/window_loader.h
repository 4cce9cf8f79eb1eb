#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/description/unit_record.h"
#include "runtime/core/runtime.h"

namespace runtime {

// LoadWindow's creation sequence: builds a loaded window's system window and units in the
// order the program's handlers rely on, shows it and settles the focus.
class WindowLoader {
 public:
  explicit WindowLoader(Runtime& runtime)
      : runtime_(runtime), windows_(runtime.platform().windows) {}

  void load(std::uint32_t windowId);

 private:
  [[noreturn]] void fail();
  void createWindowObject();
  void createUnits();
  void parentUnits();
  void stackUnits();
  void loadMousePointers();
  void sendCreationNotices();
  void showOrHideUnits();
  bool windowGone() const;
  void raiseFocusEventAfterShow();
  void sendCompletionNotices();

  Runtime& runtime_;
  platform::WindowSystem& windows_;
  std::uint32_t windowId_ = 0;
  LoadedWindow* loaded_ = nullptr;
  Runtime::LiveWindow* live_ = nullptr;
  std::vector<UnitRecordView> records_;
  std::vector<bool> markedShown_;
};

}  // namespace runtime
