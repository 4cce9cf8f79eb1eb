#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_window_system.h"
#include "platform/headless/trace.h"
#include "platform/web_control.h"

namespace platform::headless {

class HeadlessWebControlFactory;

// A web control that loads nothing: its calls are traced and remembered, and tests play the
// page's part by firing its notifications. Its window is a real headless child window that takes
// the focus when clicked, as a browser view does.
class HeadlessWebControl : public WebControl {
 public:
  HeadlessWebControl(HeadlessWebControlFactory& factory, HeadlessWindowSystem& windows,
                     Trace& trace, WebControlEvents& events);
  ~HeadlessWebControl() override;
  HeadlessWebControl(const HeadlessWebControl&) = delete;
  HeadlessWebControl& operator=(const HeadlessWebControl&) = delete;

  // Creates the visible child window; false when the window system refuses it.
  bool createWindow(WindowHandle parent, const Rect& rect, int childId);

  WindowHandle window() const override { return window_; }
  void setOffline(bool offline) override;
  bool offline() const override { return offline_; }
  void setSilent(bool silent) override;
  bool silent() const override { return silent_; }
  void setZoom(int level) override;
  void navigate(std::string_view gbkAddress) override;
  std::string locationUrl() const override { return locationUrl_; }
  std::string locationName() const override { return locationName_; }

  // --- For tests.
  int zoom() const { return zoom_; }
  const std::vector<std::string>& navigations() const { return navigations_; }
  void setLocation(std::string url, std::string name);
  // Each fires one notification and answers what the events object answered. The events object
  // may destroy this control while it handles one.
  bool fireBeforeNavigate(const std::string& address);
  void fireNavigateComplete(const std::string& address);
  void fireDownloadBegin();
  void fireProgressChange(std::int32_t progress, std::int32_t maximum);
  void fireDownloadComplete();
  void fireDocumentComplete(const std::string& address);
  void fireStatusTextChange(const std::string& text);
  void fireTitleChange(const std::string& title);
  void fireCommandStateChange(std::int32_t command, bool enabled);
  bool fireNewWindow();
  void firePropertyChange();
  void fireQuit();
  void fireVisible();

 private:
  class Procedure : public WindowClient {
   public:
    explicit Procedure(HeadlessWebControl& control) : control_(control) {}
    void onInput(const InputMessage& message) override;

   private:
    HeadlessWebControl& control_;
  };

  void note(const std::string& what);

  HeadlessWebControlFactory& factory_;
  HeadlessWindowSystem& windows_;
  Trace& trace_;
  WebControlEvents& events_;
  Procedure procedure_{*this};
  WindowHandle window_;
  bool offline_ = false;
  bool silent_ = false;
  int zoom_ = 2;
  std::string locationUrl_;
  std::string locationName_;
  std::vector<std::string> navigations_;
};

// Makes headless web controls and finds them again for tests. Must outlive every control it made.
class HeadlessWebControlFactory : public WebControlFactory {
 public:
  HeadlessWebControlFactory(HeadlessWindowSystem& windows, Trace& trace);

  std::unique_ptr<WebControl> create(WindowHandle parent, const Rect& rect, int childId,
                                     WebControlEvents& events) override;

  // The next creation fails, as when the control cannot be made.
  void failNextCreation() { failNext_ = true; }
  // The control made at that place in creation order (failed creations count not), or the one
  // whose window that is; none when it does not exist or is gone.
  HeadlessWebControl* control(std::size_t creationIndex) const;
  HeadlessWebControl* controlFor(WindowHandle window) const;
  std::size_t createdCount() const { return controls_.size(); }

 private:
  friend class HeadlessWebControl;
  void forget(HeadlessWebControl& control);

  HeadlessWindowSystem& windows_;
  Trace& trace_;
  bool failNext_ = false;
  std::vector<HeadlessWebControl*> controls_;  // slots of destroyed controls are null
};

}  // namespace platform::headless
