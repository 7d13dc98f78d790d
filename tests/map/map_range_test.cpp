// Range marking drawn as grids over a small map with a wall, a unit at the
// centre and one beside it, and the cell queries around it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "helpers/grid_map.h"
#include "helpers/side_unit.h"
#include "map/Grid.h"

namespace {

using Grid = std::vector<std::string>;

// '#' wall, 'C' a computer unit on the centre (3, 4), 'P' a player unit.
const Grid kField = {
    ".......",  //
    ".......",  //
    ".......",  //
    "...#...",  //
    "...C.#.",  //
    "..P....",  //
    ".......",  //
    ".......",  //
    ".......",  //
};
constexpr POINT kCentre{3, 4};

class RangeMap : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nRangeMode = 0;
    g_nRangeShape = 9;
    Grid walls = kField;
    for (std::string& row : walls)
      for (char& c : row)
        if (c != '#') c = '.';
    MakeTextMap(map, walls);
    for (int y = 0; y < int(kField.size()); ++y)
      for (int x = 0; x < int(kField[0].size()); ++x)
        if (kField[size_t(y)][size_t(x)] == 'C' || kField[size_t(y)][size_t(x)] == 'P')
          Add(POINT{x, y}, kField[size_t(y)][size_t(x)] == 'P' ? 1 : 0);
  }
  void TearDown() override {
    g_nRangeMode = 0;
    g_nRangeShape = 9;
  }
  SideUnit* Add(POINT tile, int side) {
    units.push_back(std::make_unique<SideUnit>(int(units.size()), tile, side));
    map.m_arUnits.Add(units.back().get());
    return units.back().get();
  }
  // Highlights as digits over the walls ('#') and unmarked cells ('.').
  Grid Picture() const {
    Grid out;
    for (int y = 0; y < map.m_nRows; ++y) {
      std::string row;
      for (int x = 0; x < map.m_nColumns; ++x) {
        const POINT c{x, y};
        const int h = map.GetHighlight(c);
        row += h ? char('0' + h) : map.IsWalkable(&c) ? '.' : '#';
      }
      out.push_back(row);
    }
    return out;
  }

  std::vector<std::unique_ptr<SideUnit>> units;  // outlive the map that names them
  C_Map map;
};

struct RangeCase {
  const char* name;
  int range, kind, shape;
  Grid want;
};

