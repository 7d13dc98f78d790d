/*
 * Checks how a CGoxBmp plays and places its frames, mostly with tiny sprites whose pixel values
 * tell which frame or which source column was drawn. MakeSprite encodes runs to GMP bytes and
 * loads them from memory, and Numbered builds on it for the playback tests. The timed draws move a
 * cursor as the test clock advances, NextFrame moves it by hand, and the draws by index leave it
 * alone. Draws go to a Canvas, whose guard shows writes outside the surface. The parameterised
 * tests repeat the FLC loads and the back buffer draws in both pixel layouts.
 */
#include "graphics/GoxBmp.h"

#include "gfx_fixture.h"
#include "graphics/UnitSize.h"
#include "tools/lib/FlcPatterns.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/SpriteFiles.h"
#include "vantrel/directdraw.h"

namespace {

using namespace quel::tools;

// A sprite made from runs given directly, one frame per entry.
void MakeSprite(CGoxBmp& g, int maxX, int maxY, const std::vector<std::vector<GmpRun>>& frames, int delay = 100) {
  // The sprite comes back through g rather than as a result because ASSERT_TRUE can only be used
  // in a function returning void.
  GmpSprite s;
  s.maxX = maxX;
  s.maxY = maxY;
  s.delay = delay;
  for (auto& f : frames) s.frameList.push_back(GmpFrame{0, 0, f});
  FinishGmpHeader(s);
  std::vector<uint8_t> b = EncodeGmp(s);
  ASSERT_TRUE(g.LoadGmpMemory(b.data(), b.size()));
}

// Frame i is one pixel of colour i + 1 at (0, 0).
void Numbered(CGoxBmp& g, int frames, int delay) {
  std::vector<std::vector<GmpRun>> f;
  // Colours start at 1, so a test gets the frame number back as pixel - 1. With maxX 3 a mirrored
  // draw puts this pixel in column 3, which is why the canvases are 4 wide.
  for (int i = 0; i < frames; ++i) f.push_back({GmpRun{0, 0, {uint16_t(i + 1)}}});
  MakeSprite(g, 3, 0, f, delay);
}

class GoxBmpTest : public GfxTest {};

TEST_F(GoxBmpTest, TimedCursorShowsEachFrameForItsDelay) {
  CGoxBmp g;
  Numbered(g, 3, 100);
  Canvas c(4, 1);
  std::string seen;
  // Forty draws, 10 ms apart. The cursor moves at 1000 and 1100, so frame 1 shows from 1010 to
  // 1100 and frame 2 at 1110. Going from frame 2 back to frame 0 does not restart the wait: frame
  // 0 shows from 1120 to 1200, which is 100 ms after the move at 1100.
  for (int t = 1000; t < 1400; t += 10) {
    plat::test::SetTick(uint32_t(t));
    EXPECT_EQ(g.Draw(&c.sd, 0, 0), 0);
    seen += char('0' + c.at(0, 0) - 1);
  }
  // frame 0 once, frame 1 for 100 ms, frame 2 for one call, frame 0 until
  // 100 ms after the last move, and so on
  EXPECT_EQ(seen, "0111111111120000000001111111111200000000");
  EXPECT_EQ(g.m_nState, 2);
}

TEST_F(GoxBmpTest, OneShotEndsOnItsLastFrame) {
  CGoxBmp g;
  Numbered(g, 3, 0);
  g.m_bLoop = FALSE;
  Canvas c(4, 1);
  std::string seen;
  for (int i = 0; i < 6; ++i) {
    // With delay 0 any advance of the clock is enough for the next draw to move on.
    plat::test::Advance(5);
    EXPECT_EQ(g.DrawMirror(&c.sd, 0, 0), 0);
    // The mirrored pixel lands in column maxX + 1 - x - count = 3 + 1 - 0 - 1 = 3.
    seen += char('0' + c.at(3, 0) - 1);
  }
  EXPECT_EQ(seen, "012222");
  EXPECT_EQ(g.m_nState, 3);
  // The index stops at the frame count, one past the last frame, while frame 2 goes on being
  // drawn.
  EXPECT_EQ(g.m_nCurIndex, 3);
}

TEST_F(GoxBmpTest, StopPositionOfAPlayRange) {
  Canvas c(4, 1);
  for (bool plainDraw : {true, false}) {
    CGoxBmp g;
    Numbered(g, 4, 0);
    g.m_bLoop = FALSE;
    // The range starts at frame 1 and stops at position 2, and the cursor jumps to the start at
    // once. The second draw reports the stop by returning 1.
    g.SetPlayRange(1, 2);
    EXPECT_EQ(g.m_nCurIndex, 1);
    std::vector<int> rets;
    for (int i = 0; i < 3; ++i) {
      // Cleared for each draw, so the pixel checked after the loop comes from the last call alone.
      c.Clear();
      plat::test::Advance(1);
      rets.push_back(plainDraw ? g.Draw(&c.sd, 0, 0) : g.DrawFlip(&c.sd, 0, 0));
    }
    EXPECT_EQ(rets, (plainDraw ? std::vector<int>{0, 1, 0} : std::vector<int>{0, 1, 1}));
    // Draw rewinds to the first frame at the stop; the others end in state 3.
    if (plainDraw)
      EXPECT_EQ(c.at(0, 0), 1);
    else
      EXPECT_EQ(g.m_nState, 3);
  }
  CGoxBmp g;
  Numbered(g, 2, 0);
  // A sprite of two frames has the indexes 0 and 1, so a start of 2 is refused with a log line and
  // the cursor stays where it was.
  g.SetPlayRange(2, 0);
  EXPECT_TRUE(Logged("The specified frame index is out of range!!!!!!\n"));
  EXPECT_EQ(g.m_nCurIndex, 0);
}

TEST_F(GoxBmpTest, ByIndexDraws) {
  CGoxBmp g;
  Numbered(g, 3, 100);
  Canvas c(4, 1);
  // The order matters: -1 is ignored without a message, which can only be seen while the log is
  // still empty, whereas 3 leaves a line in it.
  g.DrawFrame(-1, &c.sd, 0, 0);
  EXPECT_TRUE(plat::test::DebugLines().empty());
  g.DrawFrame(3, &c.sd, 0, 0);
  EXPECT_TRUE(Logged("The specified frame index is out of range!!!!!!\n"));
  EXPECT_EQ(c.at(0, 0), Canvas::kBg);
  g.DrawFrame(2, &c.sd, 1, 0);
  // Frame 2 has colour 3, and x 1 moves it away from the column checked above.
  EXPECT_EQ(c.at(1, 0), 3);
  EXPECT_EQ(g.m_nState, 1);  // no cursor, no state
  EXPECT_EQ(g.m_nCurIndex, 0);
}

TEST_F(GoxBmpTest, ManualCursor) {
  CGoxBmp g;
  Numbered(g, 3, 100);
  Canvas c(4, 1);
  // Until the first NextFrame there is no current frame, so nothing is drawn; that first call then
  // selects frame 0, not frame 1.
  EXPECT_EQ(g.DrawCurFrame(&c.sd, 0, 0), 1);
  EXPECT_EQ(c.at(0, 0), Canvas::kBg);
  std::string seen;
  for (int i = 0; i < 5; ++i) {
    g.NextFrame();
    g.DrawCurFrame(&c.sd, 0, 0);
    seen += char('0' + c.at(0, 0) - 1);
  }
  EXPECT_EQ(seen, "01201");
  RECT clip{0, 0, 1, 1};
  POINT dest{2, 0};
  // The result is 1 although the frame is drawn, just as when there was none to draw, so it does
  // not tell a caller whether pixels were written.
  EXPECT_EQ(g.DrawCurFrameClip(&c.sd, &clip, &dest), 1);
  EXPECT_EQ(c.at(2, 0), 2);  // the current frame is frame 1

  // The clipped form draws the same current frame through the source clip.
  CGoxBmp k;
  MakeSprite(k, 9, 0, {{GmpRun{0, 1, {7, 8, 9}}}});
  // The clip starts at source column 2, which cuts the 7 in column 1 and brings the 8 to the
  // destination's column 0.
  RECT kclip{2, 0, 10, 1};
  POINT kdest{0, 0};
  Canvas d(4, 1);
  EXPECT_EQ(k.DrawCurFrameClip(&d.sd, &kclip, &kdest), 1);
  EXPECT_TRUE(d.RowPixels(0).empty());
  k.NextFrame();
  EXPECT_EQ(k.DrawCurFrameClip(&d.sd, &kclip, &kdest), 1);
  EXPECT_EQ(d.RowPixels(0), (std::vector<std::pair<int, WORD>>{{0, 8}, {1, 9}}));
}

// Placement of one run {y 1, x 3, count 4} of a sprite with maxX 9, maxY 2.
TEST_F(GoxBmpTest, PlacementForms) {
  CGoxBmp g;
  MakeSprite(g, 9, 2, {{GmpRun{1, 3, {11, 12, 13, 14}}}}, 0);
  using Row = std::vector<std::pair<int, WORD>>;
  // Covers the whole sprite: right and bottom are one past maxX 9 and maxY 2.
  RECT full{0, 0, 10, 3};
  POINT origin{0, 0};
  // Unclipped mirroring starts at maxX + 1 - x - count = 10 - 3 - 4 = 3, the clipped forms one
  // column further left, at 2. The run is in the middle row, where a vertical flip maps row 1 to 2
  // - 1 = 1 and so does not show; the second sprite below covers that.
  struct {
    const char* name;
    std::function<void(DDSURFACEDESC2*)> draw;
    int row;
    Row want;
  } cases[] = {
      {"plain", [&](DDSURFACEDESC2* sd) { g.DrawFrame(0, sd, 0, 0); }, 1, {{3, 11}, {4, 12}, {5, 13}, {6, 14}}},
      {"mirror", [&](DDSURFACEDESC2* sd) { g.DrawFrameMirror(0, sd, 0, 0); }, 1, {{3, 14}, {4, 13}, {5, 12}, {6, 11}}},
      {"mirror_clip",
       [&](DDSURFACEDESC2* sd) { g.DrawFrameMirrorClip(0, sd, &full, &origin); },
       1,
       {{2, 14}, {3, 13}, {4, 12}, {5, 11}}},
      {"mirror_clip_timed",
       [&](DDSURFACEDESC2* sd) { g.DrawMirrorClip(sd, &full, 0, 0); },
       1,
       {{2, 14}, {3, 13}, {4, 12}, {5, 11}}},
      {"flip", [&](DDSURFACEDESC2* sd) { g.DrawFlip(sd, 0, 0); }, 1, {{3, 11}, {4, 12}, {5, 13}, {6, 14}}},
      {"rotate", [&](DDSURFACEDESC2* sd) { g.DrawRotate180(sd, 0, 0); }, 1, {{3, 14}, {4, 13}, {5, 12}, {6, 11}}},
      {"offset", [&](DDSURFACEDESC2* sd) { g.Draw(sd, 2, 1); }, 2, {{5, 11}, {6, 12}, {7, 13}, {8, 14}}},
  };
  for (auto& k : cases) {
    Canvas c(12, 3);
    k.draw(&c.sd);
    EXPECT_EQ(c.RowPixels(k.row), k.want) << k.name;
  }
  // the flipped forms take row maxY - y
  CGoxBmp h;
  // Row 0 goes to row 2 - 0 = 2, and rotation also takes column 3 to 10 - 3 - 1 = 6.
  MakeSprite(h, 9, 2, {{GmpRun{0, 3, {11}}}}, 0);
  Canvas c(12, 3);
  h.DrawFlip(&c.sd, 0, 0);
  EXPECT_EQ(c.at(3, 2), 11);
  h.DrawRotate180(&c.sd, 0, 0);
  EXPECT_EQ(c.at(6, 2), 11);
}

TEST_F(GoxBmpTest, SourceClip) {
  CGoxBmp g;
  // The run in row 10 stands before those in rows 4 and 5, so a draw that stopped at the first run
  // outside the clip would lose them.
  MakeSprite(g, 9, 10,
             {{GmpRun{3, 0, {1, 2, 3, 4}}, GmpRun{10, 2, {5}}, GmpRun{4, 3, {6, 7, 8}}, GmpRun{5, 0, {9, 9}}}}, 0);
  // Source columns 2 to 4 and rows 0 to 9 stay. Of the run 1, 2, 3, 4 only 3 and 4 remain, at 100
  // + 2 - 2 = 100 and 101; of 6, 7, 8 the 8 in column 5 is cut; the run in row 10 lies on the
  // excluded bottom.
  RECT clip{2, 0, 5, 10};
  POINT dest{100, 50};
  Canvas c(110, 60);
  g.DrawFrameClip(0, &c.sd, &clip, &dest);
  EXPECT_EQ(c.RowPixels(53), (std::vector<std::pair<int, WORD>>{{100, 3}, {101, 4}}));
  EXPECT_EQ(c.RowPixels(54), (std::vector<std::pair<int, WORD>>{{101, 6}, {102, 7}}));
  EXPECT_TRUE(c.RowPixels(55).empty());  // ends exactly at the left edge
  EXPECT_TRUE(c.RowPixels(60 - 1).empty());
  c.Clear();
  EXPECT_EQ(g.DrawClip(&c.sd, &clip, &dest), 0);
  EXPECT_EQ(c.at(100, 53), 3);
}

TEST_F(GoxBmpTest, DrawsStayInsideTheSurface) {
  CGoxBmp g;
  MakeSprite(g, 9, 3, {{GmpRun{0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, GmpRun{3, 2, {7, 7}}}}, 0);
  RECT clip{0, 0, 10, 4};
  // The positions cross the left and top, the right and bottom, and the left and bottom edges, and
  // two lie wholly outside, to the left and below.
  for (POINT p : {POINT{-5, -2}, POINT{3, 2}, POINT{-20, 0}, POINT{0, 30}, POINT{-3, 3}}) {
    Canvas c(6, 4);
    g.DrawFrame(0, &c.sd, p.x, p.y);
    g.DrawFrameMirror(0, &c.sd, p.x, p.y);
    g.DrawRotate180(&c.sd, p.x, p.y);
    g.DrawFrameClip(0, &c.sd, &clip, &p);
    g.DrawFrameMirrorClip(0, &c.sd, &clip, &p);
    EXPECT_TRUE(c.GuardIntact()) << p.x << "," << p.y;
  }
  Canvas c(6, 4);
  g.DrawFrame(0, &c.sd, -5, 0);  // the part inside is still drawn
  // At x -5 the first five pixels fall off the left, so value 6 is the one in column 0.
  EXPECT_EQ(c.RowPixels(0), (std::vector<std::pair<int, WORD>>{{0, 6}, {1, 7}, {2, 8}, {3, 9}}));
}

TEST_F(GoxBmpTest, ASpriteWhollyOnTheSurfaceDrawsItsRunsAsAddedSinceTheLastDraw) {
  CGoxBmp g;
  // Six columns by four rows at (1, 1) fill columns 1 to 6 and rows 1 to 4 of the 8 by 5 canvas,
  // so no clipping is needed. The empty run must draw nothing.
  MakeSprite(g, 5, 3, {{GmpRun{0, 1, {1, 2, 3}}, GmpRun{2, 0, {4}}, GmpRun{1, 5, {}}}}, 0);
  Canvas c(8, 5);
  // Drawing once before the run is added matters: if a draw kept anything about the frame's runs,
  // the next one must still pick up the addition.
  g.DrawFrame(0, &c.sd, 1, 1);
  const WORD more[] = {5, 6};
  g.GetFrameAt(0)->AddRun(3, 4, 2, more);
  c.Clear();
  g.DrawFrame(0, &c.sd, 1, 1);
  using Row = std::vector<std::pair<int, WORD>>;
  EXPECT_EQ(c.RowPixels(1), (Row{{2, 1}, {3, 2}, {4, 3}}));
  EXPECT_EQ(c.RowPixels(2), Row{});
  EXPECT_EQ(c.RowPixels(3), (Row{{1, 4}}));
  EXPECT_EQ(c.RowPixels(4), (Row{{5, 5}, {6, 6}}));
  // The added run now reaches the bottom edge: one row lower it is cut.
  c.Clear();
  g.DrawFrame(0, &c.sd, 1, 2);
  EXPECT_EQ(c.RowPixels(4), (Row{{1, 4}}));
  EXPECT_TRUE(c.GuardIntact());
}

// Runs around the lengths where a copy changes its pieces, each on its own
// row at its own column: every pixel lands once, in place, and nothing else.
TEST_F(GoxBmpTest, LongRunsLandPixelForPixel) {
  const int lengths[] = {1, 7, 8, 15, 16, 17, 31, 32, 33, 48, 95};
  std::vector<GmpRun> runs;
  // The start column cycles through 0, 1 and 2, which varies the alignment of the copies.
  for (int i = 0; i < int(std::size(lengths)); ++i) {
    GmpRun r{i, i % 3, {}};
    // The longest run has 95 pixels, fewer than the step of 100 between rows, so every value is
    // unique and a pixel from the wrong row or place shows up.
    for (int k = 0; k < lengths[i]; ++k) r.pixels.push_back(uint16_t(100 * i + k + 1));
    runs.push_back(r);
  }
  CGoxBmp g;
  MakeSprite(g, 99, int(std::size(lengths)) - 1, {runs}, 0);
  // Just large enough for the 100 by 11 sprite at (1, 1), so the draw stays wholly on the surface
  // while row 0 must remain untouched.
  Canvas c(101, int(std::size(lengths)) + 1);
  g.DrawFrame(0, &c.sd, 1, 1);
  for (int i = 0; i < int(std::size(lengths)); ++i) {
    std::vector<std::pair<int, WORD>> want;
    for (int k = 0; k < lengths[i]; ++k) want.push_back({1 + i % 3 + k, WORD(100 * i + k + 1)});
    EXPECT_EQ(c.RowPixels(i + 1), want) << "length " << lengths[i];
  }
  EXPECT_EQ(c.RowPixels(0), (std::vector<std::pair<int, WORD>>{}));
  EXPECT_TRUE(c.GuardIntact());
}

TEST_F(GoxBmpTest, BoundsAndEmptySprites) {
  CGoxBmp g;
  MakeSprite(g, 9, 9, {{GmpRun{5, 2, {1, 2, 3}}}});
  EXPECT_EQ(g.m_rcBounds.left, 2);
  EXPECT_EQ(g.m_rcBounds.top, 5);
  // Right is x + count = 2 + 3, one past the run, whereas bottom is the last row itself. A single
  // row therefore gives top equal to bottom.
  EXPECT_EQ(g.m_rcBounds.right, 5);
  EXPECT_EQ(g.m_rcBounds.bottom, 5);
  CGoxBmp empty;
  Canvas c(4, 4);
  EXPECT_EQ(empty.Draw(&c.sd, 0, 0), 1);
  EXPECT_EQ(empty.DrawMirror(&c.sd, 0, 0), 1);
  empty.m_bLoop = FALSE;
  // With no frames the draw must return before it looks at the clip or the destination, as both
  // are null here.
  EXPECT_EQ(empty.DrawClip(&c.sd, nullptr, nullptr), 1);
  EXPECT_EQ(empty.NextFrame(), nullptr);
  EXPECT_TRUE(c.GuardIntact());
}

class GoxBmpLayouts : public GfxLayoutTest {};

TEST_P(GoxBmpLayouts, FlcToSurfacePixelExact) {
  FlcPalette pal = PatternPalette(3);
  FlcPicture pic(8, 3, 0);
  // Columns 1 to 7 of the middle row get the indexes 11 to 17; index 0 elsewhere is left out of
  // the runs.
  for (int x = 1; x < 8; ++x) pic.at(x, 1) = uint8_t(10 + x);
  FlcAnimation a{8, 3, false, 20, {pal}, {pic}};
  std::string path = Put("Mapsection/s.flc", EncodeFlc(a));
  auto px = [&](int i) { return Px(pal[i], is565()); };
  CGoxBmp g, m;
  // The file is found despite the leading backslash, the other separator and the different case.
  ASSERT_TRUE(g.LoadFlc("\\MapSection\\S.FLC", g_b565, nullptr));
  ASSERT_TRUE(m.LoadFlcMirrored("Mapsection\\s.flc", nullptr));
  Canvas c(8, 3), d(8, 3);
  g.Draw(&c.sd, 0, 0);
  m.DrawFrame(0, &d.sd, 0, 0);
  // The stored run covers columns 1 to 6. Mirrored at load it starts at 7 - 1 - 6 = 0 with its
  // pixels reversed, so column 0 shows index 16 and column 5 index 11.
  for (int x = 0; x < 8; ++x) {
    // column 7 is the last column: never drawn
    EXPECT_EQ(c.at(x, 1), x >= 1 && x < 7 ? px(10 + x) : Canvas::kBg) << x;
    // mirrored at load: first column maxX - x - count, one left of the exact mirror
    EXPECT_EQ(d.at(x, 1), x < 6 ? px(10 + 6 - x) : Canvas::kBg) << x;
  }
}

TEST_P(GoxBmpLayouts, ToBackDraws) {
  // Must be set before CreatePrimary, since the check below expects g_b565 to follow the layout of
  // the display created.
  plat::MutableConfig().layout = is565() ? plat::PixelLayout::R565 : plat::PixelLayout::R555;
  g_lpDD = new CDirectDraw;
  ASSERT_EQ(g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0), 0);
  EXPECT_EQ(g_b565, is565());
  CGoxBmp g;
  MakeSprite(g, 3, 1, {{GmpRun{1, 1, {0x7001, 0x7002}}}}, 0);
  RECT clip{0, 0, 4, 2};
  POINT dest{630, 470};
  g.DrawToBack(10, 20);
  // The run starts at 638 + 1 = 639, the last column, so only its first pixel fits.
  g.DrawFrameToBack(0, 638, 100);  // runs past the right edge: cut
  g.DrawFrameClipToBack(0, &clip, &dest);
  DDSURFACEDESC2 sd{};
  // DirectDraw requires the size to be filled in before Lock.
  sd.dwSize = sizeof sd;
  ASSERT_EQ(g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, 0, nullptr), 0);
  // The pitch is in bytes and may exceed the width, so it is halved to step in 16-bit pixels.
  auto at = [&](int x, int y) { return static_cast<WORD*>(sd.lpSurface)[y * sd.lPitch / 2 + x]; };
  EXPECT_EQ(at(11, 21), 0x7001);
  EXPECT_EQ(at(12, 21), 0x7002);
  EXPECT_EQ(at(639, 101), 0x7001);
  EXPECT_EQ(at(631, 471), 0x7001);
  g_lpDD->m_lpDDSBack->Unlock(nullptr);
  delete g_lpDD;
  // The pointer is global and outlives this test, so it is cleared along with the object.
  g_lpDD = nullptr;
}

