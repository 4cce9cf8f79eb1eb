/*
 * Checks the text that compares two traces: empty when they are equal, otherwise a table that
 * marks the lines from the first difference on.
 */
#include <gtest/gtest.h>

#include "platform/headless/trace_diff.h"

namespace platform::headless {
namespace {

TEST(TraceDiffTest, EqualTracesHaveNoDifference) {
  EXPECT_EQ(traceDifference("road", {"a", "b"}, {"a", "b"}), "");
  EXPECT_EQ(traceDifference("road", {}, {}), "");
}

TEST(TraceDiffTest, ADifferenceIsShownSideBySideFromTheFirstDifferingLine) {
  EXPECT_EQ(traceDifference("close road", {"destroy #1", "final-destroy #1"},
                            {"destroy #1", "focus-lost #2", "final-destroy #1"}),
            "close road: trace differs from line 2\n"
            "       expected         | actual\n"
            "     1 destroy #1       | destroy #1\n"
            ">    2 final-destroy #1 | focus-lost #2\n"
            ">    3                  | final-destroy #1\n");
}

}  // namespace
}  // namespace platform::headless
