#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// A web view whose web process may end under it, as the recovery sees it.
class RecoverableView {
 public:
  virtual ~RecoverableView() = default;

  // True while the view is on the screen.
  virtual bool onScreen() const = 0;
  // Loads again what the view showed (an offline view its unreachable page, without a
  // request); false when it showed nothing, so that there is no load to wait for.
  virtual bool reload() = 0;
  // Shows a page of our own, fetching nothing, that says the page stopped.
  virtual void showStopped() = 0;
};

// The one timer of a recovery. start replaces a timer that has not run yet.
class RecoveryTimer {
 public:
  virtual ~RecoveryTimer() = default;
  virtual std::int64_t nowMs() const = 0;
  virtual void start(std::int64_t delayMs, std::function<void()> due) = 0;
  virtual void stop() = 0;
};

// Brings back the views of a web process that ended. The views come back one at a time, those
// on the screen first, then in the order they were added: a crash during a view's load is laid
// to that view alone. A view whose loads keep ending its process waits longer before each try
// and, past a limit, shows the stopped page until it comes on the screen again or is sent
// elsewhere; the other views are brought back meanwhile.
class WebProcessRecovery {
 public:
  // Tries a view gets: at once, then after these waits; one more crash stops it.
  static constexpr std::int64_t kRetryWaitsMs[] = {0, 1000, 2000};
  // How long one view's load may hold up the next view.
  static constexpr std::int64_t kLoadPatienceMs = 2000;

  explicit WebProcessRecovery(RecoveryTimer& timer) : timer_(timer) {}
  WebProcessRecovery(const WebProcessRecovery&) = delete;
  WebProcessRecovery& operator=(const WebProcessRecovery&) = delete;

  void add(RecoverableView& view);
  void remove(RecoverableView& view);

  // What a view reports: its loads (stand-in pages included), the end of its process, its
  // coming on the screen, and a navigation the program asked for.
  void loadStarted(RecoverableView& view);
  void loadEnded(RecoverableView& view);
  void processEnded(RecoverableView& view);
  void cameOnScreen(RecoverableView& view);
  void navigationAsked(RecoverableView& view);

  bool stopped(const RecoverableView& view) const;

 private:
  struct Entry {
    RecoverableView* view = nullptr;
    bool loading = false;
    bool waiting = false;  // to be brought back
    bool stopped = false;
    int crashes = 0;  // during its own loads, since its last load that ended well
    std::int64_t notBeforeMs = 0;
  };

  Entry* find(const RecoverableView& view);
  const Entry* find(const RecoverableView& view) const;
  void stepSoon();
  void step();
  Entry* nextReady(std::int64_t now);
  void giveOneMoreTry(Entry& entry);

  RecoveryTimer& timer_;
  std::vector<Entry> entries_;  // in the order added
  RecoverableView* loadingBack_ = nullptr;
};

}  // namespace platform
