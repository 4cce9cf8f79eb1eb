/*
 * Reads a block's fields through a ByteReader and latches the first failure in ok_. Once it is
 * false no read moves the reader or changes a setting, so callers check ok() once after the last
 * field.
 */
#include "runtime/core/stored/block_field_reader.h"

#include "runtime/core/stored/log_font_bytes.h"

namespace runtime {

template <typename T>
void BlockFieldReader::keep(const std::optional<T>& value, T& setting) {
  if (value) {
    setting = *value;
  } else {
    ok_ = false;
  }
}

void BlockFieldReader::read(std::uint32_t& dword) {
  if (ok_) keep(reader_.readU32LE(), dword);
}

void BlockFieldReader::read(std::int32_t& dword) {
  if (ok_) keep(reader_.readI32LE(), dword);
}

void BlockFieldReader::read(bool& flag) {
  // Seeded with the present flag because a failed read leaves value alone, so the flag then keeps
  // its state.
  std::uint32_t value = flag ? 1 : 0;
  read(value);
  flag = value != 0;
}

void BlockFieldReader::read(std::string& lengthPrefixedText) {
  if (ok_) keep(reader_.readLengthPrefixedText(), lengthPrefixedText);
}

void BlockFieldReader::read(Bytes& byteBlock) {
  if (!ok_) return;
  auto block = reader_.readByteBlock();
  if (!block) {
    ok_ = false;
    return;
  }
  byteBlock.assign(block->begin(), block->end());
}

void BlockFieldReader::read(platform::LogFont& font) {
  if (ok_) keep(readLogFont(reader_), font);
}

void BlockFieldReader::readZeroTerminated(std::string& text) {
  if (ok_) keep(reader_.readZeroTerminatedText(), text);
}

void BlockFieldReader::readCount(std::size_t& count, std::size_t itemSize) {
  if (!ok_) return;
  const auto stored = reader_.readI32LE();
  // Dividing avoids the overflow that multiplying the count could bring: with 10 bytes left and
  // items of 4, at most 2 fit. itemSize must not be 0.
  if (!stored || *stored < 0 ||
      static_cast<std::size_t>(*stored) > reader_.remaining() / itemSize) {
    ok_ = false;
    return;
  }
  count = static_cast<std::size_t>(*stored);
}

void BlockFieldReader::readView(ByteSpan& bytes, std::size_t count) {
  if (ok_) keep(reader_.readBytes(count), bytes);
}

void BlockFieldReader::skipDwords(std::size_t count) {
  // Widened before multiplying, as 0x40000000 dwords would wrap to 0 bytes in a 32-bit size.
  skipBytes(std::uint64_t{count} * 4);
}

void BlockFieldReader::skipBytes(std::uint64_t count) {
  if (!ok_) return;
  // The comparison comes before the cast, so a count too large for size_t is refused rather than
  // cut short.
  if (count > reader_.remaining() || !reader_.skip(static_cast<std::size_t>(count))) ok_ = false;
}

}  // namespace runtime
