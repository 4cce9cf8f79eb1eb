/*
 * Works out where a background picture lands in a client area and which parts of an area it leaves
 * bare. The rectangle placePicture returns is the input of areaLeftUncovered, which clips it to
 * the client area before cutting the rest into bands. Nothing here draws or keeps state.
 */
#include "runtime/core/window/picture_layout.h"

#include <algorithm>

#include "runtime/core/window/window_block.h"

namespace runtime {

namespace {

// The picture's size shrunk to fit the client area, keeping its proportions; a picture that
// fits keeps its natural size.
platform::Size shrunkToFit(platform::Size picture, platform::Size client) {
  if (picture.width <= client.width && picture.height <= client.height) return picture;
  const std::int64_t pw = picture.width;
  const std::int64_t ph = picture.height;
  // Comparing cross products avoids a division, and the 64-bit operands keep them from
  // overflowing. A 400x200 picture in a 100x100 client gives 40000 > 20000, so the width decides
  // and the result is 100x50.
  if (pw * client.height > ph * client.width) {
    return {client.width, static_cast<int>(ph * client.width / pw)};
  }
  return {static_cast<int>(pw * client.height / ph), client.height};
}

platform::Rect intersection(const platform::Rect& a, const platform::Rect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.right(), b.right());
  const int bottom = std::min(a.bottom(), b.bottom());
  if (right <= left || bottom <= top) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

}  // namespace

std::optional<PicturePlacement> placePicture(std::int32_t layout, platform::Size picture,
                                             platform::Size client) {
  switch (layout) {
    case kPictureAtTopLeft:
      return PicturePlacement{false, {0, 0, picture.width, picture.height}};
    case kPictureTiled:
      return PicturePlacement{true, {0, 0, client.width, client.height}};
    case kPictureCentred: {
      const auto size = shrunkToFit(picture, client);
      return PicturePlacement{false,
                              {(client.width - size.width) / 2, (client.height - size.height) / 2,
                               size.width, size.height}};
    }
    case kPictureStretched:
      return PicturePlacement{false, {0, 0, client.width, client.height}};
    default:
      return std::nullopt;
  }
}

std::vector<platform::Rect> areaLeftUncovered(const platform::Rect& area,
                                              const PicturePlacement& placement,
                                              platform::Size client) {
  const platform::Rect covered =
      intersection(intersection(placement.placed, {0, 0, client.width, client.height}), area);
  // With no overlap the whole area is left as a single band.
  if (covered.width == 0 || covered.height == 0) return {area};
  // The bands do not overlap: the upper two take the full width, the side ones only the covered
  // height. For an area of 100x100 at 0,0 with 50x40 covered at 20,30 they are 100x30, 100x30,
  // 20x40 and 30x40.
  std::vector<platform::Rect> bands = {
      {area.x, area.y, area.width, covered.y - area.y},
      {area.x, covered.bottom(), area.width, area.bottom() - covered.bottom()},
      {area.x, covered.y, covered.x - area.x, covered.height},
      {covered.right(), covered.y, area.right() - covered.right(), covered.height},
  };
  std::erase_if(bands, [](const platform::Rect& r) { return r.width <= 0 || r.height <= 0; });
  return bands;
}

}  // namespace runtime
