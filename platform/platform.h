#pragma once

#include "platform/picture.h"
#include "platform/shell.h"
#include "platform/sound_player.h"
#include "platform/web_control.h"
#include "platform/window_system.h"

namespace platform {

// The system as the runtime sees it.
struct Platform {
  WindowSystem& windows;
  Shell& shell;
  WebControlFactory& webControls;
  PictureDecoder& pictures;
  SoundPlayer& sounds;
};

}  // namespace platform
