/*
 * Builds stored data by appending to one byte buffer. Numbers go in low byte first, and blocks and
 * prefixed texts start with their 32-bit length.
 */
#include "runtime/core/byte_writer.h"

namespace runtime {

void ByteWriter::writeU32LE(std::uint32_t value) {
  // Takes the lowest byte first: 0x12345678 is stored as 78 56 34 12.
  for (int shift = 0; shift < 32; shift += 8)
    bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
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

// Overwrites four bytes already written, for values known only later; an offset too near the end
// makes at() throw.
void ByteWriter::patchU32LE(std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace runtime
