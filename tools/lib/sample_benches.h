// The developer benches' pictures for tests and the sample game folder:
// labelled placeholders at the top of the game folder.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quel::tools {

// Paths relative to the game folder.
std::vector<std::pair<std::string, std::vector<uint8_t>>> BenchPictures();

}  // namespace quel::tools
