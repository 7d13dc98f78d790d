// Meteors and the shower over tiny sprites under the manual clock: the
// index steps, the states, the impact's end, the owner told once per
// meteor, the start point by the area's left edge, the lanes and the
// guarded sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/MeteorShower.h"
#include "effects/helpers/effect_fixture.h"
#include "frame/GameProc.h"
#include "plat/clock.h"
#include "tools/lib/SpriteFiles.h"

namespace {

using namespace quel::tools;

// A sprite of frames 4 x 4 pixels square, each one colour, delay ms apart.
std::vector<uint8_t> Square(int frames, int delay, uint16_t colour) {
  GmpSprite s;
  // The last column and row, counted from 0, so 3 gives a frame 4 pixels wide and high.
  s.maxX = 3;
  s.maxY = 3;
  s.delay = delay;
  for (int i = 0; i < frames; ++i) {
    GmpFrame f;
    // One run per row, starting at x 0 and covering all four pixels.
    for (int y = 0; y < 4; ++y) f.runs.push_back(GmpRun{y, 0, std::vector<uint16_t>(4, colour)});
    s.frameList.push_back(f);
  }
  FinishGmpHeader(s);
  return EncodeGmp(s);
}

// Stands in for the screen that owns a shower and counts the messages sent to it, whatever they
// carry.
struct CountingOwner : CGameProc {
  int told = 0;
  void OnMessage(DWORD, DWORD) override { ++told; }
};

class MeteorTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // Set before any meteor is made, so the waits and frame delays below pass only through
    // ClockAdvance.
    ManualClock();
    // Default names, stored in another case.
    const std::string dir = Is565() ? "goxfsf/EFFECT/" : "GOXFFF/effect/";
    // The flight and impact sprites differ in colour, so one pixel tells which of them was drawn.
    Put(dir + "FIRE02.GMP", Square(1, 10, 0x1111));
    Put(dir + "boom2.gmp", Square(3, 10, 0x2222));
  }
};

TEST_P(MeteorTest, StepsStatesAndTheImpactsEnd) {
  C_MeteorPart m;
  const RECT line{100, 0, 100, 300};
  ASSERT_TRUE(m.Create(nullptr, nullptr, 0.4, &line));
  ASSERT_EQ(m.m_Path.m_arPoints.GetSize(), 301);
  EXPECT_EQ(m.m_nFlightX, 1);
  EXPECT_EQ(m.m_nFlightY, -7);
  EXPECT_EQ(m.m_nImpactY, -17);
  GuardedPicture screen(640, 480);
  EXPECT_EQ(m.DrawClip(&screen.desc), 1);
  EXPECT_EQ(m.m_nIndex, 0);  // not yet 40 ms
  // A sprite lands at the path point minus its offset: 100 - 1 = 99 and 0 - (-7) = 7.
  EXPECT_EQ(screen.At(99, 7), 0x1111);
  plat::ClockAdvance(41);
  std::vector<int> idx;
  // The clock stands still in this loop: once the first 40 ms are over, the index moves on every
  // call.
  while (m.m_nIndex < 301) {
    EXPECT_EQ(m.DrawClip(&screen.desc), 1);
    idx.push_back(m.m_nIndex);
  }
  // The speed grows by 0.4 before each step and only its whole part is added: 20.4 gives 20, 20.8
  // gives 40, 21.2 gives 61. The fifth speed, nominally 22, sums to just under it in doubles, so
  // 82 goes to 103 and not 104. 314 is past the last of the 301 points and ends the flight.
  EXPECT_EQ(idx, (std::vector<int>{20, 40, 61, 82, 103, 125, 147, 170, 193, 216, 240, 264, 289, 314}));
  std::vector<int> states;
  for (int i = 0; i < 5; ++i) {
    states.push_back(m.DrawClip(&screen.desc));
    plat::ClockAdvance(10);
  }
  EXPECT_EQ(states, (std::vector<int>{2, 4, 8, 8, 8}));  // three impact frames, then finished
  EXPECT_EQ(screen.At(100 - 1, 300 + 17), 0x2222);

  m.Rewind();
  EXPECT_EQ(m.m_nIndex, 0);
  // Back from the roughly 25.6 reached after fourteen steps.
  EXPECT_EQ(m.m_dSpeed, 20.0);
  // Eleven points, fewer than the 20 of a first step, so one pass flies and the next is already
  // the impact. The clock has not moved since Rewind, so the 40 ms wait is not served again.
  const RECT shorter{10, 10, 10, 20};  // shorter than the first step
  m.Reset(0.4, &shorter);
  EXPECT_EQ(m.Draw(&screen.desc), 1);
  EXPECT_EQ(m.Draw(&screen.desc), 2);
  EXPECT_TRUE(screen.GuardIntact());
}

