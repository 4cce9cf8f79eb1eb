#pragma once

#include <cstdint>
#include <string>

#include "platform/colour.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"

namespace runtime {

// The window kind's settings, unit properties 8 to 31, with the kind's defaults.
struct WindowSettings {
  std::string title;                               // 8
  std::int32_t frameStyle = 2;                     // 9
  platform::Colour backgroundColour = 0xFF000000;  // 10, the button face when 0xFF000000
  Bytes backgroundPicture;                         // 11
  std::int32_t pictureLayout = 1;                  // 12
  Bytes backgroundMusic;                           // 13
  std::int32_t musicPlayMode = 0;                  // 14
  bool controlBox = true;                          // 15
  bool maximiseBox = false;                        // 16
  bool minimiseBox = false;                        // 17
  std::int32_t position = 1;                       // 18
  bool movable = true;                             // 19
  Bytes icon;                                      // 20
  bool enterMovesFocus = false;                    // 21
  bool escCloses = true;                           // 22
  bool f1OpensHelp = false;                        // 23
  std::string helpFile;                            // 24
  std::int32_t helpTopic = 0;                      // 25
  bool taskBarButton = true;                       // 26
  bool dragByClientArea = false;                   // 27
  std::int32_t shape = 0;                          // 28
  bool alwaysOnTop = false;                        // 29
  bool titleBarStaysActive = false;                // 30
  std::string windowClassName;                     // 31

  friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

inline constexpr std::uint32_t kWindowBlockVersion = 6;

// Sets the defaults and reads the block over them; an empty block keeps the defaults. A version
// above 6 or a block that ends inside a field fails and leaves the defaults.
bool loadWindowBlock(ByteSpan block, WindowSettings& settings);
Bytes writeWindowBlock(const WindowSettings& settings);

}  // namespace runtime
