/*
 * Defines the window kind's settings, their defaults and the table that ties each one to its
 * property number and its place in the stored block. Loading, writing and property access by
 * number go through kWindowFields, so a setting needs a member, a WindowProperty and a table entry
 * to take part in all three. The choice enums give names to the integers kept in the settings,
 * which may also hold numbers outside them.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/colour.h"
#include "runtime/core/setting_table.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"
#include "runtime/core/stored_colour.h"

namespace runtime {

// The window kind's unit properties.
enum class WindowProperty : int {
  // These numbers identify a property when it is read or written at run time. They do not give its
  // place in the block, which follows the order of kWindowFields.
  Title = 8,
  FrameStyle = 9,
  BackgroundColour = 10,
  BackgroundPicture = 11,
  PictureLayout = 12,
  BackgroundMusic = 13,
  MusicPlayMode = 14,
  ControlBox = 15,
  MaximiseBox = 16,
  MinimiseBox = 17,
  Position = 18,
  Movable = 19,
  Icon = 20,
  EnterMovesFocus = 21,
  EscCloses = 22,
  F1OpensHelp = 23,
  HelpFile = 24,
  HelpTopic = 25,
  TaskBarButton = 26,
  DragByClientArea = 27,
  Shape = 28,
  AlwaysOnTop = 29,
  TitleBarStaysActive = 30,
  WindowClassName = 31,
};

// placeWindow turns these into system styles. A number outside the list counts as framed, since
// only kNoFrame is tested for, and adds no sizing or tool style.
enum FrameStyle : std::int32_t {
  kNoFrame = 0,
  kResizableFrame = 1,
  kFixedFrame = 2,
  kResizableToolFrame = 3,
  kFixedToolFrame = 4,
  kResizableSunkenFrame = 5,
  kFixedSunkenFrame = 6,
};

// Where a window first shows.
enum WindowPosition : std::int32_t {
  // The stored size is kept in each case; centring replaces only the left and top. kMaximised
  // takes effect only with a resizable frame.
  kStoredPosition = 0,
  kCentredOnScreen = 1,
  kMinimised = 2,
  kMaximised = 3,
};

// placePicture returns no placement for a number outside these.
enum PictureLayout : std::int32_t {
  kPictureAtTopLeft = 0,
  kPictureTiled = 1,
  kPictureCentred = 2,
  kPictureStretched = 3,
};

enum MusicPlayMode : std::int32_t {
  kMusicRepeated = 0,
  kMusicPlayedOnce = 1,
  kMusicNotStarted = 2,
};

// The window kind's settings with the kind's defaults.
struct WindowSettings {
  // A default here is also what a loaded window gets for an empty block.
  std::string title;
  std::int32_t frameStyle = kFixedFrame;
  platform::Colour backgroundColour = kButtonFaceColour;
  Bytes backgroundPicture;
  std::int32_t pictureLayout = kPictureTiled;
  Bytes backgroundMusic;
  std::int32_t musicPlayMode = kMusicRepeated;
  bool controlBox = true;
  bool maximiseBox = false;
  bool minimiseBox = false;
  std::int32_t position = kCentredOnScreen;
  bool movable = true;
  Bytes icon;
  bool enterMovesFocus = false;
  bool escCloses = true;
  bool f1OpensHelp = false;
  std::string helpFile;
  std::int32_t helpTopic = 0;
  bool taskBarButton = true;
  bool dragByClientArea = false;
  std::int32_t shape = 0;
  bool alwaysOnTop = false;
  bool titleBarStaysActive = false;
  std::string windowClassName;

  friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

// Equals the highest storedFromVersion in kWindowFields. A field added to the block needs a new
// version here and the same number in its entry, or blocks of the older version would be read with
// the wrong layout.
inline constexpr std::uint32_t kWindowBlockVersion = 6;

using WindowField = SettingField<WindowSettings, WindowProperty>;

// In block order.
inline constexpr auto kWindowFields = [] {
  using S = WindowSettings;
  using P = WindowProperty;
  using T = PropertyType;
  // The order of the entries is the stored layout, so moving one changes how existing blocks are
  // read. New fields were not simply put at the end: the versioned entries, 2 to 6, stand before
  // the picture, icon, music, title and help file, which have no version mark. A version 3 block
  // thus holds shape but not alwaysOnTop, and goes on from shape to the background picture.
  return std::to_array<WindowField>({
      {.member = &S::frameStyle, .property = P::FrameStyle, .type = T::Choice},
      {.member = &S::pictureLayout, .property = P::PictureLayout, .type = T::Choice},
      {.member = &S::backgroundColour,
       .property = P::BackgroundColour,
       .type = T::BackgroundColour},
      {.member = &S::maximiseBox, .property = P::MaximiseBox, .type = T::Boolean},
      {.member = &S::minimiseBox, .property = P::MinimiseBox, .type = T::Boolean},
      {.member = &S::controlBox, .property = P::ControlBox, .type = T::Boolean},
      {.member = &S::position, .property = P::Position, .type = T::Choice},
      {.member = &S::movable, .property = P::Movable, .type = T::Boolean},
      {.member = &S::musicPlayMode, .property = P::MusicPlayMode, .type = T::Choice},
      {.member = &S::enterMovesFocus, .property = P::EnterMovesFocus, .type = T::Boolean},
      {.member = &S::escCloses, .property = P::EscCloses, .type = T::Boolean},
      {.member = &S::f1OpensHelp, .property = P::F1OpensHelp, .type = T::Boolean},
      {.member = &S::helpTopic, .property = P::HelpTopic, .type = T::Integer},
      {.member = &S::taskBarButton,
       .property = P::TaskBarButton,
       .type = T::Boolean,
       .storedFromVersion = 2},
      {.member = &S::dragByClientArea,
       .property = P::DragByClientArea,
       .type = T::Boolean,
       .storedFromVersion = 3},
      {.member = &S::shape, .property = P::Shape, .type = T::Choice, .storedFromVersion = 3},
      {.member = &S::alwaysOnTop,
       .property = P::AlwaysOnTop,
       .type = T::Boolean,
       .storedFromVersion = 4},
      {.member = &S::titleBarStaysActive,
       .property = P::TitleBarStaysActive,
       .type = T::Boolean,
       .storedFromVersion = 5},
      {.member = &S::windowClassName,
       .property = P::WindowClassName,
       .type = T::Text,
       .storedFromVersion = 6},
      {.member = &S::backgroundPicture, .property = P::BackgroundPicture, .type = T::Picture},
      {.member = &S::icon, .property = P::Icon, .type = T::Icon},
      {.member = &S::backgroundMusic, .property = P::BackgroundMusic, .type = T::Sound},
      {.member = &S::title, .property = P::Title, .type = T::Text},
      {.member = &S::helpFile, .property = P::HelpFile, .type = T::FileName},
  });
}();

// Sets the defaults and reads the block over them; an empty block keeps the defaults. A version
// above 6 or a block that ends inside a field fails and leaves the defaults.
bool loadWindowBlock(ByteSpan block, WindowSettings& settings);
// The block is written with version 6, whatever version the settings were loaded from.
Bytes writeWindowBlock(const WindowSettings& settings);

}  // namespace runtime
