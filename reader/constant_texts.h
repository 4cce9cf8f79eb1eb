#pragma once

#include <cstddef>

namespace reader {

// The address of constant text i inside the program's constants block, where the handlers hand
// it to the runtime as it stands.
const char* constantText(std::size_t index);

}  // namespace reader
