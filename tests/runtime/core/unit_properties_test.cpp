/*
 * Checks how property values travel between a caller and a live unit. A raw word is converted
 * according to the property's type code, kept by the unit and applied to its headless window, so
 * the tests write through the runtime and then look at the value read back, the window, or both.
 * Indexes 0 to 7 mean the same for the window and its units, while those from 8 up belong to the
 * unit's kind. A sub-index of -1 addresses the whole property, and others pick one member of a
 * font. Tests that touch a unit must first initialise the runtime and load the window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/core/core_library.h"
#include "runtime/core/property_value.h"
#include "runtime/core/runtime_texts.h"
#include "runtime/core/stored/log_font_bytes.h"
#include "runtime/core/window/form_window.h"
#include "runtime/core/window/window_kind.h"
#include "test_program.h"

namespace runtime::testing {
namespace {

constexpr std::uint32_t kPanel = 0x16010002;

TEST(PropertyConversion, TypeCodesConvertTheRawWord) {
  const char text[] = "abc";
  const std::uint8_t bytes[] = {1, 2, 3};
  // Binary values are passed as the address of an address-and-length pair, whereas text is passed
  // as the address of its characters and ends at a zero byte.
  const DataArgument data{bytes, sizeof bytes};
  struct Case {
    const char* name;
    PropertyType type;
    PropertyWord word;
    PropertyValue expected;
  };
  // The same raw word can give different values: -3 stays -3 as an integer but becomes 0 as a
  // choice, and any nonzero boolean becomes 1. A null address gives an empty value of the right
  // type, a string or bytes, not an error.
  const Case cases[] = {
      {"boolean 7 is 1", PropertyType::Boolean, PropertyWord::number(7), std::int32_t{1}},
      {"boolean 0", PropertyType::Boolean, PropertyWord::number(0), std::int32_t{0}},
      {"negative choice is 0", PropertyType::Choice, PropertyWord::number(-3), std::int32_t{0}},
      {"choice", PropertyType::Choice, PropertyWord::number(4), std::int32_t{4}},
      {"integer keeps its sign", PropertyType::Integer, PropertyWord::number(-3), std::int32_t{-3}},
      {"colour", PropertyType::Colour, PropertyWord::number(0x00C56A31), std::int32_t{0x00C56A31}},
      {"text", PropertyType::Text, PropertyWord::address(text), std::string("abc")},
      {"null address text is empty", PropertyType::FileName, PropertyWord::address(nullptr),
       std::string()},
      {"data", PropertyType::Font, PropertyWord::address(&data), Bytes{1, 2, 3}},
      {"null data is empty", PropertyType::Picture, PropertyWord::address(nullptr), Bytes{}},
  };
  for (const auto& c : cases) EXPECT_EQ(convertPropertyWord(c.type, c.word), c.expected) << c.name;
}

class CommonProperties : public ::testing::Test {
 protected:
  // The lambda prepares the window before the program is constructed, because TestProgram turns it
  // into stored bytes at once and later edits to the TestWindow would have no effect.
  CommonProperties()
      : program([] {
          TestWindow window;
          window.addPanel(kPanel, 5, 0, {10, 20, 100, 50});
          return window;
        }()) {
    // Property access needs live units, and these exist once the runtime is initialised and the
    // window loaded, in this order.
    program.runtime().initRuntime();
    program.runtime().loadWindow(kWindowId);
  }
  Runtime& runtime() { return program.runtime(); }
  // Live units are found here by record position, with 0 being the window itself, while property
  // calls name the unit by its identifier.
  platform::WindowHandle panel() { return runtime().liveUnit(kWindowId, 1)->window(); }
  PropertyValue read(std::int32_t index) {
    return runtime().readUnitProperty(kWindowId, kPanel, index, -1);
  }
  void write(std::int32_t index, PropertyWord word) {
    runtime().writeUnitProperty(kWindowId, kPanel, index, -1, word);
  }
  TestProgram program;
};

TEST_F(CommonProperties, RectangleWritesReachTheRecordAndTheWindow) {
  // Indexes 0 to 3 are left, top, width and height. The four values differ, so a write that lands
  // in the wrong field shows up either in the read or in the final rectangle.
  const std::int32_t values[] = {11, 22, 33, 44};
  for (std::int32_t index = 0; index < 4; ++index) {
    write(index, PropertyWord::number(values[index]));
    EXPECT_EQ(read(index), PropertyValue{values[index]}) << index;
  }
  EXPECT_EQ(program.system.windows().rectOf(panel()), (platform::Rect{11, 22, 33, 44}));
}

TEST_F(CommonProperties, TagTextVisibleAndDisabledAreKeptInTheRecord) {
  // Index 4 is the tag text, 5 is visible and 6 is disabled.
  write(4, PropertyWord::address("tag"));
  EXPECT_EQ(read(4), PropertyValue{std::string("tag")});
  write(5, PropertyWord::number(0));
  EXPECT_EQ(read(5), PropertyValue{std::int32_t{0}});
  EXPECT_FALSE(program.system.windows().isVisible(panel()));
  // Written as 9 but held as 1, since the boolean conversion happens before the value is stored.
  write(5, PropertyWord::number(9));
  EXPECT_EQ(read(5), PropertyValue{std::int32_t{1}});
  EXPECT_TRUE(program.system.windows().isVisible(panel()));
  // The property means disabled, so 1 turns the window's enabled state off.
  write(6, PropertyWord::number(1));
  EXPECT_EQ(read(6), PropertyValue{std::int32_t{1}});
  EXPECT_FALSE(program.system.windows().isEnabled(panel()));
  // The rectangle after the longer tag text still reads back: the record moved, not broke.
  EXPECT_EQ(read(2), PropertyValue{std::int32_t{100}});
}

TEST_F(CommonProperties, AMousePointerBlockSetsTheUnitsPointer) {
  // The pointer number is stored as four bytes, low byte first, and comes back as the same block,
  // not as a number.
  const std::uint8_t hand[] = {14, 0, 0, 0};
  const DataArgument data{hand, sizeof hand};
  write(7, PropertyWord::address(&data));
  EXPECT_EQ(read(7), (PropertyValue{Bytes{14, 0, 0, 0}}));
  EXPECT_EQ(program.system.windows().cursorOf(panel()), platform::Cursor::Hand);
}

TEST_F(CommonProperties, WindowSettingsAreServedByTheWindowKind) {
  // Index 8 is the first one passed on to the kind, whose own numbering starts at 0. For a window
  // it is the title, which also becomes the text of the real window.
  runtime().writeUnitProperty(kWindowId, kWindowRecordId, 8, -1, PropertyWord::address("New"));
  EXPECT_EQ(runtime().readUnitProperty(kWindowId, kWindowRecordId, 8, -1),
            PropertyValue{std::string("New")});
  EXPECT_EQ(program.system.windows().textOf(program.mainWindow()), "New");
}

// Each window setting written by index converts by its own type code, changes that setting and
// no other, and reads back as held.
TEST_F(CommonProperties, EveryWindowSettingIsWrittenAndReadByIndexWithItsTypeCode) {
  struct Case {
    int property;
    std::uint32_t type;
    PropertyWord written;
    PropertyValue read;
    std::function<void(WindowSettings&)> change;
  };
  using S = WindowSettings;
  const std::uint8_t data[] = {1, 2, 3};
  // The three arguments are different cuts of one array: {1, 2}, {1} and {3}. Because they differ,
  // a picture, music and icon setting that were mixed up would not compare equal.
  const DataArgument picture{data, 2};
  const DataArgument music{data, 1};
  const DataArgument icon{data + 2, 1};
  const auto number = [](std::int32_t n) { return PropertyWord::number(n); };
  const PropertyValue one = std::int32_t{1};
  const PropertyValue zero = std::int32_t{0};
  // The rows cover properties 8 to 31 without a gap. Where the written word and the value read
  // differ, the type code did it: 5 written to a boolean reads as 1, and -3 written to a choice
  // reads as 0.
  const std::vector<Case> cases = {
      {8, 1005, PropertyWord::address("T"), std::string("T"), [](S& s) { s.title = "T"; }},
      {9, 1006, number(4), std::int32_t{4}, [](S& s) { s.frameStyle = 4; }},
      {10, 1017, number(0x123), std::int32_t{0x123}, [](S& s) { s.backgroundColour = 0x123; }},
      {11, 1009, PropertyWord::address(&picture), Bytes{1, 2},
       [](S& s) {
         s.backgroundPicture = {1, 2};
       }},
      {12, 1006, number(3), std::int32_t{3}, [](S& s) { s.pictureLayout = 3; }},
      {13, 1012, PropertyWord::address(&music), Bytes{1}, [](S& s) { s.backgroundMusic = {1}; }},
      {14, 1006, number(2), std::int32_t{2}, [](S& s) { s.musicPlayMode = 2; }},
      {15, 1003, number(0), zero, [](S& s) { s.controlBox = false; }},
      {16, 1003, number(5), one, [](S& s) { s.maximiseBox = true; }},
      {17, 1003, number(5), one, [](S& s) { s.minimiseBox = true; }},
      {18, 1006, number(-3), zero, [](S& s) { s.position = 0; }},
      {19, 1003, number(0), zero, [](S& s) { s.movable = false; }},
      {20, 1010, PropertyWord::address(&icon), Bytes{3}, [](S& s) { s.icon = {3}; }},
      {21, 1003, number(1), one, [](S& s) { s.enterMovesFocus = true; }},
      {22, 1003, number(0), zero, [](S& s) { s.escCloses = false; }},
      {23, 1003, number(1), one, [](S& s) { s.f1OpensHelp = true; }},
      {24, 1016, PropertyWord::address("h.chm"), std::string("h.chm"),
       [](S& s) { s.helpFile = "h.chm"; }},
      {25, 1001, number(-7), std::int32_t{-7}, [](S& s) { s.helpTopic = -7; }},
      {26, 1003, number(0), zero, [](S& s) { s.taskBarButton = false; }},
      {27, 1003, number(1), one, [](S& s) { s.dragByClientArea = true; }},
      {28, 1006, number(5), std::int32_t{5}, [](S& s) { s.shape = 5; }},
      {29, 1003, number(1), one, [](S& s) { s.alwaysOnTop = true; }},
      {30, 1003, number(1), one, [](S& s) { s.titleBarStaysActive = true; }},
      {31, 1005, PropertyWord::address("cls"), std::string("cls"),
       [](S& s) { s.windowClassName = "cls"; }},
  };
  // The reference stays bound to the live window unit, so each call of settings() in the loop
  // shows the state after the writes so far.
  const auto& window = static_cast<const FormWindow&>(*runtime().liveUnit(kWindowId, 0));
  // This separate kind object is asked for type codes only; the writes go to the loaded window
  // through the runtime.
  WindowKind kind;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    // The kind counts from 0, so property 8 is its number 0 and property 31 its number 23.
    const auto type = kind.propertyType(c.property - 8);
    // A missing type ends the test here, because the next line would dereference an empty
    // optional.
    ASSERT_TRUE(type.has_value());
    EXPECT_EQ(static_cast<std::uint32_t>(*type), c.type);
    // The expectation starts from the settings just before this write and changes one of them.
    // Comparing the whole structure afterwards catches a write that also disturbs another setting,
    // and earlier rows stay in effect.
    WindowSettings expected = window.settings();
    c.change(expected);
    runtime().writeUnitProperty(kWindowId, kWindowRecordId, c.property, -1, c.written);
    EXPECT_EQ(window.settings(), expected);
    EXPECT_EQ(runtime().readUnitProperty(kWindowId, kWindowRecordId, c.property, -1), c.read);
  }
  // These are the numbers just outside the kind's range: one below 0 and 24, one past the last.
  EXPECT_FALSE(kind.propertyType(-1));
  EXPECT_FALSE(kind.propertyType(32 - 8));
}

TEST_F(CommonProperties, AccessToAWindowNotLoadedOrAUnitNotLiveIsFatal) {
  // Each statement runs in a child process, so the fatal exit of the first leaves this program
  // usable for the second. The process exits with -1, of which POSIX systems report the low eight
  // bits, 255. The first call names a window that is not loaded; the second names a loaded window
  // but no live unit.
  EXPECT_EXIT(runtime().writeUnitProperty(0x52010009, kPanel, 11, -1, {}),
              ::testing::ExitedWithCode(255), fatalOutputOf(texts::kPropertyWindowNotLoaded));
  EXPECT_EXIT(runtime().readUnitProperty(kWindowId, 0x16010099, 0, -1),
              ::testing::ExitedWithCode(255), fatalOutputOf(texts::kPropertyUnitNotLive));
}

TEST_F(CommonProperties, NoPointerOfItsOwnGivesTheUnitItsKindsPointer) {
  const std::uint8_t hand[] = {14, 0, 0, 0};
  const std::uint8_t none[] = {0, 0, 0, 0};
  const DataArgument handData{hand, sizeof hand};
  const DataArgument noneData{none, sizeof none};
  const DataArgument emptyData{};
  struct Case {
    const char* name;
    const DataArgument* data;
    platform::Cursor expected;
  };
  // Three forms mean no pointer of its own: a stored 0, data without bytes and a null address.
  // Each falls back to the Cross that PanelKind::ownPointer() returns. Setting the hand again in
  // the middle makes the row without data change the cursor back, where it would otherwise find
  // Cross already in place.
  const Case cases[] = {
      {"the hand", &handData, platform::Cursor::Hand},
      {"pointer 0", &noneData, platform::Cursor::Cross},
      {"the hand again", &handData, platform::Cursor::Hand},
      {"no data", &emptyData, platform::Cursor::Cross},
      {"no argument", nullptr, platform::Cursor::Cross},
  };
  for (const auto& c : cases) {
    write(7, PropertyWord::address(c.data));
    EXPECT_EQ(program.system.windows().cursorOf(panel()), c.expected) << c.name;
  }
}

constexpr std::uint32_t kLabel = 0x16010036;
constexpr std::int32_t kLabelFont = 17;

// Gives a window whose single unit is a label at record position 1, with no font written yet. The
// font tests rely on that empty start.
TestWindow windowWithALabel() {
  TestWindow window;
  UnitRecordSpec label;
  label.kind = kHyperLinkerDataType;
  label.name = "label";
  label.width = 100;
  label.height = 20;
  label.flags = 1;
  window.units.push_back({kLabel, label});
  return window;
}

TEST(UnitProperties, ALabelWithoutAPointerOfItsOwnKeepsItsHand) {
  TestProgram program(windowWithALabel());
  program.runtime().initRuntime();
  program.runtime().loadWindow(kWindowId);
  const auto label = program.runtime().liveUnit(kWindowId, 1)->window();
  const std::uint8_t arrow[] = {1, 0, 0, 0};
  const DataArgument arrowData{arrow, sizeof arrow};
  // The arrow comes first so that the null write has something to undo; otherwise the hand could
  // simply be left from creation.
  program.runtime().writeUnitProperty(kWindowId, kLabel, 7, -1, PropertyWord::address(&arrowData));
  EXPECT_EQ(program.system.windows().cursorOf(label), platform::Cursor::Arrow);
  program.runtime().writeUnitProperty(kWindowId, kLabel, 7, -1, PropertyWord::address(nullptr));
  EXPECT_EQ(program.system.windows().cursorOf(label), platform::Cursor::Hand);
}

TEST(UnitProperties, ASubIndexWritesOneMemberOfAFontAndKeepsTheOthers) {
  struct Write {
    std::int32_t subIndex;
    PropertyWord word;
  };
  // A case lists writes by sub-index and the change they should make to the default GUI font. The
  // label has no font at first, so writing one member has to fill in the others from that default.
  struct Case {
    const char* name;
    std::vector<Write> writes;
    std::function<void(platform::LogFont&)> change;  // of the default GUI font
  };
  const char face[] = "\xCB\xCE\xCC\xE5";  // 宋体
  // Forty characters exceed the 32-byte face name, whose last byte has to stay zero, so 31 of them
  // are kept.
  const std::string longFace(40, 'F');
  const Case cases[] = {
      {"height", {{0, PropertyWord::number(-20)}}, [](auto& f) { f.height = -20; }},
      {"width", {{1, PropertyWord::number(7)}}, [](auto& f) { f.width = 7; }},
      {"escapement", {{2, PropertyWord::number(900)}}, [](auto& f) { f.escapement = 900; }},
      {"orientation", {{3, PropertyWord::number(450)}}, [](auto& f) { f.orientation = 450; }},
      {"weight", {{4, PropertyWord::number(700)}}, [](auto& f) { f.weight = 700; }},
      {"italic", {{5, PropertyWord::number(1)}}, [](auto& f) { f.italic = 1; }},
      {"underline", {{6, PropertyWord::number(1)}}, [](auto& f) { f.underline = 1; }},
      {"strike-out", {{7, PropertyWord::number(1)}}, [](auto& f) { f.strikeOut = 1; }},
      {"character set", {{8, PropertyWord::number(134)}}, [](auto& f) { f.charSet = 134; }},
      {"output precision", {{9, PropertyWord::number(3)}}, [](auto& f) { f.outPrecision = 3; }},
      {"clip precision", {{10, PropertyWord::number(2)}}, [](auto& f) { f.clipPrecision = 2; }},
      {"quality", {{11, PropertyWord::number(5)}}, [](auto& f) { f.quality = 5; }},
      {"pitch and family",
       {{12, PropertyWord::number(49)}},
       [](auto& f) { f.pitchAndFamily = 49; }},
      {"face name",
       {{13, PropertyWord::address(face)}},
       [&](auto& f) {
         // Clearing first removes the default face name, since copying four bytes alone would
         // leave its tail behind the new one.
         f.faceName.fill('\0');
         std::copy_n(face, 4, f.faceName.begin());
       }},
      {"a face name too long is cut to 31 bytes",
       {{13, PropertyWord::address(longFace.c_str())}},
       [](auto& f) {
         f.faceName.fill('F');
         f.faceName[31] = '\0';
       }},
      {"two members one after the other",
       {{0, PropertyWord::number(-9)}, {4, PropertyWord::number(300)}},
       [](auto& f) {
         f.height = -9;
         f.weight = 300;
       }},
  };
  for (const auto& c : cases) {
    // Each case gets a new program, so a font stored by one case cannot serve as the starting
    // point of the next.
    TestProgram program(windowWithALabel());
    program.runtime().initRuntime();
    program.runtime().loadWindow(kWindowId);
    // The writes reach the same label in turn. In the last case the weight write works on the font
    // stored by the first, so the height of -9 must survive it.
    for (const auto& w : c.writes) {
      program.runtime().writeUnitProperty(kWindowId, kLabel, kLabelFont, w.subIndex, w.word);
    }
    // The default is taken from this program's own platform, the one the runtime used to fill in
    // the unwritten members.
    auto expected = program.system.windows().defaultGuiFont();
    c.change(expected);
    const auto bytes =
        asBytes(program.runtime().readUnitProperty(kWindowId, kLabel, kLabelFont, -1));
    ByteReader reader(bytes);
    EXPECT_EQ(readLogFont(reader), expected) << c.name;
  }
}

TEST(UnitProperties, ASubIndexThatNamesNoMemberOfTheFontWritesNothing) {
  // The members run from 0 to 13, so 14 is the first number past them, and -2 lies just below the
  // -1 that means the whole font.
  for (const std::int32_t subIndex : {14, -2, 100}) {
    TestProgram program(windowWithALabel());
    program.runtime().initRuntime();
    program.runtime().loadWindow(kWindowId);
    program.runtime().writeUnitProperty(kWindowId, kLabel, kLabelFont, subIndex,
                                        PropertyWord::number(5));
    // Reading the whole font gives no bytes. A refused write must not store the default font
    // either, which would read back as a complete font although no member was changed.
    EXPECT_EQ(program.runtime().readUnitProperty(kWindowId, kLabel, kLabelFont, -1),
              PropertyValue{Bytes{}})
        << subIndex;
  }
}

}  // namespace
}  // namespace runtime::testing
