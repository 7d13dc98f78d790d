// Units on the map: facing by the target cell, the path walk frame by frame
// with its own copy of the path, the computer's approach moves around walls
// and units, the patrol and go-to walks, placement and the hit test.
#include <gtest/gtest.h>

#include "helpers/unit_on_map.h"
#include "map/Grid.h"
#include "map/PathFind.h"
#include "world/Options.h"

namespace {

class UnitWalkTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    g_nMoveStep = 3;
    roles = std::make_unique<TestRoles>();
  }
  void TearDown() override {
    roles.reset();
    g_nMoveStep = 3;
    g_pfnShowCommandRing = nullptr;
    MapTest::TearDown();
  }
  // Runs the walk tick by tick until it stops; the tile, facing and sprite
  // of every tick, and how many ticks it took.
  struct Tick {
    POINT tile;
    int facing;
    CGoxBmp* sprite;
  };
  static std::vector<Tick> Walk(CBattleUnit& u, int cap = 2000) {
    std::vector<Tick> out;
    while (u.m_bWalking && int(out.size()) < cap) {
      u.UpdateWalk();
      out.push_back({u.m_ptTile, u.m_sFacing, u.m_pCurSprite});
    }
    return out;
  }
  static void SetPath(CBattleUnit& u, std::vector<int> cells) {
    u.m_arPath = std::move(cells);
    u.m_nPathLength = int(u.m_arPath.size());
    u.m_pPath = u.m_arPath.data();
  }
  std::unique_ptr<TestRoles> roles;
};

int arrivals = 0;
DWORD lastArg = 0;
void CountArrival(DWORD arg) {
  ++arrivals;
  lastArg = arg;
}

}  // namespace

TEST_P(UnitWalkTest, FacingByTargetCell) {
  CBattleUnit u;
  u.m_pCareerAni = &roles->ani;
  struct Case {
    POINT from, to;
    int facing;
  } cases[] = {
      {{4, 4}, {4, 2}, 9},  // even row, same column: right
      {{4, 5}, {4, 3}, 7},  // odd row, same column: left
      {{4, 4}, {2, 4}, 1},  // same row counts as in front
      {{4, 4}, {6, 4}, 3}, {{4, 5}, {4, 7}, 1}, {{4, 4}, {4, 6}, 3}, {{4, 4}, {3, 2}, 7},
  };
  for (const Case& c : cases) {
    u.m_ptTile = c.from;
    u.FaceTile(&c.to);
    EXPECT_EQ(u.m_sFacing, c.facing) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    const bool front = c.facing == 1 || c.facing == 3;
    EXPECT_EQ(u.m_pCurSprite, front ? roles->ani.m_pStandFront : roles->ani.m_pStandBack);
  }
}

