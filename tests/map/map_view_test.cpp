// The window over the map: scroll limits on maps smaller than, equal to and
// larger than the view, centring in both modes, the slide counted in
// presents under the stepping clock, and the comfort test.
#include <memory>

#include "helpers/grid_map.h"
#include "helpers/map_fixture.h"
#include "script/Trigger.h"
#include "vantrel/input.h"
#include "world/GameWorld.h"

namespace {

class MapViewTest : public MapTest {
 protected:
  // A map of the given grid with the view at its start, as creation leaves it.
  static void Shape(C_Map& m, int cols, int rows) {
    MakeOpenMap(m, cols, rows);
    m.m_sizeMap = SIZE{cols * 68, rows / 2 * 32};
    m.m_rcView = RECT{0, 0, 816, 544};
    m.m_rcShown = RECT{32, 16, 671, 495};
  }
  static void ExpectView(const C_Map& m, int vl, int vt, int sl, int st) {
    EXPECT_EQ(m.m_rcView.left, vl);
    EXPECT_EQ(m.m_rcView.top, vt);
    EXPECT_EQ(m.m_rcView.right - m.m_rcView.left, 816);
    EXPECT_EQ(m.m_rcView.bottom - m.m_rcView.top, 544);
    EXPECT_EQ(m.m_rcShown.left, sl);
    EXPECT_EQ(m.m_rcShown.top, st);
    EXPECT_EQ(m.m_rcShown.right - m.m_rcShown.left, 639);
    EXPECT_EQ(m.m_rcShown.bottom - m.m_rcShown.top, 479);
  }
};

TEST_P(MapViewTest, ScrollLimits) {
  struct Case {
    const char* name;
    int cols, rows, dx, dy;
    int vl, vt, sl, st;
  } const cases[] = {
      {"within a cell", 40, 80, 10, 0, 0, 0, 42, 16},
      {"across a column", 40, 80, 68, 0, 68, 0, 32, 16},
      {"across a row", 40, 80, 0, 40, 0, 32, 32, 24},
      {"left edge", 40, 80, -50, -7, 0, 0, 32, 16},
      {"far corner", 40, 80, 10000, 10000, 1904, 736, 145, 49},
      // 480 pixels high, less than the view's 544: the view stays at the top.
      {"shorter than the view", 20, 31, 10000, 500, 544, 0, 145, 49},
      {"as large as the view", 12, 34, 500, 500, 0, 0, 145, 49},
      {"smaller every way", 10, 10, 300, 300, 0, 0, 145, 49},
      {"smaller, backwards", 10, 10, -30, -30, 0, 0, 32, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMap m;
    Shape(m, c.cols, c.rows);
    m.Scroll(c.dx, c.dy);
    ExpectView(m, c.vl, c.vt, c.sl, c.st);
  }
}

TEST_P(MapViewTest, CenterOnJumps) {
  struct Case {
    const char* name;
    int cols, rows;
    POINT cell;
    int vl, vt, sl, st;
    bool oldForm;
  } const cases[] = {
      {"middle", 40, 80, {20, 40}, 952, 384, 125, 33, false},
      {"left columns", 40, 80, {4, 41}, 0, 416, 32, 17, false},
      {"right columns", 40, 80, {36, 40}, 1904, 384, 145, 33, false},
      {"top rows", 40, 80, {20, 2}, 952, 0, 125, 16, false},
      {"bottom rows", 40, 80, {20, 78}, 952, 736, 125, 49, false},
      {"on a map shorter than the view", 20, 31, {10, 15}, 340, 0, 91, 17, false},
      // The target leaves 125 pixels, but on the old form's smaller grid
      // the cell is within five columns of the edge: the window goes to it.
      {"near the edge", 40, 80, {34, 40}, 1904, 384, 125, 33, false},
      {"near the edge, old form", 40, 80, {34, 40}, 1904, 384, 145, 33, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMap m;
    Shape(m, c.cols, c.rows);
    if (c.oldForm) m.m_pBackground = new CDibBmp;
    m.CenterOn(c.cell, 0);
    ExpectView(m, c.vl, c.vt, c.sl, c.st);
  }
  // The middle cell's box centre lands by the screen's centre.
  TestMap m;
  Shape(m, 40, 80);
  const POINT cell{20, 40};
  m.CenterOn(cell, 0);
  const POINT s = m.CellToScreen(&cell);
  EXPECT_EQ(s.x + 32, 315);
  EXPECT_EQ(s.y + 16, 239);
  // Other modes leave the view.
  m.CenterOn(POINT{2, 2}, 2);
  m.CenterOn(POINT{2, 2}, -1);
  ExpectView(m, 952, 384, 125, 33);
}

TEST_P(MapViewTest, ComfortTest) {
  TestMap m;
  Shape(m, 40, 80);
  // First column, view at the left edge: nowhere further to go.
  EXPECT_TRUE(m.IsViewComfortable(POINT{0, 20}));
  EXPECT_TRUE(m.IsViewComfortable(POINT{5, 20}));  // (340, 320) on screen
  EXPECT_FALSE(m.IsViewComfortable(POINT{20, 40}));
  EXPECT_FALSE(m.IsViewComfortable(POINT{20, 79}));
  m.Scroll(10, 0);
  EXPECT_FALSE(m.IsViewComfortable(POINT{0, 20}));
  m.CenterOn(POINT{20, 40}, 0);
  EXPECT_TRUE(m.IsViewComfortable(POINT{20, 40}));
  // At the far corner the last row and column count as comfortable.
  m.Scroll(10000, 10000);
  EXPECT_TRUE(m.IsViewComfortable(POINT{20, 79}));
  EXPECT_TRUE(m.IsViewComfortable(POINT{39, 10}));
  EXPECT_FALSE(m.IsViewComfortable(POINT{10, 10}));
}

TEST_P(MapViewTest, SlidePausesInputAndScriptAndEndsAtTheTarget) {
  ASSERT_NE(g_pInput, nullptr);
  CBaseInput& input = *g_pInput;
  input.m_bEnable = 1;
  auto world = std::make_unique<CGameWorld>();
  world->m_pTriggleExecutor = new CTriggleExecutor;
  world->m_pTriggleExecutor->m_pTrigger = new CTrigger;
  g_pGameWorld = world.get();
  TestMap m;
  Shape(m, 40, 80);
  g_pCurMap = &m;
  int paused = 0, frames = 0;
  const int hook = plat::test::OnPresent([&](uint64_t) {
    ++frames;
    paused += input.m_bEnable == 0 && world->m_pTriggleExecutor->m_pTrigger->m_bEnabled == 0;
  });
  m.CenterOn(POINT{20, 40}, 1);
  plat::test::RemovePresentHook(hook);
  // 1040 pixels in 4-pixel points: about a second of 16 ms frames.
  EXPECT_GE(frames, 40);
  EXPECT_LE(frames, 80);
  EXPECT_EQ(paused, frames);
  EXPECT_EQ(input.m_bEnable, 1);
  EXPECT_EQ(world->m_pTriggleExecutor->m_pTrigger->m_bEnabled, 1);
  // The target rounded down to the slide's 8 x 4 grid.
  EXPECT_EQ(m.m_rcView.left + m.m_rcShown.left, 1072);
  EXPECT_EQ(m.m_rcView.top + m.m_rcShown.top, 416);
  g_pGameWorld = nullptr;
}

TEST_P(MapViewTest, SlidesEndOnEveryMapSize) {
  struct Case {
    const char* name;
    int cols, rows;
    POINT cell;
    int maxFrames;
  } const cases[] = {
      // Over 1000 points: the step time would be 0 ms.
      {"longer than 1000 points", 128, 128, {120, 64}, 200},
      {"smaller than the view", 10, 10, {8, 8}, 80},
      {"to where it is", 40, 80, {0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMap m;
    Shape(m, c.cols, c.rows);
    g_pCurMap = &m;
    const uint64_t before = plat::test::PresentCount();
    m.CenterOn(c.cell, 1);  // no game state: no script to pause
    EXPECT_LE(plat::test::PresentCount() - before, uint64_t(c.maxFrames));
    EXPECT_TRUE(m.IsViewComfortable(c.cell));
  }
}

FRAME_LAYOUTS(MapViewTest);

}  // namespace
