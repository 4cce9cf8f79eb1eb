#pragma once

#include "platform/headless/headless_input.h"
#include "platform/headless/headless_pictures.h"
#include "platform/headless/headless_shell.h"
#include "platform/headless/headless_sound_player.h"
#include "platform/headless/headless_web_control.h"
#include "platform/headless/headless_window_system.h"
#include "platform/headless/trace.h"
#include "platform/platform.h"

namespace platform::headless {

// The whole headless system of one test: one trace, the window system, the shell, the web
// controls, and the user's input, at once or through the queue.
class HeadlessPlatform {
 public:
  HeadlessPlatform() = default;
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  Platform platform() { return Platform{windows_, shell_, webControls_, pictures_, sounds_}; }

  Trace& trace() { return trace_; }
  HeadlessWindowSystem& windows() { return windows_; }
  HeadlessShell& shell() { return shell_; }
  HeadlessWebControlFactory& webControls() { return webControls_; }
  HeadlessInput& input() { return input_; }
  HeadlessInput& queuedInput() { return queuedInput_; }
  HeadlessPictureDecoder& pictures() { return pictures_; }

 private:
  Trace trace_;
  HeadlessWindowSystem windows_{trace_};
  HeadlessShell shell_{windows_, trace_};
  HeadlessWebControlFactory webControls_{windows_, trace_};
  HeadlessInput input_{windows_, HeadlessInput::Delivery::Now};
  HeadlessInput queuedInput_{windows_, HeadlessInput::Delivery::Queued};
  HeadlessPictureDecoder pictures_;
  HeadlessSoundPlayer sounds_{trace_};
};

}  // namespace platform::headless
