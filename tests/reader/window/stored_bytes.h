/*
 * Cuts the packed window data into its fields and unit records for the tests to inspect.
 * splitWindowData reads the outer fields in stored order, then opens the unit block: all ids, all
 * offsets, then the record bodies. The spans in the result are views into the caller's bytes,
 * which must outlive it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/stored/byte_reader.h"

namespace reader::window {

// The window data cut along its stored layout, as far as the tests look into it.
struct StoredWindowData {
  runtime::ByteSpan windowIndex;
  std::uint32_t dwordA = 0;
  std::uint32_t dwordB = 0;
  std::string text1, text2;
  std::uint32_t unitCount = 0;
  runtime::ByteSpan unitData;
  std::vector<std::uint32_t> unitIds;
  std::vector<runtime::ByteSpan> records;  // each the record proper, after its length dword
  // What is left after the unit block; 0 means the layout accounts for every outer byte.
  std::size_t unreadBytes = 0;
};

inline std::optional<StoredWindowData> splitWindowData(runtime::ByteSpan bytes) {
  runtime::ByteReader reader(bytes);
  StoredWindowData data;
  auto index = reader.readByteBlock();
  auto a = reader.readU32LE();
  auto b = reader.readU32LE();
  auto text1 = reader.readLengthPrefixedText();
  auto text2 = reader.readLengthPrefixedText();
  auto count = reader.readU32LE();
  auto unitData = reader.readByteBlock();
  // One missing field makes the whole result empty, and the dereferences below rely on this check.
  if (!index || !a || !b || !text1 || !text2 || !count || !unitData) return std::nullopt;
  data = {*index, *a, *b, *text1, *text2, *count, *unitData, {}, {}, reader.remaining()};

  runtime::ByteReader units(*unitData);
  for (std::uint32_t i = 0; i < *count; ++i) data.unitIds.push_back(units.readU32LE().value());
  std::vector<std::uint32_t> offsets;
  for (std::uint32_t i = 0; i < *count; ++i) offsets.push_back(units.readU32LE().value());
  const runtime::ByteSpan bodies = units.rest();
  // Offsets count from the end of both tables: with 27 units the bodies start at 27 * 8 = 216
  // bytes into the unit block.
  for (std::uint32_t offset : offsets) {
    runtime::ByteReader record(bodies.subspan(offset));
    auto body = record.readByteBlock();
    if (!body) return std::nullopt;
    data.records.push_back(*body);
  }
  return data;
}

}  // namespace reader::window
