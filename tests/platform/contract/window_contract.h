#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_client.h"
#include "platform/window_system.h"

namespace platform::contract {

// One expected message; an optional one is what a real window manager may add, and may be
// missing from the actual trace.
struct Expected {
  std::string line;
  bool optional = false;
};
using Sequence = std::vector<Expected>;

Expected optional(std::string line);
// Named sequences joined into one road.
Sequence join(std::initializer_list<Sequence> parts);

// Empty when the actual lines match the expected ones (optional ones may be missing); otherwise
// the context with expected and actual side by side.
std::string sequenceDifference(std::string_view context, const Sequence& expected,
                               const std::vector<std::string>& actual);

// What differs between the displays the contract runs on.
class Display {
 public:
  virtual ~Display() = default;
  virtual WindowSystem& windows() = 0;
  // Lets the display answer what the program did (a window manager's activation, a map).
  virtual void settle() = 0;
  // What a user's close box or Alt+F4 does to a top-level window.
  virtual void requestClose(WindowHandle topLevel) = 0;
  // "x11", "wayland" or "headless", for the report.
  virtual std::string_view kind() const = 0;
};

// The scene every case starts from: a top-level window with two shown children, the left one
// the window the top-level passes the focus to, as the runtime's window kind does; a second
// top-level, hidden. Every window traces into one list, so the order across windows shows.
class Scene {
 public:
  explicit Scene(Display& display);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  WindowSystem& windows() { return display_.windows(); }
  Display& display() { return display_; }
  // Adds the window holding the focus, the active one and the capture holder to the trace.
  void noteState();
  std::vector<std::string> trace;

  WindowHandle top;
  WindowHandle left;
  WindowHandle right;
  WindowHandle other;

 private:
  class Client;
  std::string nameOf(WindowHandle window) const;
  Display& display_;
  std::vector<std::unique_ptr<Client>> clients_;
};

struct ContractCase {
  const char* rule;
  // Runs after the scene is built; the trace starts empty here.
  std::function<void(Scene&)> steps;
  Sequence expected;
};

const std::vector<ContractCase>& windowContract();

// Runs one case on a fresh scene; empty when the display kept the rule.
std::string runContractCase(Display& display, const ContractCase& contractCase);

}  // namespace platform::contract
