// The world map's files for the sample folder and the tests: a world picture
// wider than the window with a site under each gate, the gate buttons and
// titles, the bars, tools, tips and the function-menu button (package
// entries), and the loose mission icon, gate reveal, edge cursors and reveal
// sound. All labelled placeholders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32/win_types.h"

namespace quel::tools {

inline constexpr int kWorldMapGates = 18;
inline constexpr int kWorldMapWidth = 1280, kWorldMapHeight = 420;

struct WorldMapFile {
  std::string name;  // a package entry name, or a loose path under the program folder ('/')
  std::vector<uint8_t> bytes;
  bool packaged;
};

// gates: the 18 gate rectangles in world-picture coordinates.
std::vector<WorldMapFile> WorldMapFiles(const RECT* gates);

}  // namespace quel::tools