TEST_P(MeteorTest, AnImpactWithNoSpriteStillEnds) {
  C_MeteorPart m;
  const RECT line{5, 5, 5, 8};
  m.Create(nullptr, (prog.path() + "/none.gmp").c_str(), 0.4, &line);
  GuardedPicture screen(640, 480);
  plat::ClockAdvance(41);
  EXPECT_EQ(m.DrawClip(&screen.desc), 1);
  EXPECT_EQ(m.DrawClip(&screen.desc), 2);  // the owner still sees the impact begin
  EXPECT_EQ(m.DrawClip(&screen.desc), 8);
}

TEST_P(MeteorTest, ShowerLanesStartsAndOwnerCalls) {
  CountingOwner owner;
  C_MeteorShower s;
  const RECT area{200, 100, 400, 300};
  // Two rolls a meteor, x before y, all used up by Create. They count from (250, 150), a quarter
  // of the area in from its corner: 10 and 5 end at (260, 155).
  plat::test::QueueRand({10, 5, 99, 49, 0, 0});
  EXPECT_EQ(s.Create(3, &area, &owner), 1);
  EXPECT_EQ(plat::test::QueuedRand(), 0u);
  EXPECT_EQ(s.m_nActive, 1);
  struct End {
    long x, y;
    int lane;
  } ends[] = {{260, 155, 0}, {349, 199, 1}, {250, 150, 0}};
  for (int i = 0; i < 3; ++i) {
    const C_LineLocus& p = s.m_pParts[i].m_Path;
    // The start lies 100 to the right of this area's left edge, 200 + 100; the area further right
    // below starts 100 to the left of its edge, 540 - 100.
    EXPECT_EQ(p.m_arPoints[0].x, 300);
    EXPECT_EQ(p.m_arPoints[0].y, -100);
    EXPECT_EQ(p.m_arPoints[p.m_arPoints.GetSize() - 1].x, ends[i].x);
    EXPECT_EQ(p.m_arPoints[p.m_arPoints.GetSize() - 1].y, ends[i].y);
    EXPECT_EQ(s.m_pLanes[i], ends[i].lane) << i;
  }
  GuardedPicture screen(640, 480);
  plat::ClockAdvance(41);
  std::vector<int> active;
  // The cap keeps a meteor that never finishes from hanging the test.
  for (int pass = 0; pass < 200 && s.m_pParts[2].m_nState != C_MeteorPart::kFinished; ++pass) {
    active.push_back(s.Draw(&screen.desc));
    plat::ClockAdvance(10);
  }
  EXPECT_EQ(owner.told, 3);  // once per meteor
  // Counts the meteors released so far; finished ones are not taken off.
  EXPECT_EQ(s.m_nActive, 3);
  EXPECT_EQ(active.front(), 1);
  EXPECT_EQ(s.m_pParts[2].m_nState, C_MeteorPart::kFinished);
  EXPECT_EQ(s.DrawUpper(&screen.desc), 1);  // the last meteor is in the upper lane
  EXPECT_EQ(s.DrawLower(&screen.desc), 0);
  // Drawing a finished meteor again sends its owner nothing more.
  EXPECT_EQ(owner.told, 3);
  EXPECT_TRUE(screen.GuardIntact());

  const RECT right{540, 0, 640, 100};
  plat::test::QueueRand({0, 0});
  s.Create(1, &right, nullptr);
  EXPECT_EQ(s.m_pParts[0].m_Path.m_arPoints[0].x, 440);
}

TEST_P(MeteorTest, EmptyShowersAndTinyAreas) {
  C_MeteorShower s;
  const RECT area{0, 0, 100, 100};
  EXPECT_EQ(s.Create(0, &area, nullptr), 1);
  GuardedPicture screen(640, 480);
  EXPECT_EQ(s.Draw(&screen.desc), 0);
  EXPECT_EQ(s.DrawUpper(&screen.desc), 0);
  EXPECT_EQ(s.DrawLower(&screen.desc), 0);
  const RECT tiny{10, 10, 11, 12};  // no room for a random range
  plat::test::ClearRand();
  // A quarter of either side truncates to 0, so the path ends on the area's own corner.
  EXPECT_EQ(s.Create(2, &tiny, nullptr), 1);
  const C_LineLocus& p = s.m_pParts[0].m_Path;
  EXPECT_EQ(p.m_arPoints[p.m_arPoints.GetSize() - 1].x, 10);
  EXPECT_EQ(p.m_arPoints[p.m_arPoints.GetSize() - 1].y, 10);
  plat::ClockAdvance(41);
  for (int i = 0; i < 40; ++i) s.Draw(&screen.desc), plat::ClockAdvance(10);
  EXPECT_EQ(s.m_nActive, 2);
  EXPECT_TRUE(screen.GuardIntact());
}

FRAME_LAYOUTS(MeteorTest);

}  // namespace
