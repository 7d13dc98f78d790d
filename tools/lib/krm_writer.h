// Stage map files (.krm): the header in its three forms, the element sets,
// the trailer and the cell grid, for fixtures and the sample game folder.
// Text fields are written as lines ended by LF; names are given without it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quel::tools {

inline constexpr uint32_t kKrmFormOld = 0;
inline constexpr uint32_t kKrmFormMap = 0x0050414D;  // "MAP\0"
inline constexpr uint32_t kKrmNoAnimation = 0xFFFFFFFF;

struct KrmTile {
  std::string name;  // empty: a slot without bitmap (or an animation's FLC name)
  uint16_t group = 0;
};

struct KrmTerrainSet {
  uint32_t id = 0;
  std::string name;
  std::vector<KrmTile> tiles;  // group by group, ascending
  uint32_t kept[2] = {0, 0};
};

struct KrmChip {
  uint32_t type = 1;
  uint32_t flag = 0;
  uint32_t value = 0;
  // Type 0 only: a text, two numbers and, with flag set, a second text.
  std::string text1, text2;
  uint32_t extra[2] = {0, 0};
};

struct KrmObject {
  uint32_t id = 0;
  std::string name;
  std::string picture;  // empty: the short form, an animation alone
  uint32_t animFlag = kKrmNoAnimation;
  std::string flc;                 // the animation (MapSection\name.flc)
  std::array<int32_t, 6> pairs{};  // the second pair offsets the animation
  std::string shadow;
  uint32_t kept1 = 0;
  uint32_t layer = 0;  // 1: flat
  std::vector<KrmChip> chips;
  uint32_t kept2 = 0;
  int32_t anchorX = 0, anchorY = 0;
};

struct KrmAniSet {
  uint32_t id = 0;
  std::string name;
  std::vector<KrmTile> chips;  // FLC names
  uint32_t kept = 0;
};

struct KrmSlot {
  uint32_t object = 0;  // 20000 + object index; 0 empty
  int anchorX = 0, anchorY = 0;
};

struct KrmCell {
  uint32_t element = 10000;  // 10000 + 16 x terrain set, 30000 + 16 x animated set
  uint32_t tileCode = 0;     // group | index << 8
  std::array<KrmSlot, 10> slots{};
  uint32_t flags = 1;  // bit 0 passable
};

struct KrmMap {
  uint32_t form = kKrmFormMap;
  std::string background;  // old form only
  std::string folder;
  std::vector<KrmTerrainSet> terrains;
  std::vector<KrmObject> objects;
  std::vector<KrmAniSet> aniSets;
  uint32_t pixelWidth = 0, pixelHeight = 0;
  uint32_t columns = 0, rows = 0;
  std::string name;
  std::array<int32_t, 6> trailer{};
  std::vector<KrmCell> cells;  // columns x rows, cell (x, y) at x * rows + y
};

// columns x rows plain passable cells of terrain set 0, tile code 0.
void ResizeKrmCells(KrmMap& map, uint32_t columns, uint32_t rows);
KrmCell& KrmCellAt(KrmMap& map, int x, int y);

std::vector<uint8_t> EncodeKrm(const KrmMap& map);

}  // namespace quel::tools
