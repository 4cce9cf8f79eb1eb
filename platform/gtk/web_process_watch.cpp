/*
 * Supplies the GLib side of recovering from ended web processes: the test for a fault, the page
 * shown after giving up, and a one-shot timer on the main loop. The timer has at most one source,
 * and source_ is nonzero only while that source is pending.
 */
#include "platform/gtk/web_process_watch.h"

#include <algorithm>
#include <limits>

#include "platform/gtk/callback_guard.h"

namespace platform::gtk {

const char* const kStoppedPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title></title></head>"
    "<body style=\"font-family:sans-serif\"><h3>&#32593;&#39029;&#24050;&#20572;&#27490;</h3>"
    "<p>&#27492;&#32593;&#39029;&#19968;&#20877;&#20351;&#26174;&#31034;&#23427;&#30340;&#36827;"
    "&#31243;&#32467;&#26463;&#65292;&#24050;&#19981;&#20877;&#33258;&#21160;&#37325;&#26032;"
    "&#36733;&#20837;&#12290;&#20877;&#27425;&#36873;&#25321;&#27492;&#39029;&#25110;&#25171;"
    "&#24320;&#20854;&#20182;&#32593;&#39029;&#21487;&#20197;&#37325;&#35797;&#12290;</p>"
    "</body></html>";

// Tested by exclusion, so a reason other than the API's own counts as a fault.
bool endedByFault(WebKitWebProcessTerminationReason reason) {
  return reason != WEBKIT_WEB_PROCESS_TERMINATED_BY_API;
}

std::int64_t GlibRecoveryTimer::nowMs() const {
  return g_get_monotonic_time() / 1000;
}

void GlibRecoveryTimer::start(std::int64_t delayMs, std::function<void()> due) {
  stop();
  due_ = std::move(due);
  // A delay of -5 becomes 0, and one too large for guint is cut to its maximum instead of wrapping
  // round to a short wait.
  const auto delay =
      static_cast<guint>(std::clamp<std::int64_t>(delayMs, 0, std::numeric_limits<guint>::max()));
  source_ = g_timeout_add(
      delay,
      +[](gpointer self) {
        auto* timer = static_cast<GlibRecoveryTimer*>(self);
        // Cleared before the callback runs: a start() inside it stores a new id, which clearing
        // afterwards would lose.
        timer->source_ = 0;
        // The callback may start the timer again.
        std::function<void()> running = std::move(timer->due_);
        // A moved-from function is left in an unspecified state, so it is emptied explicitly.
        timer->due_ = nullptr;
        guarded(0, [&] {
          running();
          return 0;
        });
        return gboolean{G_SOURCE_REMOVE};
      },
      this);
}

void GlibRecoveryTimer::stop() {
  if (source_) g_source_remove(source_);
  source_ = 0;
  due_ = nullptr;
}

}  // namespace platform::gtk