TEST_F(RangeMap, ShapesAndKindsAsPictures) {
  const RangeCase cases[] = {
      // The walk keeps off units and walls and never steps back toward the
      // centre: (4, 2) lies behind the wall.
      {"walk 4",
       4,
       1,
       0,
       {".1111..", ".111...", ".111.1.", ".11#1..", ".11.1#.", ".1.11..", ".1.111.", "..111..", "..1111."}},
      {"walk 1",
       1,
       1,
       0,
       {".......", ".......", ".......", "..1#...", ".....#.", "...1...", ".......", ".......", "......."}},
      {"walk line",
       3,
       1,
       2,
       {".......", ".......", ".......", "...#...", ".....#.", ".......", ".......", ".......", "......."}},
      // Areas cover units, not walls.
      {"area 1",
       1,
       2,
       0,
       {".......", ".......", ".......", "..2#...", ".....#.", "..22...", ".......", ".......", "......."}},
      {"area 2",
       2,
       2,
       0,
       {".......", ".......", "..22...", "..2#...", "..2.2#.", "..22...", "..222..", ".......", "......."}},
      {"blast 1",
       1,
       3,
       1,
       {".......", ".......", ".......", "...#...", "...3.#.", ".......", ".......", ".......", "......."}},
      {"blast 4",
       4,
       3,
       1,
       {".......", ".......", "..33...", "..3#...", "..333#.", "..33...", "..333..", ".......", "......."}},
      {"line up-left",
       3,
       2,
       2,
       {".......", ".......", "..2....", "..2#...", "...2.#.", ".......", ".......", ".......", "......."}},
      {"line up-right at a wall",
       3,
       2,
       3,
       {".......", ".......", ".......", "...#...", "...2.#.", ".......", ".......", ".......", "......."}},
      {"line down-left",
       3,
       2,
       4,
       {".......", ".......", ".......", "...#...", "...2.#.", "..2....", "..2....", ".......", "......."}},
      {"line down-right",
       3,
       2,
       5,
       {".......", ".......", ".......", "...#...", "...2.#.", "...2...", "....2..", ".......", "......."}},
      {"player units",
       1,
       3,
       6,
       {".......", ".......", ".......", "...#...", ".....#.", "..3....", ".......", ".......", "......."}},
      {"computer units",
       1,
       3,
       7,
       {".......", ".......", ".......", "...#...", "...3.#.", ".......", ".......", ".......", "......."}},
      {"every unit",
       1,
       2,
       8,
       {".......", ".......", ".......", "...#...", "...2.#.", "..2....", ".......", ".......", "......."}},
      {"no shape",
       5,
       2,
       9,
       {".......", ".......", ".......", "...#...", ".....#.", ".......", ".......", ".......", "......."}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    map.MarkRange(kCentre, c.range, c.kind, c.shape);
    EXPECT_EQ(Picture(), c.want);
    EXPECT_EQ(g_nRangeMode, c.kind);
    EXPECT_EQ(g_nRangeShape, c.shape);
  }
  // Each marking cleared the one before; clearing leaves nothing.
  map.MarkRange(kCentre, 4, 1, 0);
  map.MarkRange(kCentre, 0, 0, 0);
  EXPECT_EQ(Picture(),
            (Grid{".......", ".......", ".......", "...#...", ".....#.", ".......", ".......", ".......", "......."}));
  EXPECT_EQ(g_nRangeMode, 0);
  EXPECT_EQ(map.m_nRange, 0);
}

TEST_F(RangeMap, EveryMarkingIsClearedByTheNext) {
  // Each pair: the second marking over the first must leave only itself.
  for (int first = 0; first < 9; ++first)
    for (int kind : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "shape " << first << " kind " << kind);
      map.MarkRange(kCentre, 4, kind, first);
      map.MarkRange(POINT{0, 0}, 1, 2, 1);
      Grid want = Picture();
      for (std::string& row : want)
        for (char& ch : row)
          if (ch != '#') ch = '.';
      want[0][0] = '2';
      EXPECT_EQ(Picture(), want);
    }
}

TEST_F(RangeMap, RangeBelowOneChangesNothing) {
  map.MarkRange(kCentre, 2, 2, 0);
  const Grid before = Picture();
  map.MarkRange(POINT{0, 0}, 0, 3, 1);
  map.MarkRange(POINT{0, 0}, -5, 1, 0);
  EXPECT_EQ(Picture(), before);
  EXPECT_EQ(g_nRangeMode, 2);
  EXPECT_EQ(g_nRangeShape, 0);
  EXPECT_EQ(map.m_nRange, 2);
  EXPECT_EQ(map.GetHighlight(POINT{-1, 3}), 0);
  EXPECT_EQ(map.GetHighlight(POINT{7, 3}), 0);
}

TEST_F(RangeMap, CellQueries) {
  EXPECT_TRUE(map.IsUnitAt(&kCentre));
  EXPECT_FALSE(map.CanEnter(&kCentre));
  EXPECT_TRUE(map.IsWalkable(&kCentre));
  const POINT wall{3, 3}, off{7, 0}, free{0, 0};
  EXPECT_FALSE(map.IsWalkable(&wall));
  EXPECT_FALSE(map.CanEnterAt(off.x, off.y));
  EXPECT_FALSE(map.CanEnterAt(-1, 0));
  EXPECT_TRUE(map.CanEnter(&free));
  // (2, 3) touches the centre; (3, 6) touches the player unit at (2, 5).
  const POINT nextTo{2, 3}, below{3, 6}, apart{5, 0};
  EXPECT_TRUE(map.IsUnitAdjacent(&nextTo));
  EXPECT_TRUE(map.IsUnitAdjacent(&below));
  EXPECT_FALSE(map.IsUnitAdjacent(&apart));
  EXPECT_EQ(map.GetMapSize().cx, 7);
  EXPECT_EQ(map.GetMapSize().cy, 9);
}

