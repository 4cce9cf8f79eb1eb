/*
 * Works out the client rectangle that the frame and caption leave inside a window's outer size.
 */
#include "platform/window_state/frame_rules.h"

#include <algorithm>

namespace platform::window_state {

Rect clientAreaOf(const WindowStyles& styles, Size outer, bool topLevel) {
  if (!topLevel) return Rect{0, 0, std::max(0, outer.width), std::max(0, outer.height)};
  const std::uint32_t bits = styles.style;
  const int frame =
      (bits & (style::kDialogFrame | style::kThickFrame)) != 0 ? kDialogFrameWidth : 0;
  const int caption = (bits & style::kCaption) == style::kCaption ? kCaptionHeight : 0;
  // A framed, captioned top level of 200 by 100 gives left 3, top 22, width 194, height 75.
  return Rect{frame, frame + caption, std::max(0, outer.width - 2 * frame),
              std::max(0, outer.height - 2 * frame - caption)};
}

}  // namespace platform::window_state
