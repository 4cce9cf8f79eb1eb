#pragma once

#include <string>

#include "reader/window/description_packer.h"

namespace reader::window {

// The C++ source that defines what stored_description_data.h declares.
std::string generatedSource(const PackedDescription& packed);

}  // namespace reader::window
