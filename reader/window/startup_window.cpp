/*
 * Builds the startup window's description from the tables here and kCategoryTable. describeStartup
 * walks kUnitRows, copies each row's geometry and flags, and lets settingsOf choose the settings
 * by kind. Host names become link and topic addresses, and texts pass through the given encoder
 * before they are stored. Three orders matter and differ: records go by stacking, tabs and the
 * child list by page, constant texts by write position.
 */
#include "reader/window/startup_window.h"

#include <algorithm>
#include <array>

#include "reader/category_table.h"
#include "runtime/core/description/unit_record.h"
#include "runtime/extui/tab_list_block.h"

namespace reader::window {
namespace {

constexpr std::uint32_t kVisible = runtime::kUnitVisible;
// Includes the visible bit, so a row names one of these two constants, not both.
constexpr std::uint32_t kTabStop = runtime::kUnitVisible | runtime::kUnitTabStop;
constexpr platform::Colour kLabelHoverColour = 0x00C56A31;
// Colours keep red in the lowest byte and blue in the third, so 0x00FF0000 is blue and 0x000000FF
// is red.
constexpr platform::Colour kBlue = 0x00FF0000;
constexpr platform::Colour kRed = 0x000000FF;

// Counted from 0, this is the last of the 19 pages; its box, 0x16010032, is also the first browser
// box in kUnitRows.
constexpr std::int32_t kStoredCurrentPage = 18;

struct UnitRow {
  runtime::UnitId unitId;
  runtime::DataTypeId kind;
  const char* name;
  runtime::UnitId parent;
  std::int32_t left, top, width, height;
  std::uint32_t flags;
};

// Short names keep one record to a line.
constexpr runtime::DataTypeId kBox = kHtmlViewerKind;
constexpr runtime::DataTypeId kLabel = kHyperLinkerKind;
constexpr runtime::UnitId kOnPages = kTabContainerId;

// The records in stored order: the lowest record lies on top among units of one parent.
constexpr UnitRow kUnitRows[] = {
    {0x06010000, kWindowKind, "", 0, 50, 50, 678, 476, kVisible},
    {0x16010036, kLabel, "超级链接框5", 0, 480, 416, 184, 24, kVisible},
    {0x16010035, kLabel, "超级链接框4", 0, 288, 416, 168, 24, kVisible},
    {0x16010034, kLabel, "超级链接框3", 0, 8, 416, 136, 24, kVisible},
    {0x16010033, kLabel, "超级链接框2", 0, 160, 416, 112, 24, kVisible},
    {0x16010032, kBox, "超文本浏览框20", kOnPages, 8, 48, 672, 352, kTabStop},
    {0x16010031, kBox, "超文本浏览框19", kOnPages, 16, 40, 664, 360, kTabStop},
    {0x16010030, kBox, "超文本浏览框18", kOnPages, 8, 40, 672, 360, kTabStop},
    {0x1601002F, kBox, "超文本浏览框17", kOnPages, 8, 40, 672, 360, kTabStop},
    {0x1601002E, kBox, "超文本浏览框16", kOnPages, 8, 48, 672, 344, kTabStop},
    {0x1601002C, kBox, "超文本浏览框15", kOnPages, 8, 48, 100, 100, kTabStop},
    {0x1601002B, kBox, "超文本浏览框14", kOnPages, 16, 48, 664, 344, kTabStop},
    {0x1601002A, kBox, "超文本浏览框13", kOnPages, 16, 48, 664, 336, kTabStop},
    {0x16010028, kBox, "超文本浏览框12", kOnPages, 8, 48, 664, 344, kTabStop},
    {0x16010027, kBox, "超文本浏览框11", kOnPages, 0, 48, 672, 344, kTabStop},
    {0x16010024, kLabel, "超级链接框1", 0, -8, 392, 672, 32, kVisible},
    {0x16010023, kBox, "超文本浏览框10", kOnPages, 8, 24, 552, 368, kTabStop},
    {0x16010022, kBox, "超文本浏览框9", kOnPages, 0, 24, 560, 376, kTabStop},
    {0x16010021, kBox, "超文本浏览框8", kOnPages, 0, 24, 560, 376, kTabStop},
    {0x16010020, kBox, "超文本浏览框7", kOnPages, 8, 24, 552, 368, kTabStop},
    {0x1601001F, kBox, "超文本浏览框6", kOnPages, 0, 24, 560, 376, kTabStop},
    {0x1601001E, kBox, "超文本浏览框5", kOnPages, 8, 24, 552, 376, kTabStop},
    {0x1601001D, kBox, "超文本浏览框4", kOnPages, 24, 40, 560, 376, kTabStop},
    {0x1601001C, kBox, "超文本浏览框3", kOnPages, 8, 24, 552, 376, kTabStop},
    {0x1601001B, kBox, "超文本浏览框2", kOnPages, 8, 24, 552, 376, kTabStop},
    {0x1601001A, kBox, "超文本浏览框1", kOnPages, 8, 24, 544, 376, kTabStop},
    {kTabContainerId, kPageControlKind, "高级选择夹1", 0, -8, 0, 688, 400, kVisible},
};

runtime::WindowSettings windowSettings(const TextEncoder& encode) {
  runtime::WindowSettings settings;
  settings.title = encode("Zelvara网农业技术阅读工具");
  return settings;
}

struct LabelRow {
  runtime::UnitId unitId;
  const char* caption;
  std::string webAddress;
  platform::Colour textColour;
};

// Every label is a web link. 超级链接框3 would be stored as an e-mail link without an address and
// open nothing; it promises the group's page, so it opens that page.
std::vector<LabelRow> labelRows(const HostNames& hosts) {
  return {
      {0x16010036, "发帖子赚QB 人民币 手机充值卡",
       "http://" + hosts.forum + "/forum.php?mod=viewthread&tid=130", kBlue},
      {0x16010035, "农业技术员招募中，点击参加",
       "http://" + hosts.site + "/forum.php?mod=viewthread&tid=122", kBlue},
      {0x16010034, "企业群免费创建推广", "http://" + hosts.group, kBlue},
      {0x16010033, "点击发表农业技术",
       "http://" + hosts.site + "/plugin.php?id=pelumo_art:pelumo_art&post=1", kBlue},
      {0x16010024,
       "Zelvara网诚邀农业用户-农业企业-经纪人-"
       "养殖种植户加入推广自己的产品或企业知名，推广农业发展，"
       "提供经济收入。",
       hosts.partner, kRed},
  };
}

// Looks the label up by unit id among rows built anew on each call. An id without a row silently
// gets default settings, so a label added to kUnitRows needs a row in labelRows too.
runtime::HyperLinkerSettings labelSettings(runtime::UnitId unitId, const HostNames& hosts,
                                           const TextEncoder& encode) {
  runtime::HyperLinkerSettings settings;
  for (const LabelRow& row : labelRows(hosts)) {
    if (row.unitId != unitId) continue;
    settings.linkKind = 1;
    settings.textColour = row.textColour;
    settings.hoverColour = kLabelHoverColour;
    settings.caption = encode(row.caption);
    settings.webAddress = encode(row.webAddress);
  }
  return settings;
}

platform::LogFont captionFont(const TextEncoder& encode) {
  platform::LogFont font;
  // Negative by the LOGFONT convention: the height is that of the characters, not of the whole
  // line cell.
  font.height = -12;
  font.weight = 400;
  font.charSet = 0x86;
  const std::string face = encode("宋体");
  // Copies at most one byte less than the array holds, leaving its last element untouched as room
  // for the terminator; this face name takes 4 bytes in GBK.
  std::copy_n(face.begin(), std::min(face.size(), font.faceName.size() - 1), font.faceName.begin());
  return font;
}

runtime::PageControlSettings tabContainerSettings(const TextEncoder& encode) {
  runtime::PageControlSettings settings;
  settings.currentPage = kStoredCurrentPage;
  settings.captionFont = captionFont(encode);
  std::vector<runtime::TabRecord> tabs(kCategoryTable.size());
  // The row index serves as the page number, so kCategoryTable must stay in page order.
  for (std::size_t page = 0; page < tabs.size(); ++page) {
    tabs[page].caption = encode(kCategoryTable[page].caption);
  }
  settings.tabList = runtime::writeTabList(tabs);
  return settings;
}

// Flattens the pages into one list in which a 0 closes each page's boxes. Page 14 gives
// 0x1601002E, 0x1601002C, 0 and the others one box and a 0, so 19 pages make 39 entries. Without
// the 0 two pages would run together.
std::vector<runtime::UnitId> pageChildList() {
  std::vector<runtime::UnitId> list;
  for (const CategoryRow& page : kCategoryTable) {
    list.push_back(page.boxUnitId);
    if (page.page == kPageWithSecondBox) list.push_back(kPage14SecondBox);
    list.push_back(0);
  }
  return list;
}

UnitSettings settingsOf(const UnitRow& row, const HostNames& hosts, const TextEncoder& encode) {
  switch (row.kind) {
    case kWindowKind:
      return windowSettings(encode);
    case kHyperLinkerKind:
      return labelSettings(row.unitId, hosts, encode);
    case kPageControlKind:
      return tabContainerSettings(encode);
    default:
      // Only the box of the cotton page stores a block: it is kept offline.
      if (row.unitId != 0x16010023) return NoBlock{};
      runtime::BrowserBoxSettings settings;
      settings.offline = true;
      return settings;
  }
}

std::vector<std::string> constantTexts(const HostNames& hosts, const TextEncoder& encode) {
  // Sized first because rows are placed by write position, not appended: page 9 goes to index 10
  // and page 10 to index 9. Each write value must occur once, or one text is overwritten and
  // another stays empty.
  std::vector<std::string> texts(kCategoryTable.size());
  for (const CategoryRow& page : kCategoryTable) {
    texts[page.write] = encode("http://" + hosts.web + page.topicPath);
  }
  // Lands at index 19, which is kHomePageText.
  texts.push_back(encode("http://" + hosts.site));
  return texts;
}

}  // namespace

StartupDescription describeStartup(const HostNames& hosts, const TextEncoder& encode) {
  StartupDescription description;
  description.buildKind = 3;
  description.reservedDword = 0;
  // Equals the lower 24 bits of unit id 0x16010036, the highest among the labels and browser
  // boxes.
  description.highestUnitSerial = 0x00010036;
  description.constantTexts = constantTexts(hosts, encode);
  description.windowId = kStartupWindowId;
  description.dwordA = 0x00008056;
  description.dwordB = 0x1901000C;
  description.placeholder = 0x00B9BFA0;
  for (const UnitRow& row : kUnitRows) {
    StartupUnit& unit = description.records.emplace_back();
    unit.unitId = row.unitId;
    unit.kind = row.kind;
    unit.name = encode(row.name);
    unit.left = row.left;
    unit.top = row.top;
    unit.width = row.width;
    unit.height = row.height;
    unit.parent = row.parent;
    unit.flags = row.flags;
    unit.settings = settingsOf(row, hosts, encode);
    // Only the window record binds handlers. They are found by offset, so both offsets need an
    // entry in the handler table.
    if (row.kind == kWindowKind) {
      unit.bindings = {{0, kOnMainWindowCreatedOffset}, {2, kOnMainWindowDestroyOffset}};
    }
    if (row.kind == kPageControlKind) unit.pageChildList = pageChildList();
  }
  return description;
}

}  // namespace reader::window
