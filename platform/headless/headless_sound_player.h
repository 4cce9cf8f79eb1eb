#pragma once

#include "platform/headless/trace.h"
#include "platform/sound_player.h"

namespace platform::headless {

// Plays nothing; traces "sound play N bytes repeat|once" and "sound stop".
class HeadlessSoundPlayer final : public SoundPlayer {
 public:
  explicit HeadlessSoundPlayer(Trace& trace) : trace_(trace) {}
  std::unique_ptr<PlayingSound> play(std::span<const std::uint8_t> bytes, bool repeat) override;

 private:
  Trace& trace_;
};

}  // namespace platform::headless
