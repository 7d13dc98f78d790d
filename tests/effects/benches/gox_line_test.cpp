// The wobbly line: each generator's random draws in order and the points
// they give, the stroke cycle of the draws, the clip's edge rule, the
// fixed colours, writes beside a point kept on the surface, and the
// saturating add in both layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "effects/benches/GoxLine.h"
#include "effects/helpers/effect_fixture.h"
#include "plat/test_hooks.h"
#include "vantrel/globals.h"

namespace {

class GoxLineTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearRand(); }
  // A sentinel after the rolls shows how many the generator took.
  static void QueueMany(const std::vector<int>& rolls) {
    for (int r : rolls) plat::test::QueueRand({r});
    plat::test::QueueRand({12345});
  }
  std::unique_ptr<CGoxLine> line = std::make_unique<CGoxLine>();
};

TEST_F(GoxLineTest, WobbleDrawsFourRollsAStrokeAndNoneAPointWithoutJitter) {
  for (int jitter : {1, 0}) {  // 0 would divide by zero: it means none
    SCOPED_TRACE(jitter);
    plat::test::ClearRand();
    // Stroke 0: b 2, a 3, k 1, period 100 raised to 500; stroke 9: k 6,
    // period 800.
    std::vector<int> rolls = {2, 3, 0, 99};
    for (int s = 1; s < 9; ++s) rolls.insert(rolls.end(), {0, 0, 0, 600});
    rolls.insert(rolls.end(), {1, 5 + 3, 5, 799});
    QueueMany(rolls);
    line->MakeWobbleLine(jitter);
    EXPECT_EQ(plat::test::QueuedRand(), 1u);
    EXPECT_EQ(line->m_nJitter, jitter);
    EXPECT_EQ(line->m_nPeriod, 800);
    EXPECT_EQ(line->m_nAmplitude, 2);
    // x = (1 - sin(i k 2pi / period / 2)) * 2 + 200 + a, y = i 640 / 5000 + b.
    EXPECT_EQ(line->Point(0, 0).x, 205);
    EXPECT_EQ(line->Point(0, 0).y, 2);
    EXPECT_EQ(line->Point(0, 1).x, 204);
    EXPECT_EQ(line->Point(0, 4999).y, 641);
    EXPECT_EQ(line->Point(9, 50).x, 203);
    EXPECT_EQ(line->Point(9, 50).y, 7);
    for (int s = 0; s < CGoxLine::kStrokes; ++s)
      for (int i = 0; i < CGoxLine::kStrokePoints; i += 7) {
        EXPECT_GE(line->Point(s, i).x, 200);
        EXPECT_LE(line->Point(s, i).x, 208);
      }
  }
}

TEST_F(GoxLineTest, WobbleJitterDrawsOnePerPointAlternatingTheSign) {
  std::vector<int> rolls;
  for (int s = 0; s < CGoxLine::kStrokes; ++s) {
    rolls.insert(rolls.end(), {0, 0, 0, 499});
    for (int i = 0; i < CGoxLine::kStrokePoints; ++i) rolls.push_back(i < 2 ? 5 : 0);
  }
  QueueMany(rolls);
  line->MakeWobbleLine(3);
  EXPECT_EQ(plat::test::QueuedRand(), 1u);
  // Unjittered 202 and 201; both offsets 5 % 3 = 2, minus on even points.
  EXPECT_EQ(line->Point(0, 0).x, 200);
  EXPECT_EQ(line->Point(0, 1).x, 203);
  EXPECT_EQ(line->Point(0, 2).x, 201);
}

TEST_F(GoxLineTest, ArcSpansTheScreenHighAtBothEnds) {
  std::vector<int> rolls = {1, 2};  // base 201, b 2
  for (int s = 1; s < CGoxLine::kStrokes; ++s) rolls.insert(rolls.end(), {3, 3});
  QueueMany(rolls);
  line->MakeArcLine(7);
  EXPECT_EQ(plat::test::QueuedRand(), 1u);
  EXPECT_EQ(line->m_nJitter, 7);
  EXPECT_EQ(line->Point(0, 0).x, 2);
  EXPECT_EQ(line->Point(0, 0).y, 281);
  EXPECT_EQ(line->Point(0, 2500).x, 322);
  EXPECT_EQ(line->Point(0, 2500).y, 201);
  EXPECT_EQ(line->Point(0, 4999).x, 641);
  EXPECT_EQ(line->Point(0, 4999).y, 280);
  EXPECT_EQ(line->Point(9, 0).y, 80 + 203);
}

