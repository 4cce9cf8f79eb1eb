/*
 * Converts a whole text with one iconv call into a buffer sized for the worst case, then cuts the
 * buffer to the bytes written.
 */
#include "reader/window/gbk_encoder.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

namespace reader::window {
namespace {

struct IconvCloser {
  void operator()(iconv_t descriptor) const { iconv_close(descriptor); }
};
using IconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

}  // namespace

std::string utf8ToGbk(std::string_view utf8) {
  iconv_t opened = iconv_open("GBK", "UTF-8");
  // Tested before the handle takes ownership: the failure value is not null, so the closer would
  // be run on it.
  if (opened == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no GBK conversion");
  IconvHandle converter(opened);
  std::string input(utf8);
  // A GBK character never takes more bytes than its UTF-8 form.
  std::string output(input.size(), '\0');
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  if (iconv(converter.get(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
    throw std::runtime_error("not representable in GBK: " + input);
  }
  // Two Chinese characters take 6 bytes in UTF-8 and 4 in GBK, leaving outLeft at 2 and the result
  // 4 long.
  output.resize(output.size() - outLeft);
  return output;
}

}  // namespace reader::window
