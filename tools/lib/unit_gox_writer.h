// Writer of the career file "data\unit.gox", in the layout its reader
// expects (the discarded text of every cell included).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quel::tools {

struct GoxCellRecord {
  int row = 0;            // 0 front view, 6 back view
  int column = 0;         // 0 stand, 1..5 the actions
  std::string animation;  // FLC name without extension, in the Role folder
  std::string discarded;  // stored, never used by the game
  int32_t alternate = 0;
  std::string alternateAnimation;
  int32_t anchorX = -10, anchorY = -10;
  int32_t extra1 = -10, extra2 = 0;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct GoxStatRecord {
  int32_t a = 0;
  int32_t b = 0;  // the value the game reads
  std::string c;
  int32_t d = 1;
};

struct GoxCareerRecord {
  int32_t id = 0;
  std::string name;
  std::vector<GoxCellRecord> cells;
  std::vector<GoxStatRecord> stats;
};

struct GoxSecondRecord {
  std::string first;
  int32_t value = 0;
  std::string second;
};

struct GoxPersonRecord {
  std::string name;
  int32_t value = 32767;
};

struct GoxFileRecord {
  std::array<std::string, 5> header;
  std::vector<std::pair<int32_t, std::string>> ids;  // career names by id
  std::vector<GoxSecondRecord> second;
  std::vector<std::string> columns;
  std::vector<GoxCareerRecord> careers;
  std::vector<GoxPersonRecord> persons;
};

// Key of a cell in a career's table: (row + 1) | (column << 8).
uint16_t GoxCellKey(int row, int column);

std::vector<uint8_t> WriteUnitGox(const GoxFileRecord& file);

}  // namespace quel::tools