// The slant keeps the period and amplitude of whatever ran before it.
TEST_F(GoxLineTest, SlantUsesThePeriodAndAmplitudeLeftBefore) {
  struct Case {
    const char* before;
    int period, amplitude;
  };
  for (const Case& c : {Case{"construction", 2500, 30}, Case{"arc", 5000, 80}, Case{"wobble", 640, 2}}) {
    SCOPED_TRACE(c.before);
    line = std::make_unique<CGoxLine>();
    if (c.before[0] == 'a') line->MakeArcLine(0);
    if (c.before[0] == 'w') {
      std::vector<int> rolls;
      for (int s = 0; s < CGoxLine::kStrokes; ++s) rolls.insert(rolls.end(), {0, 0, 0, 639});
      QueueMany(rolls);
      line->MakeWobbleLine(1);
      plat::test::ClearRand();
    }
    std::vector<int> rolls = {1, 14};  // b 1, base 204
    for (int s = 1; s < CGoxLine::kStrokes; ++s) rolls.insert(rolls.end(), {0, 0});
    QueueMany(rolls);
    line->MakeSlantLine(9);
    EXPECT_EQ(plat::test::QueuedRand(), 1u);
    EXPECT_EQ(line->m_nPeriod, c.period);
    EXPECT_EQ(line->m_nAmplitude, c.amplitude);
    // At i = 0 the wave is at its full amplitude; half a period on, at 0.
    EXPECT_EQ(line->Point(0, 0).x, 204 + c.amplitude);
    EXPECT_EQ(line->Point(0, 0).y, 204 + c.amplitude + 1 - 200);
    const int half = c.period / 2;
    EXPECT_EQ(line->Point(0, half).x, 204);
    EXPECT_EQ(line->Point(0, half).y, half * 480 / 5000 + 204 + 1 - 200);
    plat::test::ClearRand();
  }
}

// Every point of every stroke parked off the clip but the ones set here.
void ParkAll(CGoxLine& l) {
  for (POINT& p : l.m_ptLine) p = POINT{-50, -50};
}

TEST_F(GoxLineTest, TenDrawsShowTheTenStrokesThenStrokeZeroAgain) {
  ParkAll(*line);
  for (int s = 0; s < CGoxLine::kStrokes; ++s) line->m_ptLine[size_t(s) * CGoxLine::kStrokePoints + 9] = {10 + s, 1};
  for (int call = 0; call <= CGoxLine::kStrokes; ++call) {
    GuardedPicture pic(40, 4);
    line->DrawThin(&pic.desc, RECT{1, 0, 40, 4});
    const int s = call % CGoxLine::kStrokes;
    EXPECT_EQ(pic.At(10 + s, 1), 0xFCCB) << call;
    EXPECT_EQ(pic.At(9 + s, 1), 0xFFF8) << call;
    EXPECT_EQ(std::count(pic.mem.begin(), pic.mem.end(), uint16_t(0)), 40 * 4 - 2) << call;
  }
}

// The clip takes its left and top edges and leaves its right and bottom
// ones; neighbours off the surface are not written, the guard shows it.
TEST_F(GoxLineTest, ClipEdgesAndSurfaceEdges) {
  struct Point {
    POINT p;
    bool drawn;
  };
  const RECT clip{0, 0, 20, 10};  // the whole 20 x 10 surface
  const std::vector<Point> pts = {{{0, 0}, true},   {{19, 9}, true},  {{20, 3}, false},
                                  {{5, 10}, false}, {{-1, 4}, false}, {{8, -1}, false}};
  for (bool thick : {false, true}) {
    SCOPED_TRACE(thick ? "thick" : "thin");
    ParkAll(*line);
    line->m_nStroke = 0;
    for (size_t i = 0; i < pts.size(); ++i) line->m_ptLine[i] = pts[i].p;
    GuardedPicture pic(20, 10);
    if (thick)
      line->DrawThick(&pic.desc, clip);
    else
      line->DrawThin(&pic.desc, clip);
    EXPECT_TRUE(pic.GuardIntact());
    if (thick) {
      EXPECT_EQ(pic.At(0, 0), 0xF9E2);
      EXPECT_EQ(pic.At(1, 0), 0xF9E2);
      EXPECT_EQ(pic.At(18, 9), 0xF9E2);
      EXPECT_EQ(pic.At(19, 9), 0xF9E2);
    } else {
      EXPECT_EQ(pic.At(0, 0), 0xFCCB);
      EXPECT_EQ(pic.At(1, 0), 0);
      EXPECT_EQ(pic.At(18, 9), 0xFFF8);
      EXPECT_EQ(pic.At(19, 9), 0xFCCB);
    }
    EXPECT_EQ(std::count(pic.mem.begin(), pic.mem.end(), uint16_t(0)), 20 * 10 - (thick ? 4 : 3));
  }
}

TEST_F(GoxLineTest, AddColorSaturateInBothLayouts) {
  struct Case {
    bool b565;
    WORD px;
    BYTE r, g, b;
    WORD want;
  };
  const bool saved = g_b565;
  for (const Case& c : {
           Case{true, 0xFFFF, 5, 9, 200, 0xFFFF},
           Case{true, 0x0000, 1, 2, 3, WORD(1 << 11 | 2 << 5 | 3)},
           Case{true, WORD(30 << 11 | 60 << 5 | 29), 5, 5, 5, 0xFFFF},
           Case{true, 0x0000, 255, 0, 0, 0xF800},
           Case{false, 0x7FFF, 1, 1, 1, 0x7FFF},
           Case{false, 0x0000, 1, 2, 3, WORD(1 << 10 | 2 << 5 | 3)},
           Case{false, WORD(0x8000 | 4 << 5), 0, 0, 0, WORD(31 << 10 | 4 << 5)},  // the top bit counts as red
           Case{false, WORD(2 << 5), 0, 40, 0, WORD(31 << 5)},
       }) {
    g_b565 = c.b565;
    EXPECT_EQ(CGoxLine::AddColorSaturate(c.px, c.r, c.g, c.b), c.want) << c.b565 << " " << c.px;
  }
  g_b565 = saved;
}

}  // namespace
