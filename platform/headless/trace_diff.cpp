/*
 * Compares two line lists and, when they differ, lays out every row of both as a table, marking
 * each differing row with ">".
 */
#include "platform/headless/trace_diff.h"

#include <algorithm>

namespace platform::headless {

namespace {

// Right-aligns to four columns, so 7 becomes "   7 "; the size check keeps the unsigned
// subtraction from wrapping on longer numbers.
std::string lineNumber(std::size_t number) {
  const std::string digits = std::to_string(number);
  return std::string(digits.size() < 4 ? 4 - digits.size() : 0, ' ') + digits + " ";
}

std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

std::string traceDifference(std::string_view context, const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual) {
  // The scan stops at the shorter list's end, so both ends must be reached for equality.
  const auto [expectedEnd, actualEnd] =
      std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  if (expectedEnd == expected.end() && actualEnd == actual.end()) return {};

  const std::size_t firstDifference = static_cast<std::size_t>(expectedEnd - expected.begin());
  // Starts at the length of the "expected" heading.
  std::size_t width = 8;
  for (const std::string& line : expected) width = std::max(width, line.size());

  std::string report = std::string(context) + ": trace differs from line " +
                       std::to_string(firstDifference + 1) + "\n";
  // Seven spaces cover the two-character marker and five-character line number.
  report += "       " + padded("expected", width) + " | actual\n";
  const std::size_t rows = std::max(expected.size(), actual.size());
  for (std::size_t row = 0; row < rows; ++row) {
    const std::string wanted = row < expected.size() ? expected[row] : "";
    const std::string got = row < actual.size() ? actual[row] : "";
    // The bounds checks make a missing row differ from an empty line.
    const bool differs = row >= expected.size() || row >= actual.size() || wanted != got;
    report +=
        (differs ? "> " : "  ") + lineNumber(row + 1) + padded(wanted, width) + " | " + got + "\n";
  }
  return report;
}

}  // namespace platform::headless
