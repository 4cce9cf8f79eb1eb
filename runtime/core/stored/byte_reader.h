#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace runtime {

using ByteSpan = std::span<const std::uint8_t>;

// A bounded little-endian reader over stored bytes. A read that does not fit consumes nothing
// and answers none, so a caller can stop at the first failure with the reader unchanged.
class ByteReader {
 public:
  explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return bytes_.size() - offset_; }
  bool atEnd() const { return remaining() == 0; }
  ByteSpan rest() const { return bytes_.subspan(offset_); }

  std::optional<std::uint8_t> readU8();
  std::optional<std::uint32_t> readU32LE();
  std::optional<std::int32_t> readI32LE();
  // Exactly count bytes.
  std::optional<ByteSpan> readBytes(std::size_t count);
  bool skip(std::size_t count);
  // A signed dword n, then n bytes; n of 0 or less is the empty block.
  std::optional<ByteSpan> readByteBlock();
  // A byte block kept as text up to its first zero byte.
  std::optional<std::string> readLengthPrefixedText();
  // Bytes up to a zero byte, which is consumed and not kept.
  std::optional<std::string> readZeroTerminatedText();

 private:
  ByteSpan bytes_;
  std::size_t offset_ = 0;
};

}  // namespace runtime
