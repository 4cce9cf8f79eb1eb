#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/window_handle.h"

namespace platform {

enum class ShowState { Hide = 0, Normal = 1, Show = 5 };

// The desktop's shell, its handler registry and process start. Results above 32 mean
// success, as the classic calls report them. Nothing here runs a command through a shell.
class Shell {
 public:
  virtual ~Shell() = default;

  // Opens the target (an address, or a path relative to the working directory) with its
  // handler. Returns when the handler has been given the target.
  virtual int open(WindowHandle owner, std::string_view gbkVerb, std::string_view gbkTarget,
                   ShowState show) = 0;
  // The default value of a key under the classes root, such as ".htm" or
  // "htmlfile\shell\open\command"; none when the key or its value does not exist.
  virtual std::optional<std::string> readClassesRootValue(std::string_view gbkKey) = 0;
  // Starts a command line: split by quoting rules and started directly.
  virtual int runCommandLine(std::string_view gbkCommandLine, ShowState show) = 0;
  // The first top-level window whose whole title equals the text, ignoring case.
  virtual WindowHandle findTopLevelByTitle(std::string_view gbkTitle) = 0;
};

}  // namespace platform
