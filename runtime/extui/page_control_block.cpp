#include "runtime/extui/page_control_block.h"

#include "runtime/core/stored/block_field_reader.h"
#include "runtime/core/stored/log_font_bytes.h"

namespace runtime {

bool loadPageControlBlock(ByteSpan block, const platform::LogFont& defaultGuiFont,
                          PageControlSettings& settings) {
  settings = PageControlSettings{};
  settings.captionFont = defaultGuiFont;
  if (block.empty()) return true;
  BlockFieldReader fields(block);
  std::uint32_t version = 0;
  fields.read(version);

  PageControlSettings loaded = settings;
  fields.read(loaded.tabPosition);
  fields.read(loaded.multiRow);
  fields.read(loaded.currentPage);
  fields.read(loaded.hideTabHeads);
  fields.read(loaded.captionFont);
  fields.read(loaded.tabList);
  fields.read(loaded.tabRowHeight);
  fields.read(loaded.headStyle);
  fields.read(loaded.slantedHeads);
  fields.read(loaded.headContentPlacement);
  fields.read(loaded.headImageList1);
  fields.read(loaded.headImageList2);
  fields.read(loaded.scrollButtonImages);
  fields.read(loaded.containerPicture);
  fields.read(loaded.shadedHeads);
  fields.read(loaded.ordinaryHeadFillColour);
  fields.read(loaded.hoverHeadFillColour);
  fields.read(loaded.currentHeadFillColour);
  fields.skipDwords(1);
  fields.read(loaded.ordinaryCaptionColour);
  fields.read(loaded.hoverCaptionColour);
  fields.read(loaded.currentCaptionColour);
  fields.skipDwords(1);
  fields.read(loaded.pageBackgroundColour);
  fields.read(loaded.headOutlineColour);
  fields.read(loaded.stripBackgroundColour);
  fields.skipDwords(1);
  fields.read(loaded.showHiddenTabs);
  fields.read(loaded.pickDisabledTabs);
  fields.skipDwords(3);
  if (version >= 2) {
    fields.read(loaded.fixedShadingColours);
    fields.read(loaded.ordinaryShadingColour);
    fields.read(loaded.hoverShadingColour);
    fields.read(loaded.currentShadingColour);
  }
  if (version >= 3) fields.read(loaded.headsIgnoreMouse);
  if (version >= 5) fields.read(loaded.sideCaptionLayout);
  if (version >= 6) fields.read(loaded.noFont);
  if (version >= 7) fields.read(loaded.noHoverOnCurrentHead);
  if (!fields.ok()) return false;
  settings = std::move(loaded);
  return true;
}

Bytes writePageControlBlock(const PageControlSettings& settings) {
  ByteWriter out;
  out.writeU32LE(kPageControlBlockVersion);
  out.writeI32LE(settings.tabPosition);
  out.writeU32LE(settings.multiRow);
  out.writeI32LE(settings.currentPage);
  out.writeU32LE(settings.hideTabHeads);
  writeLogFont(out, settings.captionFont);
  out.writeByteBlock(settings.tabList);
  out.writeI32LE(settings.tabRowHeight);
  out.writeI32LE(settings.headStyle);
  out.writeI32LE(settings.slantedHeads);
  out.writeI32LE(settings.headContentPlacement);
  out.writeByteBlock(settings.headImageList1);
  out.writeByteBlock(settings.headImageList2);
  out.writeByteBlock(settings.scrollButtonImages);
  out.writeByteBlock(settings.containerPicture);
  out.writeU32LE(settings.shadedHeads);
  out.writeU32LE(settings.ordinaryHeadFillColour);
  out.writeU32LE(settings.hoverHeadFillColour);
  out.writeU32LE(settings.currentHeadFillColour);
  out.writeU32LE(0);
  out.writeU32LE(settings.ordinaryCaptionColour);
  out.writeU32LE(settings.hoverCaptionColour);
  out.writeU32LE(settings.currentCaptionColour);
  out.writeU32LE(0);
  out.writeU32LE(settings.pageBackgroundColour);
  out.writeU32LE(settings.headOutlineColour);
  out.writeU32LE(settings.stripBackgroundColour);
  out.writeU32LE(0);
  out.writeU32LE(settings.showHiddenTabs);
  out.writeU32LE(settings.pickDisabledTabs);
  for (int reserved = 0; reserved < 3; ++reserved) out.writeU32LE(0);
  out.writeU32LE(settings.fixedShadingColours);
  out.writeU32LE(settings.ordinaryShadingColour);
  out.writeU32LE(settings.hoverShadingColour);
  out.writeU32LE(settings.currentShadingColour);
  out.writeU32LE(settings.headsIgnoreMouse);
  out.writeU32LE(settings.sideCaptionLayout);
  out.writeU32LE(settings.noFont);
  out.writeU32LE(settings.noHoverOnCurrentHead);
  return out.take();
}

}  // namespace runtime
