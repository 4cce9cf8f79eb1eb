/*
 * Checks that data types are numbered from 1 and that the numbers on either side of the single
 * valid one give null.
 */
#include "runtime/browserbox/browser_box_library.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

TEST(BrowserBoxLibrary, OffersTheBrowserBoxAsItsOnlyDataType) {
  BrowserBoxLibrary library;
  EXPECT_EQ(library.name(), "BrowserBoxLib");
  EXPECT_EQ(library.dataTypeCount(), 1);
  ASSERT_NE(library.kind(1), nullptr);
  EXPECT_EQ(library.kind(1)->name(), "HtmlViewer");
  EXPECT_EQ(library.kind(0), nullptr);
  EXPECT_EQ(library.kind(2), nullptr);
}

}  // namespace
}  // namespace runtime
