#pragma once

#include <cstdint>
#include <string>

#include "platform/log_font.h"
#include "runtime/core/stored/byte_reader.h"
#include "runtime/core/stored/byte_writer.h"

namespace runtime {

// Reads a stored block's fields in order into their settings. After the first field that does
// not fit, every further read leaves its setting alone, so a block reader states its fields as a
// plain list and asks once at the end whether all of them were there.
class BlockFieldReader {
 public:
  explicit BlockFieldReader(ByteSpan block) : reader_(block) {}

  bool ok() const { return ok_; }
  // Where the next field starts, counted from the block's first byte.
  std::size_t offset() const { return reader_.offset(); }
  ByteSpan rest() const { return reader_.rest(); }

  void read(std::uint32_t& dword);
  void read(std::int32_t& dword);
  // A flag dword; any value but 0 is set.
  void read(bool& flag);
  void read(std::string& lengthPrefixedText);
  void read(Bytes& byteBlock);
  void read(platform::LogFont& font);
  // Bytes up to a zero byte, which is consumed and not kept.
  void readZeroTerminated(std::string& text);
  // A signed dword counting items of itemSize bytes; a negative count, or more items than the
  // rest of the block holds, does not fit.
  void readCount(std::size_t& count, std::size_t itemSize);
  // Exactly count bytes, kept as a view into the block.
  void readView(ByteSpan& bytes, std::size_t count);
  void skipDwords(std::size_t count);
  void skipBytes(std::uint64_t count);

 private:
  template <typename T>
  void keep(const std::optional<T>& value, T& setting);

  ByteReader reader_;
  bool ok_ = true;
};

}  // namespace runtime
