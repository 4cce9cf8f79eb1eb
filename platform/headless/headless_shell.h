#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_window_system.h"
#include "platform/headless/trace.h"
#include "platform/shell.h"

namespace platform::headless {

// The shell, registry and process start, recording instead of acting: nothing is opened and no
// process is started. Results are what the test configured.
class HeadlessShell : public Shell {
 public:
  struct Open {
    WindowHandle owner;
    std::string verb;
    std::string target;
    ShowState show = ShowState::Normal;
    friend bool operator==(const Open&, const Open&) = default;
  };
  struct CommandRun {
    std::string commandLine;
    ShowState show = ShowState::Normal;
    friend bool operator==(const CommandRun&, const CommandRun&) = default;
  };

  static constexpr int kDefaultOpenResult = 42;
  static constexpr int kDefaultRunResult = 33;

  HeadlessShell(const HeadlessWindowSystem& windows, Trace& trace);

  int open(WindowHandle owner, std::string_view gbkVerb, std::string_view gbkTarget,
           ShowState show) override;
  // Keys compare as the registry compares them, ignoring ASCII case.
  std::optional<std::string> readClassesRootValue(std::string_view gbkKey) override;
  int runCommandLine(std::string_view gbkCommandLine, ShowState show) override;
  // Searches the headless top-level windows in creation order. Case is ignored for ASCII
  // letters only, and never inside a double-byte character, whose trail byte may look like one.
  WindowHandle findTopLevelByTitle(std::string_view gbkTitle) override;

  void setOpenResult(std::string_view target, int result);
  void setClassesRootValue(std::string_view key, std::string_view value);
  void setRunResult(int result) { runResult_ = result; }

  const std::vector<Open>& opens() const { return opens_; }
  const std::vector<CommandRun>& commandRuns() const { return commandRuns_; }

 private:
  const HeadlessWindowSystem& windows_;
  Trace& trace_;
  std::map<std::string, int, std::less<>> openResults_;
  std::vector<std::pair<std::string, std::string>> registry_;
  int runResult_ = kDefaultRunResult;
  std::vector<Open> opens_;
  std::vector<CommandRun> commandRuns_;
};

}  // namespace platform::headless
