/*
 * Decodes fields from a borrowed span by moving one offset forward, checking the bytes left before
 * each step. The larger reads build on the smaller ones, and offset_ never passes the end, which
 * keeps the subtraction in remaining() from wrapping. Returned spans point into the caller's bytes
 * and must not outlive them.
 */
#include "runtime/core/stored/byte_reader.h"

#include <algorithm>

#include "runtime/core/stored/little_endian.h"

namespace runtime {

std::optional<std::uint8_t> ByteReader::readU8() {
  if (remaining() < 1) return std::nullopt;
  return bytes_[offset_++];
}

std::optional<std::uint32_t> ByteReader::readU32LE() {
  if (remaining() < 4) return std::nullopt;
  const std::uint32_t value = loadU32LE(bytes_.subspan(offset_).first<4>());
  offset_ += 4;
  return value;
}

std::optional<std::int32_t> ByteReader::readI32LE() {
  auto value = readU32LE();
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<ByteSpan> ByteReader::readBytes(std::size_t count) {
  if (remaining() < count) return std::nullopt;
  auto out = bytes_.subspan(offset_, count);
  offset_ += count;
  return out;
}

bool ByteReader::skip(std::size_t count) {
  return readBytes(count).has_value();
}

std::optional<ByteSpan> ByteReader::readByteBlock() {
  const std::size_t start = offset_;
  auto length = readI32LE();
  if (!length) return std::nullopt;
  // Only the length dword is consumed here; a negative length must not reach the cast below, where
  // it would become a huge count.
  if (*length <= 0) return ByteSpan{};
  auto block = readBytes(static_cast<std::size_t>(*length));
  // The length dword has already been consumed, so step back to keep a failed read without effect.
  if (!block) offset_ = start;
  return block;
}

std::optional<std::string> ByteReader::readLengthPrefixedText() {
  auto block = readByteBlock();
  if (!block) return std::nullopt;
  auto end = std::find(block->begin(), block->end(), std::uint8_t{0});
  return std::string(block->begin(), end);
}

std::optional<std::string> ByteReader::readZeroTerminatedText() {
  auto rest = this->rest();
  auto end = std::find(rest.begin(), rest.end(), std::uint8_t{0});
  if (end == rest.end()) return std::nullopt;
  std::string text(rest.begin(), end);
  // The extra 1 steps over the zero byte: "ab" and its zero advance the offset by 3.
  offset_ += text.size() + 1;
  return text;
}

}  // namespace runtime
