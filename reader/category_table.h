#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace reader {

constexpr std::uint32_t kStartupWindowId = 0x52010001;

// One tab of the tab container, in page order: its caption (UTF-8 here, GBK once stored), the
// browser box that shows its topic, the topic path, and the place of the box's address among
// the constant texts, which is also the order the creation handler writes the boxes in.
struct CategoryRow {
  int page;
  const char* caption;
  std::uint32_t boxUnitId;
  const char* topicPath;
  std::size_t write;
};

inline constexpr std::array<CategoryRow, 19> kCategoryTable = {{
    {0, "养鸡技术", 0x1601001A, "/yangzhi/yangji/", 0},
    {1, "养猪技术", 0x1601001B, "/yangzhi/yangzhu/", 1},
    {2, "养牛技术", 0x1601001C, "/yangzhi/yangniu/", 2},
    {3, "养羊技术", 0x1601001D, "/yangzhi/yangyanng/", 3},
    {4, "养兔技术", 0x1601001E, "/yangzhi/yangtu/", 4},
    {5, "养鸭技术", 0x1601001F, "/yangzhi/yangya/", 5},
    {6, "蜈蚣养殖", 0x16010020, "/yangzhi/wugong/", 6},
    {7, "蝎子养殖", 0x16010021, "/yangzhi/xiezi/", 7},
    {8, "黄粉虫养殖", 0x16010022, "/yangzhi/huangfenchong/", 8},
    // The box of page 10 is written tenth, the box of page 9 eleventh.
    {9, "蚯蚓养殖", 0x16010027, "/yangzhi/qiuyin/", 10},
    {10, "棉花种植", 0x16010023, "/zhongzhi/mianhua/", 9},
    {11, "小麦种植", 0x16010028, "/zhongzhi/xiaomai/", 11},
    {12, "水稻种植", 0x1601002A, "/zhongzhi/shuidao/", 12},
    {13, "山药种植", 0x1601002B, "/zhongzhi/shanyao/", 13},
    {14, "白菜种植", 0x1601002E, "/shucai/baicai/", 14},
    {15, "萝卜种植", 0x1601002F, "/shucai/luobo/", 15},
    {16, "黄瓜种植", 0x16010030, "/shucai/huanggua/", 16},
    {17, "茄子种植", 0x16010031, "/shucai/qiezi/", 17},
    {18, "菠菜种植", 0x16010032, "/shucai/bocai/", 18},
}};

// Page 14 holds a second box under its topic's box; it has no topic and is never written.
inline constexpr std::uint32_t kPage14SecondBox = 0x1601002C;
inline constexpr int kPageWithSecondBox = 14;

// The home-page address is the constant text after the topic addresses.
inline constexpr std::size_t kHomePageText = kCategoryTable.size();

// The rows in write order.
constexpr std::array<const CategoryRow*, kCategoryTable.size()> rowsInWriteOrder() {
  std::array<const CategoryRow*, kCategoryTable.size()> rows{};
  for (const auto& row : kCategoryTable) rows[row.write] = &row;
  return rows;
}

}  // namespace reader
