#include <gtest/gtest.h>

#include "runtime/core/property_value.h"
#include "runtime/core/runtime_texts.h"
#include "test_program.h"

namespace runtime::testing {
namespace {

constexpr std::uint32_t kPanel = 0x16010002;

TEST(PropertyConversion, TypeCodesConvertTheRawWord) {
  const char text[] = "abc";
  const std::uint8_t bytes[] = {1, 2, 3};
  const DataArgument data{bytes, sizeof bytes};
  struct Case {
    const char* name;
    PropertyType type;
    PropertyWord word;
    PropertyValue expected;
  };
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
  CommonProperties()
      : program([] {
          TestWindow window;
          window.addPanel(kPanel, 5, 0, {10, 20, 100, 50});
          return window;
        }()) {
    program.runtime().initRuntime();
    program.runtime().loadWindow(kWindowId);
  }
  Runtime& runtime() { return program.runtime(); }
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
  const std::int32_t values[] = {11, 22, 33, 44};
  for (std::int32_t index = 0; index < 4; ++index) {
    write(index, PropertyWord::number(values[index]));
    EXPECT_EQ(read(index), PropertyValue{values[index]}) << index;
  }
  EXPECT_EQ(program.system.windows().rectOf(panel()), (platform::Rect{11, 22, 33, 44}));
}

TEST_F(CommonProperties, TagTextVisibleAndDisabledAreKeptInTheRecord) {
  write(4, PropertyWord::address("tag"));
  EXPECT_EQ(read(4), PropertyValue{std::string("tag")});
  write(5, PropertyWord::number(0));
  EXPECT_EQ(read(5), PropertyValue{std::int32_t{0}});
  EXPECT_FALSE(program.system.windows().isVisible(panel()));
  write(5, PropertyWord::number(9));
  EXPECT_EQ(read(5), PropertyValue{std::int32_t{1}});
  EXPECT_TRUE(program.system.windows().isVisible(panel()));
  write(6, PropertyWord::number(1));
  EXPECT_EQ(read(6), PropertyValue{std::int32_t{1}});
  EXPECT_FALSE(program.system.windows().isEnabled(panel()));
  // The rectangle after the longer tag text still reads back: the record moved, not broke.
  EXPECT_EQ(read(2), PropertyValue{std::int32_t{100}});
}

TEST_F(CommonProperties, AMousePointerBlockSetsTheUnitsPointer) {
  const std::uint8_t hand[] = {14, 0, 0, 0};
  const DataArgument data{hand, sizeof hand};
  write(7, PropertyWord::address(&data));
  EXPECT_EQ(read(7), (PropertyValue{Bytes{14, 0, 0, 0}}));
  EXPECT_EQ(program.system.windows().cursorOf(panel()), platform::Cursor::Hand);
}

TEST_F(CommonProperties, WindowSettingsAreServedByTheWindowKind) {
  runtime().writeUnitProperty(kWindowId, kWindowRecordId, 8, -1, PropertyWord::address("New"));
  EXPECT_EQ(runtime().readUnitProperty(kWindowId, kWindowRecordId, 8, -1),
            PropertyValue{std::string("New")});
  EXPECT_EQ(program.system.windows().textOf(program.mainWindow()), "New");
}

TEST_F(CommonProperties, AccessToAWindowNotLoadedOrAUnitNotLiveIsFatal) {
  EXPECT_EXIT(runtime().writeUnitProperty(0x52010009, kPanel, 11, -1, {}),
              ::testing::ExitedWithCode(255), fatalOutputOf(texts::kPropertyWindowNotLoaded));
  EXPECT_EXIT(runtime().readUnitProperty(kWindowId, 0x16010099, 0, -1),
              ::testing::ExitedWithCode(255), fatalOutputOf(texts::kPropertyUnitNotLive));
}

}  // namespace
}  // namespace runtime::testing