TEST_P(UnitWalkTest, PathWalkFrameByFrameKeepsItsOwnPath) {
  for (int step : {3, 6}) {
    g_nMoveStep = step;
    for (POINT goal : {POINT{5, 10}, POINT{2, 1}}) {
      std::unique_ptr<CBattleUnit> u;
      CBattleMap m;
      MakeOpenMap(m, 10, 14);
      g_pCurMap = &m;
      u = UnitOn(m, *roles, 1, POINT{4, 6}, 1);
      u->m_nMove = 6;
      EXPECT_EQ(u->FindPathTo(goal), 0) << "outside the marked range";
      m.CellAt(goal.x, goal.y)->nHighlight = 1;
      const int n = u->FindPathTo(goal);
      ASSERT_GE(n, 3);
      const std::vector<int> path = u->m_arPath;
      u->StartPathWalk();
      ASSERT_TRUE(u->m_bWalking);
      // Another search in the middle of the walk leaves it alone.
      for (int i = 0; i < 5; ++i) u->UpdateWalk();
      ASSERT_GT(FindPath(&m, nullptr, POINT{0, 0}, POINT{9, 13}), 0);
      const std::vector<Tick> ticks = Walk(*u);
      const int perCell = step == 3 ? 7 : 4;  // moving ticks plus the arriving one
      ASSERT_EQ(int(ticks.size()) + 5, perCell * (n - 1));
      for (int k = 1; k < n; ++k) {
        const int at = perCell * k - 1 - 5;
        if (at < 0) continue;
        const Tick& t = ticks[size_t(at)];
        const POINT want = UnpackCell(path[size_t(n - 1 - k)]);
        EXPECT_EQ(t.tile.x, want.x) << "cell " << k;
        EXPECT_EQ(t.tile.y, want.y) << "cell " << k;
        if (k + 1 < n) {
          const POINT next = UnpackCell(path[size_t(n - 2 - k)]);
          EXPECT_EQ(t.facing, GetDiagonalDirection(&want, &next));
        }
        const bool front = t.facing == 1 || t.facing == 3;
        EXPECT_EQ(t.sprite, front ? roles->ani.m_pStandFront : roles->ani.m_pStandBack);
      }
      EXPECT_EQ(u->m_ptTile.x, goal.x);
      EXPECT_EQ(u->m_ptTile.y, goal.y);
      EXPECT_EQ(u->m_bArrived, 1);
      EXPECT_EQ(u->m_nOffsetX, 0);
      m.RemoveUnit(1, FALSE);
    }
  }
}

TEST_P(UnitWalkTest, OffsetGrowsBySixTicksOfThreeThenTheCellIsReached) {
  std::unique_ptr<CBattleUnit> u;
  CBattleMap m;
  MakeOpenMap(m, 8, 8);
  g_pCurMap = &m;
  u = UnitOn(m, *roles, 1, POINT{3, 4}, 1);
  SetPath(*u, {PackCell(3, 5), PackCell(3, 4)});
  u->StartPathWalk();
  EXPECT_EQ(u->m_sFacing, 3);
  for (int i = 1; i <= 6; ++i) {
    u->UpdateWalk();
    EXPECT_EQ(u->m_nOffsetX, 6 * i);
    EXPECT_EQ(u->m_nOffsetY, 3 * i);
    EXPECT_EQ(u->m_ptTile.y, 4);
  }
  u->UpdateWalk();
  EXPECT_EQ(u->m_ptTile.y, 5);
  EXPECT_EQ(u->m_bWalking, 0);
  // Fewer than two cells start no walk; the undo walk ends with the ring shown.
  SetPath(*u, {PackCell(3, 5)});
  u->StartPathWalk();
  EXPECT_EQ(u->m_bWalking, 0);
  static int rings;
  rings = 0;
  g_pfnShowCommandRing = [] { ++rings; };
  SetPath(*u, {PackCell(3, 5), PackCell(3, 4)});
  u->StartPathWalkForward();
  EXPECT_EQ(u->m_sFacing, 7);
  Walk(*u);
  EXPECT_EQ(u->m_ptTile.y, 4);
  EXPECT_EQ(rings, 1);
  EXPECT_EQ(u->m_bForward, 0);
  m.RemoveUnit(1, FALSE);
}

