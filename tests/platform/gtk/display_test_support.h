#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/web_control.h"
#include "platform/window_client.h"
#include "platform/window_system.h"

namespace platform::gtk::testing {

// Runs the main context until the condition holds; false when it has not held within a bound
// generous enough for a loaded machine.
bool pumpUntil(const std::function<bool()>& condition);
// Lets the display settle: runs the main context for a moment.
void pumpFor(int milliseconds);

// Runs a tool of the test display (xdotool, import) directly; true when it exits with 0.
bool runTool(const std::vector<std::string>& argv);

// The colour of one pixel of the screen, as 0x00BBGGRR.
std::optional<Colour> screenPixel(int x, int y);

// The screen position of a point in a window's client area.
Point screenPointOf(GtkWidget* clientWidget, Point client);

// A browser of the tests' own, made the default for web pages in the XDG folders of the
// test display; call before anything asks GIO for applications.
void installTestBrowser();

// A window client that records what it is told and paints one colour.
class RecordingClient : public WindowClient {
 public:
  std::optional<Colour> fillColour;
  std::vector<InputMessage> inputs;
  std::vector<std::string> trace;

  void onPaint(Painter& painter, const Rect& dirty) override;
  void onInput(const InputMessage& message) override { inputs.push_back(message); }
  void onActivate(bool active) override { trace.emplace_back(active ? "activate" : "deactivate"); }
  void onFocusReceived() override { trace.emplace_back("focus"); }
  void onFocusLost() override { trace.emplace_back("focus lost"); }
  void onCloseRequest() override { trace.emplace_back("close"); }
};

// A web control's events that count finished pages and keep the last title.
class PageEvents : public WebControlEvents {
 public:
  bool onBeforeNavigate(const std::string&) override { return false; }
  void onNavigateComplete(const std::string&) override {}
  void onDownloadBegin() override {}
  void onProgressChange(std::int32_t, std::int32_t) override {}
  void onDownloadComplete() override {}
  void onDocumentComplete(const std::string&) override { ++documentsComplete; }
  void onStatusTextChange(const std::string&) override {}
  void onTitleChange(const std::string& title) override { this->title = title; }
  void onCommandStateChange(std::int32_t, bool) override {}
  bool onNewWindow() override { return true; }
  int documentsComplete = 0;
  std::string title;
};

// The styles of the window kind's top-level window and of a unit's child window.
constexpr WindowStyles kTopLevelStyles{0x02C80000, 0};
constexpr WindowStyles kChildStyles{0x44000000, 0};

inline WindowSpec topLevelSpec(std::string title, Rect rect, WindowClient& client) {
  WindowSpec spec;
  spec.title = std::move(title);
  spec.rect = rect;
  spec.styles = kTopLevelStyles;
  spec.client = &client;
  return spec;
}

inline WindowSpec childSpec(WindowHandle parent, Rect rect, WindowClient& client) {
  WindowSpec spec;
  spec.parent = parent;
  spec.rect = rect;
  spec.styles = kChildStyles;
  spec.client = &client;
  return spec;
}

}  // namespace platform::gtk::testing
