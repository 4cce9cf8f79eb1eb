/*
 * Runs each case of the shared window contract against the headless window system and reports a
 * non-empty difference as a test failure. Every case gets a new display, so windows, focus and
 * trace lines cannot leak from one rule into the next.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_input.h"
#include "platform/headless/headless_window_system.h"
#include "tests/platform/contract/window_contract.h"

namespace platform::headless {
namespace {

class HeadlessDisplay : public contract::Display {
 public:
  WindowSystem& windows() override { return windows_; }
  void settle() override { windows_.deliverPendingMessages(); }
  void requestClose(WindowHandle topLevel) override { input_.closeRequest(topLevel); }
  std::string_view kind() const override { return "headless"; }

 private:
  // Members are built in declaration order: the window system needs the trace, and the input needs
  // the window system.
  Trace trace_;
  HeadlessWindowSystem windows_{trace_};
  HeadlessInput input_{windows_, HeadlessInput::Delivery::Now};
};

TEST(HeadlessWindowContract, EveryRuleOfTheSeamHolds) {
  for (const contract::ContractCase& rule : contract::windowContract()) {
    HeadlessDisplay display;
    const std::string difference = contract::runContractCase(display, rule);
    if (!difference.empty()) ADD_FAILURE() << display.kind() << ": " << difference;
  }
}

}  // namespace
}  // namespace platform::headless
