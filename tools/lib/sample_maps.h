// Stage maps drawn by our own code: textured terrain tiles, shaded objects
// with shadows, animated water, and the maps built from them for the
// sample game folder, the map tests and the frame benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/lib/FlcWriter.h"
#include "tools/lib/krm_writer.h"

namespace quel::tools {

using NamedFile = std::pair<std::string, std::vector<uint8_t>>;

// A 64 x 32 diamond of rippling blues, moving each frame; corners transparent.
FlcAnimation WaterAnimation();
// A small flickering flame, for animated objects.
FlcAnimation FlameAnimation();

struct SampleMapFiles {
  KrmMap map;
  std::vector<NamedFile> package;  // Data.slg entries ("caodi\\grass.bmp")
  std::vector<NamedFile> loose;    // program-folder files ("MapSection/water.flc")
};

// Object indices of the sample set; a record's id, like a cell's slot,
// is 20000 + index.
enum SampleObject { kObjTree = 0, kObjHouse = 1, kObjFlowers = 2, kObjTavern = 3, kObjBrazier = 4 };
// Tile codes of terrain set 0: group | index << 8.
inline constexpr uint32_t kTileGrass = 0x0000, kTileGrass2 = 0x0100, kTileWall = 0x0001;

// The element sets every sample map shares, no cells yet.
SampleMapFiles SampleMapBase(const std::string& name, uint32_t columns, uint32_t rows);
// Puts one object instance on its anchor cell (in slot `slot`).
void PlaceSampleObject(KrmMap& map, SampleObject obj, int x, int y, int slot = 0);
// A water cell (animated set 0), not passable.
void MakeWaterCell(KrmMap& map, int x, int y);

// The battle map: grass, a pond, a wall, trees and a house.
SampleMapFiles SampleBattleMap();
// The walked map: a village with the tavern (with its level pictures).
SampleMapFiles SampleFieldMap();

}  // namespace quel::tools
