#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_window_system.h"
#include "platform/headless/trace.h"
#include "platform/web_control.h"
#include "platform/web_process_recovery.h"

namespace platform::headless {

class HeadlessWebControlFactory;

// A web control that loads nothing: its calls are traced and remembered, and tests play the
// page's part by firing its notifications. Its window is a real headless child window that takes
// the focus when clicked, as a browser view does. Its loads run from download-begin to
// download-complete; when its web process ends it is brought back as the GTK control is.
class HeadlessWebControl : public WebControl, private RecoverableView {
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
  // The display has put the control's window on the screen.
  void fireCameOnScreen();
  bool stopped() const;

 private:
  friend class HeadlessWebControlFactory;

  // RecoverableView
  bool onScreen() const override;
  bool reload() override;
  void showStopped() override;
  void processEnded();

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

// The recovery's timer on a clock that moves only when a test says so.
class ScriptedRecoveryTimer final : public RecoveryTimer {
 public:
  std::int64_t nowMs() const override { return now_; }
  void start(std::int64_t delayMs, std::function<void()> due) override;
  void stop() override { due_ = nullptr; }
  // Moves the clock on, running the timer when it comes due on the way.
  void passTime(std::int64_t ms);

 private:
  std::int64_t now_ = 0;
  std::int64_t dueAt_ = 0;
  std::function<void()> due_;
};

// Makes headless web controls and finds them again for tests. Must outlive every control it
// made. All its controls share one web process, as the GTK controls do.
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
  // The shared web process ends: every control reports it, in creation order.
  void endWebProcess();
  // Moves the recovery's clock on; 0 ends the turn in which the process ended.
  void passTime(std::int64_t ms) { timer_.passTime(ms); }

 private:
  friend class HeadlessWebControl;
  void forget(HeadlessWebControl& control);

  HeadlessWindowSystem& windows_;
  Trace& trace_;
  ScriptedRecoveryTimer timer_;
  WebProcessRecovery recovery_{timer_};
  bool failNext_ = false;
  std::vector<HeadlessWebControl*> controls_;  // slots of destroyed controls are null
};

}  // namespace platform::headless
