#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace platform {

// A sound being played; destroying it stops the sound at once.
class PlayingSound {
 public:
  virtual ~PlayingSound() = default;
};

// Plays stored sound data: the bytes of a sound file in one of the system's formats.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts playing a copy of the bytes, from the start again each time it ends when repeat is
  // set, otherwise once. Bytes the system cannot play stay silent. None when there is nothing
  // to play or no way to play it here.
  virtual std::unique_ptr<PlayingSound> play(std::span<const std::uint8_t> bytes, bool repeat) = 0;
};

}  // namespace platform
