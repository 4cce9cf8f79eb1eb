#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "platform/headless/headless_platform.h"
#include "runtime/core/unit.h"
#include "tests/support/hex_text.h"

namespace runtime::testing {

// The runtime as a kind sees it, reduced to a recorder: raised events and ended units go into
// the headless trace, so that a kind's calls and its events read as one list. Event answers are
// set per event index; an index without one has no handler bound.
class RecordingUnitHost final : public UnitHost {
 public:
  explicit RecordingUnitHost(platform::headless::HeadlessPlatform& headless)
      : headless_(headless), platform_(headless.platform()) {}

  platform::Platform& platform() override { return platform_; }

  EventResult raiseEvent(std::uint32_t windowId, std::uint32_t unitId, std::int32_t eventIndex,
                         std::span<const std::int32_t> args) override {
    std::string line = "event " + ids(windowId, unitId) + " " + std::to_string(eventIndex);
    for (const std::int32_t arg : args) line += " " + std::to_string(arg);
    headless_.trace().add(line);
    const auto answer = answers.find(eventIndex);
    if (answer == answers.end()) return {};
    if (handler) handler(eventIndex);
    return answer->second;
  }

  void unitEnded(std::uint32_t windowId, std::uint32_t unitId) override {
    headless_.trace().add("unit-ended " + ids(windowId, unitId));
    if (afterUnitEnded) afterUnitEnded();
  }

  void showContainerPage(std::uint32_t windowId, std::uint32_t unitId) override {
    headless_.trace().add("show-page " + ids(windowId, unitId));
  }

  static std::string ids(std::uint32_t windowId, std::uint32_t unitId) {
    return hex(windowId) + "/" + hex(unitId);
  }

  // What the bound handlers answer, by event index.
  std::map<std::int32_t, EventResult> answers;
  // Runs as the handler of every event that has an answer.
  std::function<void(std::int32_t eventIndex)> handler;
  // Runs inside unitEnded, as the runtime may free the unit there.
  std::function<void()> afterUnitEnded;

 private:
  platform::headless::HeadlessPlatform& headless_;
  platform::Platform platform_;
};

}  // namespace runtime::testing
