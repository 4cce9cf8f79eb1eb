#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace runtime {

using Bytes = std::vector<std::uint8_t>;

// Appends stored fields in little-endian order, the mirror of ByteReader.
class ByteWriter {
 public:
  const Bytes& bytes() const { return bytes_; }
  Bytes take() { return std::move(bytes_); }
  std::size_t size() const { return bytes_.size(); }

  void writeU8(std::uint8_t value) { bytes_.push_back(value); }
  void writeU32LE(std::uint32_t value);
  void writeI32LE(std::int32_t value) { writeU32LE(static_cast<std::uint32_t>(value)); }
  void writeBytes(std::span<const std::uint8_t> bytes);
  // Length dword, then the bytes.
  void writeByteBlock(std::span<const std::uint8_t> bytes);
  void writeLengthPrefixedText(std::string_view text);
  void writeZeroTerminatedText(std::string_view text);
  // Overwrites a dword written earlier, as for a length known only afterwards.
  void patchU32LE(std::size_t offset, std::uint32_t value);

 private:
  Bytes bytes_;
};

}  // namespace runtime
