/*
 * Builds a stored block by appending to one growing byte vector. Lengths go in front of their data
 * as dwords, while a length not yet known can be written as a placeholder and patched later by its
 * offset.
 */
#include "runtime/core/stored/byte_writer.h"

#include <stdexcept>

#include "runtime/core/stored/little_endian.h"

namespace runtime {

void ByteWriter::writeU32LE(std::uint32_t value) {
  bytes_.resize(bytes_.size() + 4);
  storeU32LE(std::span(bytes_).last<4>(), value);
}

void ByteWriter::writeBytes(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::writeByteBlock(std::span<const std::uint8_t> bytes) {
  writeU32LE(static_cast<std::uint32_t>(bytes.size()));
  writeBytes(bytes);
}

void ByteWriter::writeLengthPrefixedText(std::string_view text) {
  writeU32LE(static_cast<std::uint32_t>(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::writeZeroTerminatedText(std::string_view text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  bytes_.push_back(0);
}

void ByteWriter::patchU32LE(std::size_t offset, std::uint32_t value) {
  // Subtracting after the first test avoids the wrap that offset + 4 could have: with 10 bytes
  // written, 6 is the last offset accepted.
  if (offset > bytes_.size() || bytes_.size() - offset < 4) {
    throw std::out_of_range("a patched dword lies past the written bytes");
  }
  storeU32LE(std::span(bytes_).subspan(offset).first<4>(), value);
}

}  // namespace runtime