TEST_F(RangeMap, FreeCellSearch) {
  struct Case {
    POINT from;
    int direction;
    bool apart;
    BOOL found;
    POINT want;
  } const cases[] = {
      // Directions other than the diagonals leave the cell.
      {kCentre, 5, false, TRUE, kCentre},
      {kCentre, 0, false, TRUE, kCentre},
      {kCentre, 12, false, TRUE, kCentre},
      // Down-left of the centre is the player unit: up-left is next in order.
      {kCentre, 1, false, TRUE, {2, 3}},
      // Down-right first.
      {kCentre, 3, false, TRUE, {3, 5}},
      // Up-right is the wall, up-left comes next.
      {kCentre, 9, false, TRUE, {2, 3}},
      // Apart: every free cell around the centre and around the unit
      // down-left of it touches a unit; two steps down-left one does not.
      {kCentre, 1, true, TRUE, {1, 7}},
  };
  for (const Case& c : cases) {
    POINT p = c.from;
    EXPECT_EQ(c.apart ? map.FindFreeCellApart(&p, c.direction) : map.FindFreeCell(&p, c.direction), c.found);
    EXPECT_EQ(p.x, c.want.x) << c.direction;
    EXPECT_EQ(p.y, c.want.y) << c.direction;
  }
  // Nothing free: the search walks up-left off the map to (0, -1) and gives
  // up holding the last neighbour it tried there, down-right.
  map.m_arUnits.RemoveAll();
  MakeOpenMap(map, 4, 6, false);
  POINT p{2, 2};
  EXPECT_FALSE(map.FindFreeCell(&p, 7));
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 0);
}

TEST_F(RangeMap, ReachableUnits) {
  // An open 12 x 24 map; the attacker stands at (2, 10) and moves 3.
  MakeOpenMap(map, 12, 24);
  map.m_arUnits.RemoveAll();
  units.clear();
  const POINT at{2, 10};
  SideUnit* near = Add(POINT{2, 12}, 1);   // 2 steps: within reach 2 at once
  SideUnit* far = Add(POINT{4, 10}, 1);    // 4 steps: in reach from column 3
  SideUnit* hidden = Add(POINT{2, 8}, 1);  // 2 steps but hidden
  hidden->m_nStatus = 8;
  SideUnit* away = Add(POINT{10, 20}, 1);  // far beyond
  C_MapUnit* found[4] = {};
  int count = 4;
  EXPECT_EQ(map.FindReachableUnits(at, 3, 2, found, &count), 2);
  ASSERT_EQ(count, 2);
  // From the last unit of the array to the first.
  EXPECT_EQ(found[0], far);
  EXPECT_EQ(found[1], near);
  (void)away;
  // Room for one: the first found ends the search.
  count = 1;
  EXPECT_EQ(map.FindReachableUnits(at, 3, 2, found, &count), 1);
  EXPECT_EQ(found[0], far);
  // Blocked, column 3 holds every cell the attacker could strike it from.
  for (int y = 0; y < 24; ++y) SetCellPassable(map, 3, y, false);
  count = 4;
  EXPECT_EQ(map.FindReachableUnits(at, 3, 2, found, &count), 1);
  EXPECT_EQ(found[0], near);
  // A reach far past any map ends quickly and finds the same.
  count = 4;
  EXPECT_EQ(map.FindReachableUnits(at, 3, 32767, found, &count), 2);
  count = 0;
  EXPECT_EQ(map.FindReachableUnits(at, 3, 2, found, &count), 0);
}

TEST(RingCells, NoRingHoldsMoreThanFourCellsARadius) {
  std::vector<POINT> out(4096);
  for (int r = 1; r <= 400; ++r)
    for (POINT c : {POINT{10, 10}, POINT{10, 11}}) EXPECT_LE(GetRingCells(&c, r, out.data(), 4096), 4 * r) << r;
}

}  // namespace
