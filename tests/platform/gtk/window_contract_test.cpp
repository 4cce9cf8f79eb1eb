#include <gtest/gtest.h>

#include <string>

#include "platform/gtk/gtk_window_system.h"
#include "tests/platform/contract/window_contract.h"
#include "tests/platform/gtk/display_test_support.h"

namespace platform::gtk::testing {
namespace {

class GtkDisplay : public contract::Display {
 public:
  WindowSystem& windows() override { return windows_; }
  // Long enough for the window manager's activation and the map to come back.
  void settle() override { pumpFor(400); }
  // The close box and Alt+F4 reach the window as this same delete event.
  void requestClose(WindowHandle topLevel) override {
    gtk_window_close(windows_.gtkWindowOf(topLevel));
  }
  std::string_view kind() const override {
    const std::string type = G_OBJECT_TYPE_NAME(gdk_display_get_default());
    return type.find("Wayland") != std::string::npos ? "wayland" : "x11";
  }

 private:
  GtkWindowSystem windows_;
};

TEST(GtkWindowContract, EveryRuleOfTheSeamHoldsOnTheRealDisplay) {
  for (const contract::ContractCase& rule : contract::windowContract()) {
    GtkDisplay display;
    const std::string difference = contract::runContractCase(display, rule);
    if (!difference.empty()) ADD_FAILURE() << display.kind() << ": " << difference;
  }
}

}  // namespace
}  // namespace platform::gtk::testing