TEST_P(UnitWalkTest, ComputerMovesAroundWallsAndUnits) {
  struct Case {
    std::vector<std::string> rows;
    POINT from, target;
    int move;
    bool walks;
  } cases[] = {
      // A wall with one gap: the unit goes round it and stops next to the target.
      {{"......", "......", "......", "###.##", "...#..", "......", "......", "......", ".U....", "......"},
       {1, 1},
       {1, 8},
       12,
       true},
      // Walled in: the callback runs at once.
      {{"......", "#.....", "......", "#.....", "....U.", "......"}, {0, 2}, {4, 4}, 4, false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CBattleUnit> u;
    CBattleMap m;
    MakeTextMap(m, c.rows);
    g_pCurMap = &m;
    u = UnitOn(m, *roles, 1, c.from, 0);
    u->m_nMove = c.move;
    arrivals = 0;
    u->MoveNextTo(c.target, 77, CountArrival);
    EXPECT_EQ(bool(u->m_bWalking), c.walks);
    EXPECT_LE(u->m_nPathLength, c.move + 1);
    Walk(*u);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(lastArg, 77u);
    if (c.walks) {
      EXPECT_EQ(CellDistance(&u->m_ptTile, &c.target), 1);
    }
    m.RemoveUnit(1, FALSE);
  }
  // A short move range trims the walk; a range stop ends it as soon as it is near enough.
  std::unique_ptr<CBattleUnit> u;
  CBattleMap m;
  MakeOpenMap(m, 8, 16);
  g_pCurMap = &m;
  u = UnitOn(m, *roles, 1, POINT{3, 1}, 0);
  u->m_nMove = 3;
  arrivals = 0;
  u->MoveNextTo(POINT{3, 13}, 1, CountArrival);
  Walk(*u);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(CellDistanceXY(3, 1, u->m_ptTile.x, u->m_ptTile.y), 3);
  u->m_ptTile = POINT{3, 1};
  u->m_nMove = 20;
  u->MoveIntoRange(POINT{3, 13}, 10, 2, CountArrival);
  Walk(*u);
  EXPECT_EQ(CellDistanceXY(3, 13, u->m_ptTile.x, u->m_ptTile.y), 10);
  EXPECT_EQ(u->m_bApproach, 0);
  // No move range at all still runs the callback.
  arrivals = 0;
  u->m_nMove = 0;
  u->MoveToward(POINT{3, 1}, 3, CountArrival);
  EXPECT_EQ(arrivals, 1);
  m.RemoveUnit(1, FALSE);
}

TEST_P(UnitWalkTest, PatrolAndGoToWalks) {
  std::unique_ptr<CBattleUnit> u;
  CBattleMap m;
  MakeOpenMap(m, 10, 12);
  g_pCurMap = &m;
  u = UnitOn(m, *roles, 1, POINT{4, 4}, 1);
  u->StartPatrol(POINT{4, 8});
  std::vector<int> rows;
  for (int i = 0; i < 7 * 8; ++i) {
    const int before = u->m_ptTile.y;
    u->UpdateAutoWalk();
    if (u->m_ptTile.y != before) rows.push_back(u->m_ptTile.y);
  }
  EXPECT_EQ(rows, (std::vector<int>{5, 6, 7, 8, 7, 6, 5, 4}));
  u->m_nPatrol = 0;
  u->m_ptTile = POINT{2, 2};
  u->StartGoTo(POINT{5, 6});
  for (int i = 0; i < 500 && u->m_bGoTo; ++i) u->UpdateAutoWalk();
  EXPECT_EQ(u->m_bGoTo, 0);
  EXPECT_EQ(u->m_ptTile.x, 5);
  EXPECT_EQ(u->m_ptTile.y, 6);
  EXPECT_EQ(u->m_pWalkSound, nullptr);
  // The blocking form ends under the stepping clock with no screen ticking.
  static int calls = 0;
  g_nMoveStep = 4;  // the callback sees the vertical offset at 8
  u->GoToBlocking(
      POINT{3, 9}, [](DWORD) { ++calls; }, 0);
  EXPECT_EQ(u->m_ptTile.y, 9);
  EXPECT_GT(calls, 0);
  m.RemoveUnit(1, FALSE);
}

TEST_P(UnitWalkTest, PlacementScreenPositionAndHitTest) {
  std::unique_ptr<CBattleUnit> u;
  CBattleMap m;
  MakeOpenMap(m, 10, 12);
  g_pCurMap = &m;
  u = UnitOn(m, *roles, 1, POINT{1, 1}, 1);
  ASSERT_TRUE(u->PlaceAt(POINT{3, 6}));
  EXPECT_EQ(u->m_pDrawEntry->nAnchorY, 6);
  POINT s;
  u->GetScreenPos(&s);
  const POINT cell{3, 6};
  const POINT want = m.CellToScreen(&cell);
  EXPECT_EQ(s.x, want.x);
  EXPECT_EQ(u->m_pDrawEntry->nScreenX, want.x + 32 - 16);
  EXPECT_EQ(u->m_pDrawEntry->nScreenY, want.y + 16 - 48);
  EXPECT_EQ(u->m_pDrawEntry->nClipState, 0);
  const int ex = u->m_pDrawEntry->nScreenX, ey = u->m_pDrawEntry->nScreenY;
  EXPECT_TRUE(u->HitTest(POINT{ex + 4, ey + 8}));
  EXPECT_FALSE(u->HitTest(POINT{ex + 3, ey + 8}));
  EXPECT_FALSE(u->HitTest(POINT{ex + 28, ey + 20}));
  // Cut by the view's edge: clipped, the hit box staying with the sprite.
  g_rcMapView.right = ex + 22;
  ASSERT_TRUE(u->UpdateDrawEntry(u->m_pDrawEntry));
  EXPECT_EQ(u->m_pDrawEntry->nClipState, 1);
  EXPECT_EQ(u->m_pDrawEntry->nScreenX, ex);
  EXPECT_EQ(u->m_pDrawEntry->rcClip.right, 22);
  EXPECT_TRUE(u->HitTest(POINT{ex + 12, ey + 8}));
  // Off the view: not shown, and a new sprite is set finished.
  g_rcMapView.right = ex - 40;
  u->SetSprite(roles->ani.m_pHurtFront);
  EXPECT_EQ(roles->ani.m_pHurtFront->m_nState, 3);
  g_rcMapView.right = 639;
  u->SetTilePos(POINT{2, 2});
  EXPECT_EQ(u->m_pfnArrive, nullptr);
  m.RemoveUnit(1, FALSE);
}

FRAME_LAYOUTS(UnitWalkTest);

TEST_P(UnitWalkTest, OverlapWithAnObjectTrimsTheObjectsCopy) {
  CBattleUnit u;
  u.m_pCareerAni = &roles->ani;
  u.TakeStandOfFacing();  // opaque 32 x 48
  MapDrawEntry own;
  own.nScreenX = 100;
  own.nScreenY = 100;
  own.rcClip = RECT{0, 0, 31, 47};
  C_Article tree;
  tree.m_rcBounds = RECT{0, 0, 40, 40};
  struct Case {
    POINT at;
    BOOL overlap;
    int state;
    RECT clip;
    POINT moved;
  } cases[] = {
      {{110, 120}, TRUE, 2, {0, 0, 21, 27}, {110, 120}},  // the unit's lower right part
      {{200, 100}, FALSE, 0, {}, {200, 100}},
  };
  for (const Case& c : cases) {
    MapDrawEntry copy;
    copy.nScreenX = c.at.x;
    copy.nScreenY = c.at.y;
    EXPECT_EQ(u.ClipEntry(&own, &tree, &copy), c.overlap);
    EXPECT_EQ(copy.nClipState, c.state);
    EXPECT_EQ(copy.nScreenX, c.moved.x);
    EXPECT_EQ(copy.nScreenY, c.moved.y);
    if (c.state == 2) {
      EXPECT_EQ(copy.rcClip.right, c.clip.right);
      EXPECT_EQ(copy.rcClip.bottom, c.clip.bottom);
    }
  }
  // An object wholly inside the unit is left as it is; a partial copy never overlaps.
  tree.m_rcBounds = RECT{0, 0, 10, 10};
  MapDrawEntry inside;
  inside.nScreenX = 105;
  inside.nScreenY = 105;
  EXPECT_TRUE(u.ClipEntry(&own, &tree, &inside));
  EXPECT_EQ(inside.nClipState, 0);
  own.nClipState = 2;
  EXPECT_FALSE(u.ClipEntry(&own, &tree, &inside));
  EXPECT_TRUE(u.IsBehind(&inside, nullptr, &own) == FALSE);
}
