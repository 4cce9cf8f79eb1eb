#pragma once

#include <glib.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>

#include "platform/web_process_recovery.h"

namespace platform::gtk {

// The recovery's timer on the GLib main loop, in the monotonic clock's milliseconds.
class GlibRecoveryTimer final : public RecoveryTimer {
 public:
  GlibRecoveryTimer() = default;
  GlibRecoveryTimer(const GlibRecoveryTimer&) = delete;
  GlibRecoveryTimer& operator=(const GlibRecoveryTimer&) = delete;
  ~GlibRecoveryTimer() override { stop(); }

  std::int64_t nowMs() const override;
  void start(std::int64_t delayMs, std::function<void()> due) override;
  void stop() override;

 private:
  guint source_ = 0;
  std::function<void()> due_;
};

// A web process that crashed or was ended for its memory is a fault to recover from; one
// ended on request is not.
bool endedByFault(WebKitWebProcessTerminationReason reason);

// What a box shows in place of a page whose loads kept ending its web process: it fetches
// nothing, and says how to try again.
extern const char* const kStoppedPage;

}  // namespace platform::gtk
