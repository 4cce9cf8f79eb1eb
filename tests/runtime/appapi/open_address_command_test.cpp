/*
 * Runs openAddressCommand on a headless platform and compares the recorded trace with the expected
 * lookup and shell call. The command searches for a window titled Microsoft Internet Explorer,
 * then asks the shell to open the text with that window as owner, or with #0 when none is found.
 * Calls go through the runtime or straight to the command, and the trace is cleared before each
 * one so that window creation leaves no lines in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/trace_matchers.h"
#include "runtime/appapi/app_api_library.h"
#include "runtime/core/runtime.h"

namespace runtime {
namespace {

using platform::headless::traceMatches;

constexpr std::int32_t kAppApiLibrary = 3;
constexpr char kHomePage[] = "http://zelvara.com.cn";

class OpenAddressCommandTest : public ::testing::Test {
 protected:
  platform::WindowHandle topLevel(const std::string& title) {
    platform::WindowSpec spec;
    spec.title = title;
    spec.rect = {0, 0, 100, 100};
    return system_.windows().createWindow(spec);
  }

  // Members are built in this order: platform_ is taken from system_, and runtime_ needs
  // platform_.
  platform::headless::HeadlessPlatform system_;
  platform::Platform platform_ = system_.platform();
  Runtime runtime_{platform_, ProgramHeader{}};
};

TEST_F(OpenAddressCommandTest, OpensTheTextWithoutAnOwnerWhenNoWindowHasTheTitle) {
  // The title only begins with the sought text, so this window must not be picked as owner.
  topLevel("Microsoft Internet Explorer - page");
  system_.trace().clear();
  const ArgRecord address = ArgRecord::text(kHomePage);
  const ArgRecord result =
      runtime_.callLibraryCommand(kAppApiLibrary, openAddressCommand, 1, &address);
  EXPECT_EQ(result, ArgRecord{});
  EXPECT_TRUE(traceMatches("no owner",
                           {"find-window [Microsoft Internet Explorer] -> #0",
                            "shell open #0 [open] [http://zelvara.com.cn] show 1 -> 42"},
                           system_.trace()));
}

TEST_F(OpenAddressCommandTest, TheFirstWindowWithTheWholeTitleInAnyCaseOwnsTheShellCall) {
  topLevel("Other");
  const auto first = topLevel("MICROSOFT internet explorer");
  topLevel("Microsoft Internet Explorer");
  system_.shell().setOpenResult(kHomePage, 2);
  system_.trace().clear();
  const ArgRecord address = ArgRecord::text(kHomePage);
  // A direct call lets the test fill the result beforehand: any write by the command, even of the
  // shell's answer 2, would change 7, 8, 9.
  ArgRecord result{7, 8, 9};
  openAddressCommand(result, 1, &address);
  EXPECT_EQ(result, (ArgRecord{7, 8, 9})) << "the result record is left as it was";
  const std::string owner = "#" + std::to_string(first.value);
  EXPECT_TRUE(traceMatches("owner found",
                           {"find-window [Microsoft Internet Explorer] -> " + owner,
                            "shell open " + owner + " [open] [http://zelvara.com.cn] show 1 -> 2"},
                           system_.trace()));
}

TEST_F(OpenAddressCommandTest, AMissingOrNonTextArgumentOpensNothing) {
  const ArgRecord number{5, 0, 0x80000001};
  const ArgRecord nullText{0, 0, kTextTypeCode};
  const ArgRecord text = ArgRecord::text(kHomePage);
  struct Case {
    const char* what;
    std::int32_t count;
    const ArgRecord* arguments;
  };
  // The first case passes a valid text with count 0, so the count alone has to stop the command.
  for (const Case& c : {Case{"no argument", 0, &text}, Case{"no list", 1, nullptr},
                        Case{"a number", 1, &number}, Case{"a null text", 1, &nullText}}) {
    SCOPED_TRACE(c.what);
    system_.trace().clear();
    EXPECT_EQ(runtime_.callLibraryCommand(kAppApiLibrary, openAddressCommand, c.count, c.arguments),
              ArgRecord{});
    EXPECT_TRUE(system_.trace().lines().empty());
  }
}

}  // namespace
}  // namespace runtime
