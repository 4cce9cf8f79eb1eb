/*
 * Answers shell requests from values that the setters store, and writes a trace line for each
 * request. Opens and command runs are also kept as records in call order, so a test can compare
 * them afterwards. Registry keys and window titles go through one comparison that knows GBK, while
 * open targets must match byte for byte. The title search reads the window system at the moment of
 * the call, so both the windows and the trace passed in must outlive the shell.
 */
#include "platform/headless/headless_shell.h"

#include <algorithm>

namespace platform::headless {

namespace {

std::string bracketed(std::string_view text) {
  return "[" + std::string(text) + "]";
}

std::string showNumber(ShowState show) {
  return std::to_string(static_cast<int>(show));
}

char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The cast matters where char is signed: 0x81 would otherwise be negative and fall outside the
// range.
bool isGbkLeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x81 && byte <= 0xFE;
}

// Equal ignoring the case of single-byte ASCII letters; double-byte characters must match
// exactly.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // A lead byte with nothing after it has no trail byte to pair with, so it is compared alone
    // below.
    if (isGbkLeadByte(a[i]) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      // Steps over the trail byte too. B0 41 and B0 61 therefore differ as pairs, though 41 and 61
      // alone would match as A and a.
      ++i;
    } else if (asciiLower(a[i]) != asciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

HeadlessShell::HeadlessShell(const HeadlessWindowSystem& windows, Trace& trace)
    : windows_(windows), trace_(trace) {}

int HeadlessShell::open(WindowHandle owner, std::string_view gbkVerb, std::string_view gbkTarget,
                        ShowState show) {
  const auto configured = openResults_.find(gbkTarget);
  const int result = configured != openResults_.end() ? configured->second : kDefaultOpenResult;
  opens_.push_back(Open{owner, std::string(gbkVerb), std::string(gbkTarget), show});
  trace_.add("shell open #" + std::to_string(owner.value) + " " + bracketed(gbkVerb) + " " +
             bracketed(gbkTarget) + " show " + showNumber(show) + " -> " + std::to_string(result));
  return result;
}

std::optional<std::string> HeadlessShell::readClassesRootValue(std::string_view gbkKey) {
  const auto entry = std::find_if(registry_.begin(), registry_.end(), [&](const auto& e) {
    return equalIgnoringCase(e.first, gbkKey);
  });
  if (entry == registry_.end()) {
    trace_.add("registry " + bracketed(gbkKey) + " -> none");
    return std::nullopt;
  }
  trace_.add("registry " + bracketed(gbkKey) + " -> " + bracketed(entry->second));
  return entry->second;
}

int HeadlessShell::runCommandLine(std::string_view gbkCommandLine, ShowState show) {
  commandRuns_.push_back(CommandRun{std::string(gbkCommandLine), show});
  trace_.add("run " + bracketed(gbkCommandLine) + " show " + showNumber(show) + " -> " +
             std::to_string(runResult_));
  return runResult_;
}

WindowHandle HeadlessShell::findTopLevelByTitle(std::string_view gbkTitle) {
  // Stays a default handle when no title matches, and is traced and returned as such.
  WindowHandle found;
  for (const WindowHandle window : windows_.topLevelWindows()) {
    if (equalIgnoringCase(windows_.textOf(window), gbkTitle)) {
      found = window;
      break;
    }
  }
  trace_.add("find-window " + bracketed(gbkTitle) + " -> #" + std::to_string(found.value));
  return found;
}

void HeadlessShell::setOpenResult(std::string_view target, int result) {
  openResults_.insert_or_assign(std::string(target), result);
}

void HeadlessShell::setClassesRootValue(std::string_view key, std::string_view value) {
  // Looks for an existing entry with the same comparison as the reader. Setting ".HTM" after
  // ".htm" replaces the value and keeps the first spelling.
  const auto entry = std::find_if(registry_.begin(), registry_.end(),
                                  [&](const auto& e) { return equalIgnoringCase(e.first, key); });
  if (entry != registry_.end()) {
    entry->second = std::string(value);
  } else {
    registry_.emplace_back(std::string(key), std::string(value));
  }
}

}  // namespace platform::headless
