// Writing a whole file from bytes, for fixtures and the sample game folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quel::tools {

// False when the file cannot be opened, written in full or closed.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace quel::tools
