#pragma once

#include <gst/gst.h>

#include <functional>

#include "platform/sound_player.h"

namespace platform::gtk {

// Sounds played with GStreamer, from a copy in memory: a stream source over the bytes, the
// decoder that recognises their format, and the desktop's audio output.
class BackgroundMusic final : public SoundPlayer {
 public:
  // Makes the element the sound is played into; a new one for each sound.
  using SinkFactory = std::function<GstElement*()>;
  // By default the audio output GStreamer finds best on this desktop.
  explicit BackgroundMusic(SinkFactory makeSink = {});
  std::unique_ptr<PlayingSound> play(std::span<const std::uint8_t> bytes, bool repeat) override;

 private:
  SinkFactory makeSink_;
};

}  // namespace platform::gtk
