#pragma once

#include <cstdint>

namespace runtime {

// Serials for units added while the program runs, above every stored one.
class UnitSerialCounter {
 public:
  explicit UnitSerialCounter(std::uint32_t highestStoredSerial = 0)
      : value_(highestStoredSerial + 1) {}

  // The counter moves first, so the first added unit gets the highest stored serial + 2.
  std::uint32_t next() { return ++value_; }

 private:
  std::uint32_t value_;
};

}  // namespace runtime
