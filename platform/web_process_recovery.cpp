/*
 * Queues the views of an ended web process and reloads them one after another. Reports change
 * flags in a view's entry and, where the queue may move on, ask for a step; step decides which
 * view is reloaded, which gets the stopped page and when to look again. One timer serves all of
 * this: while loadingBack_ is set it limits the wait for that load, otherwise it runs the next
 * step. Reports about a view that was not added are ignored.
 */
#include "platform/web_process_recovery.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace platform {

namespace {
constexpr int kTries = static_cast<int>(std::size(WebProcessRecovery::kRetryWaitsMs));
}  // namespace

void WebProcessRecovery::add(RecoverableView& view) {
  entries_.push_back(Entry{&view});
}

void WebProcessRecovery::remove(RecoverableView& view) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.view == &view; });
  if (loadingBack_ == &view) {
    loadingBack_ = nullptr;
    stepSoon();
  }
  // Comes last, so that it also cancels a step asked for just above.
  if (entries_.empty()) timer_.stop();
}

WebProcessRecovery::Entry* WebProcessRecovery::find(const RecoverableView& view) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& entry) { return entry.view == &view; });
  return found != entries_.end() ? &*found : nullptr;
}

const WebProcessRecovery::Entry* WebProcessRecovery::find(const RecoverableView& view) const {
  return const_cast<WebProcessRecovery*>(this)->find(view);
}

bool WebProcessRecovery::stopped(const RecoverableView& view) const {
  const Entry* entry = find(view);
  return entry && entry->stopped;
}

void WebProcessRecovery::loadStarted(RecoverableView& view) {
  Entry* entry = find(view);
  if (!entry) return;
  entry->loading = true;
  // A view that loads something by itself is back without our help.
  entry->waiting = false;
}

void WebProcessRecovery::loadEnded(RecoverableView& view) {
  Entry* entry = find(view);
  // An end that arrives after processEnded cleared the flag must not reset the crash count.
  if (!entry || !entry->loading) return;
  entry->loading = false;
  entry->crashes = 0;
  if (loadingBack_ == &view) {
    loadingBack_ = nullptr;
    stepSoon();
  }
}

void WebProcessRecovery::processEnded(RecoverableView& view) {
  Entry* entry = find(view);
  if (!entry) return;
  if (entry->loading) ++entry->crashes;
  entry->loading = false;
  entry->waiting = true;
  // Crashes 1, 2 and 3 give indexes 0, 1 and 2, so waits of 0, 1000 and 2000 ms. A count of 0,
  // when the process ended outside a load, gives -1 and no wait.
  const int wait = std::min(entry->crashes, kTries) - 1;
  entry->notBeforeMs = timer_.nowMs() + (wait > 0 ? kRetryWaitsMs[wait] : 0);
  if (loadingBack_ == &view) loadingBack_ = nullptr;
  // Every view of the process reports in the same turn: choose the order once they all have.
  stepSoon();
}

void WebProcessRecovery::cameOnScreen(RecoverableView& view) {
  Entry* entry = find(view);
  if (!entry || !entry->stopped) return;
  giveOneMoreTry(*entry);
  view.reload();
}

void WebProcessRecovery::navigationAsked(RecoverableView& view) {
  Entry* entry = find(view);
  if (!entry) return;
  entry->waiting = false;
  if (entry->stopped) giveOneMoreTry(*entry);
}

void WebProcessRecovery::giveOneMoreTry(Entry& entry) {
  entry.stopped = false;
  entry.waiting = false;
  // The next crash during a load makes 4, past kTries, and stops the view again; a load that ends
  // well sets the count back to 0.
  entry.crashes = kTries;
}

void WebProcessRecovery::stepSoon() {
  // While a view is loading back, the timer holds its patience limit, which a start here would
  // replace.
  if (!loadingBack_) timer_.start(0, [this] { step(); });
}

void WebProcessRecovery::step() {
  const std::int64_t now = timer_.nowMs();
  for (Entry& entry : entries_) {
    // A stopped view whose process ends again gets the stopped page once more, not a reload.
    if (!entry.waiting || (!entry.stopped && entry.crashes <= kTries)) continue;
    entry.waiting = false;
    entry.stopped = true;
    entry.view->showStopped();
  }
  while (Entry* next = nextReady(now)) {
    next->waiting = false;
    if (!next->view->reload()) continue;
    loadingBack_ = next->view;
    timer_.start(kLoadPatienceMs, [this] {
      loadingBack_ = nullptr;
      step();
    });
    return;
  }
  std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
  for (const Entry& entry : entries_) {
    if (entry.waiting) earliest = std::min(earliest, entry.notBeforeMs);
  }
  if (earliest != std::numeric_limits<std::int64_t>::max()) {
    // nextReady found no view due, so the earliest time lies after now and the delay is positive.
    timer_.start(earliest - now, [this] { step(); });
  }
}

WebProcessRecovery::Entry* WebProcessRecovery::nextReady(std::int64_t now) {
  Entry* firstReady = nullptr;
  for (Entry& entry : entries_) {
    if (!entry.waiting || entry.notBeforeMs > now) continue;
    if (entry.view->onScreen()) return &entry;
    if (!firstReady) firstReady = &entry;
  }
  return firstReady;
}

}  // namespace platform