TEST_P(GoxBmpLayouts, MirroredScaledLoadAtTheUnitSize) {
  FlcAnimation a = PatternAnimation(40, 40, 1, false, 30);
  std::string path = Put("Role/u.flc", EncodeFlc(a));
  CGoxBmp plain, mirrored;
  ASSERT_TRUE(plain.LoadFlcScaled(path.c_str(), g_b565, nullptr, g_nUnitSize, g_nUnitSize));
  ASSERT_TRUE(mirrored.LoadFlcMirroredScaled(path.c_str(), nullptr));
  EXPECT_EQ(mirrored.m_Header.maxX, g_nUnitSize - 1);
  // every run at maxX - x - count with its pixels reversed
  const Frame* p = plain.GetFrameAt(0);
  const Frame* m = mirrored.GetFrameAt(0);
  ASSERT_EQ(p->m_Segments.GetCount(), m->m_Segments.GetCount());
  POSITION pp = p->m_Segments.GetHeadPosition(), mp = m->m_Segments.GetHeadPosition();
  // Only pp is tested: the run counts were asserted equal, so mp reaches its end at the same time.
  while (pp) {
    const Segment* a1 = p->m_Segments.GetNext(pp);
    const Segment* b1 = m->m_Segments.GetNext(mp);
    ASSERT_EQ(b1->x, g_nUnitSize - 1 - a1->x - a1->count);
    ASSERT_EQ(b1->y, a1->y);
    // A reverse iterator made from the end of the mirrored run reads its last pixel first.
    ASSERT_TRUE(std::equal(a1->pixels, a1->pixels + a1->count, std::reverse_iterator<WORD*>(b1->pixels + b1->count)));
  }
  // the bounds describe the unmirrored frames
  EXPECT_EQ(mirrored.m_rcBounds.left, plain.m_rcBounds.left);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GoxBmpLayouts, ::testing::Bool(), LayoutName);

}  // namespace
