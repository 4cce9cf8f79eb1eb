#pragma once

#include <cstdint>
#include <string>

#include "platform/log_font.h"
#include "runtime/core/byte_reader.h"
#include "runtime/core/byte_writer.h"

namespace runtime {

// Reads a property block's fields in order into their settings. After the first field that does
// not fit, every further read leaves its setting alone, so a block reader states its fields as a
// plain list and asks once at the end whether all of them were there.
class BlockFieldReader {
 public:
  explicit BlockFieldReader(ByteSpan block) : reader_(block) {}

  bool ok() const { return ok_; }

  void read(std::uint32_t& dword);
  void read(std::int32_t& dword);
  // A flag dword; any value but 0 is set.
  void read(bool& flag);
  void read(std::string& lengthPrefixedText);
  void read(Bytes& byteBlock);
  void read(platform::LogFont& font);
  void skipDwords(std::size_t count);
  void skipBytes(std::uint64_t count);

 private:
  template <typename T>
  void keep(const std::optional<T>& value, T& setting);

  ByteReader reader_;
  bool ok_ = true;
};

}  // namespace runtime
