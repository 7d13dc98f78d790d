// The cells of a line spell, from the target away from the caster, for
// each diagonal from start cells on even and odd rows.
#include <gtest/gtest.h>

#include <vector>

#include "battle/LineCells.h"

namespace {

bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

TEST(LineCells, EachDiagonalFromEvenAndOddRows) {
  const POINT caster{5, 5};
  struct Case {
    POINT target;
    int size;
    std::vector<POINT> cells;
  } cases[] = {
      {{3, 8}, 3, {{3, 8}, {2, 9}, {2, 10}}},         // 1 from an even row
      {{3, 7}, 3, {{3, 7}, {3, 8}, {2, 9}}},          // 1 from an odd row
      {{7, 8}, 3, {{7, 8}, {7, 9}, {8, 10}}},         // 3, even
      {{7, 7}, 3, {{7, 7}, {8, 8}, {8, 9}}},          // 3, odd
      {{3, 2}, 3, {{3, 2}, {2, 1}, {2, 0}}},          // 7, even
      {{3, 3}, 3, {{3, 3}, {3, 2}, {2, 1}}},          // 7, odd
      {{7, 2}, 3, {{7, 2}, {7, 1}, {8, 0}}},          // 9, even
      {{7, 3}, 4, {{7, 3}, {8, 2}, {8, 1}, {9, 0}}},  // 9, odd
      {{7, 3}, 1, {{7, 3}}},
      {{7, 3}, 0, {}},
      {{7, 3}, -3, {}},
  };
  for (const Case& c : cases) {
    const std::vector<POINT> got = LineSpellCells(caster, c.target, c.size);
    ASSERT_EQ(got.size(), c.cells.size()) << c.target.x << "," << c.target.y << " size " << c.size;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(got[i] == c.cells[i]) << "cell " << i << " of " << c.target.x << "," << c.target.y << ": " << got[i].x
                                        << "," << got[i].y;
  }
}

}  // namespace
