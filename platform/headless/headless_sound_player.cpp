/*
 * Traces a sound's start when it is played and its stop when the returned object is destroyed, so
 * that object's owner decides how long the sound lasts; empty bytes give null and leave no trace.
 */
#include "platform/headless/headless_sound_player.h"

#include <string>

namespace platform::headless {

namespace {

class TracedSound final : public PlayingSound {
 public:
  explicit TracedSound(Trace& trace) : trace_(trace) {}
  ~TracedSound() override { trace_.add("sound stop"); }

 private:
  Trace& trace_;
};

}  // namespace

std::unique_ptr<PlayingSound> HeadlessSoundPlayer::play(std::span<const std::uint8_t> bytes,
                                                        bool repeat) {
  if (bytes.empty()) return nullptr;
  trace_.add("sound play " + std::to_string(bytes.size()) + " bytes " +
             (repeat ? "repeat" : "once"));
  return std::make_unique<TracedSound>(trace_);
}

}  // namespace platform::headless
