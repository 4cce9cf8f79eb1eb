#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/trace.h"
#include "platform/headless/trace_diff.h"

namespace platform::headless {

// EXPECT_TRUE(traceMatches("show activates", expected, trace)) prints both traces side by side
// when they differ.
inline ::testing::AssertionResult traceMatches(std::string_view context,
                                               const std::vector<std::string>& expected,
                                               const Trace& trace) {
  const std::string difference = traceDifference(context, expected, trace.lines());
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\n" << difference;
}

}  // namespace platform::headless
