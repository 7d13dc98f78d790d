// Battle units: the level-up by career group, the two-turn bonuses, the
// attack motion with a stand-in effect in both play modes and its early
// exits, the hurt motion, and the unit draws in both pixel layouts.
#include <gtest/gtest.h>

#include <cstring>

#include "effects/BaseEffect.h"
#include "frame/BasicApp.h"
#include "helpers/unit_on_map.h"
#include "plat/audio.h"
#include "plat/config.h"
#include "plat/test_hooks_media.h"
#include "tools/lib/sample_maps.h"
#include "tools/lib/wav_writer.h"
#include "world/RealCards.h"

namespace {

// Level 1, 350 experience (three levels), every stat 100, growth 10.
void Fresh(CBattleUnit& u, int career) {
  u.m_nCareer = career;
  u.m_nLevel = 1;
  u.m_nExp = 350;
  u.m_nBaseAttack = u.m_nAttack = u.m_nBaseDefence = u.m_nDefence = 100;
  u.m_nBaseEvasion = u.m_nEvasion = u.m_nBaseMove = u.m_nMove = 100;
  u.m_nMaxHP = 100;
  u.m_nMaxMP = 100;
  u.m_nHPGrowth = 10;
}

}  // namespace

TEST(BattleUnitGrowth, EveryCareerGroupAtThreeLevels) {
  // Gains for g = 3 (from level 1, so the move gain is (0 + 3) / 3 = 1).
  struct Row {
    std::vector<int> careers;
    int attack, defence, evasion, move, mp;
  } rows[] = {
      {{0, 40}, 12, 0, 0, 0, 0},
      {{1, 44}, 15, 6, 0, 0, 0},
      {{2, 45}, 54, 0, 0, 0, 120},
      {{3, 23, 46}, 60, 36, 0, 0, 0},
      {{4, 41}, 0, 12, 0, 0, 0},
      {{5, 42}, 0, 24, 0, 0, 0},
      {{6, 43}, 0, 0, 3, 0, 0},
      {{7, 9, 48}, 0, 0, 0, 1, 0},
      {{8, 51}, 15, 0, 0, 0, 45},
      {{10}, 42, 0, 0, 1, 0},
      {{11}, 0, 0, 0, 0, 45},
      {{12}, 0, 0, 6, 0, 168},
      {{13, 15, 50}, 0, 0, 0, 0, 0},
      {{14}, 75, 0, 0, 0, 180},
      {{16, 47}, 0, 0, 0, 0, 21},
      {{17}, 0, 0, 0, 0, 24},
      {{18, 52}, 0, 27, 0, 0, 114},
      {{19}, 0, 0, 0, 0, 63},
      {{20, 49}, 0, 0, 6, 0, 0},
      {{21}, 30, 0, 0, 0, 63},
      {{22}, 30, 0, 0, 0, 0},
      {{24}, 75, 30, 0, 0, 0},
      {{25, 53}, 0, 0, 3, 0, 168},
      {{26}, 45, 0, 3, 0, 0},
      {{29}, 15, 0, 0, 0, 0},
      {{30}, 15, 15, 0, 0, 0},
      {{31}, 0, 0, 3, 0, 90},
      {{32}, 45, 0, 0, 0, 150},
      // No growth rules: only the common growth.
      {{27, 28, 33, 39, 54, -1}, 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    for (int career : r.careers) {
      CBattleUnit u;
      Fresh(u, career);
      ASSERT_EQ(u.PromoteLevel(), 1) << career;
      EXPECT_EQ(u.m_nLevel, 4) << career;
      EXPECT_EQ(u.m_nExp, 50) << career;
      EXPECT_EQ(u.m_nBaseAttack - 100, r.attack) << career;
      EXPECT_EQ(u.m_nAttack - 100, r.attack) << career;
      EXPECT_EQ(u.m_nBaseDefence - 100, r.defence) << career;
      EXPECT_EQ(u.m_nEvasion - 100, r.evasion) << career;
      EXPECT_EQ(u.m_nBaseEvasion - 100, r.evasion) << career;
      EXPECT_EQ(u.m_nMove - 100, r.move) << career;
      EXPECT_EQ(u.m_nMaxMP - 100, r.mp + 45) << career;
      EXPECT_EQ(u.m_nMaxHP, 130) << career;
      EXPECT_EQ(u.m_nHP, 0) << "current HP stays";
    }
  }
}

TEST(BattleUnitGrowth, CapAndEdges) {
  CBattleUnit u;
  Fresh(u, 0);
  u.m_nLevel = 98;
  u.m_nExp = 550;
  u.m_nHPGrowth = -4;
  u.m_pSkillInUse = new CRealAst;
  EXPECT_EQ(u.PromoteLevel(), 1);
  EXPECT_EQ(u.m_nLevel, 99);
  EXPECT_EQ(u.m_nExp, 50);
  EXPECT_EQ(u.m_nAttack, 104);
  EXPECT_EQ(u.m_nHPGrowth, 0);
  EXPECT_EQ(u.m_nMaxHP, 100);
  EXPECT_EQ(u.m_pSkillInUse->m_nLevel, 2);
  u.m_nExp = 500;
  EXPECT_EQ(u.PromoteLevel(), 0) << "level 99";
  CBattleUnit v;
  Fresh(v, 0);
  v.m_nExp = 99;
  EXPECT_EQ(v.PromoteLevel(), 0);
  // The move gain counts the level's place in a cycle of four.
  CBattleUnit w;
  Fresh(w, 7);
  w.m_nLevel = 3;  // r = 2
  w.m_nExp = 100;
  w.PromoteLevel();
  EXPECT_EQ(w.m_nMove, 101);
}

TEST(BattleUnitBonuses, EndAfterTwoTurns) {
  CBattleUnit u;
  u.m_nAttack = 150;
  u.m_nBonusAttack = 50;
  u.m_nMove = 6;
  u.m_nBonusMove = 2;
  u.m_nBonusMoveTurns = 1;  // given a turn earlier
  EXPECT_EQ(u.ExpireBuffs(), 0);
  EXPECT_EQ(u.m_nMove, 4);
  EXPECT_EQ(u.m_nBonusMove, 0);
  EXPECT_EQ(u.m_nBonusMoveTurns, 0);
  EXPECT_EQ(u.m_nAttack, 150);
  EXPECT_EQ(u.m_nBonusAttackTurns, 1);
  u.ExpireBuffs();
  EXPECT_EQ(u.m_nAttack, 100);
  EXPECT_EQ(u.m_nBonusAttack, 0);
  u.ExpireBuffs();
  EXPECT_EQ(u.m_nAttack, 100);
  EXPECT_EQ(u.m_nBonusAttackTurns, 0);
}

namespace {

// Ends after a chosen number of its own passes: Draw in the full-screen
// mode, DrawUnder as the map's marker. Records the unit's pose meanwhile.
class CountedEffect : public CBaseEffect {
 public:
  CountedEffect(int id, int passes, const CBattleUnit* unit) : m_nId(id), m_nPasses(passes), m_pUnit(unit) {}
  int GetSize() override { return int(sizeof *this); }
  int GetMagicID() override { return m_nId; }
  CBaseEffect* Clone() override { return nullptr; }
  BOOL DrawUnder(DDSURFACEDESC2*, int, int) override { return Pass(!full()); }
  BOOL Draw(DDSURFACEDESC2*, int, int) override { return Pass(full()); }
  bool full() const { return m_nId == 33; }
  BOOL Pass(bool counts) {
    if (!counts) return TRUE;
    if (++m_nSeen >= m_nPasses) m_nState = kEffectFinished;
    frozen = m_pUnit->m_nFixedFrame != 0;
    sprite = m_pUnit->m_pCurSprite;
    return TRUE;
  }
  int m_nId, m_nPasses, m_nSeen = 0;
  const CBattleUnit* m_pUnit;
  bool frozen = false;
  CGoxBmp* sprite = nullptr;
};

class BattleUnitMotionTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    plat::CloseAudio();
    plat::MutableConfig().audio = plat::AudioMode::Recording;
    plat::OpenAudio();
    plat::test::ClearSoundEvents();
    const auto wav = quel::tools::WavBytes({}, quel::tools::ToneSamples(440, 100, 22050, 1));
    for (const char* v : {"p29", "p30", "p32", "p33"}) Put(std::string("sound/") + v + ".wav", wav);
    roles = std::make_unique<TestRoles>();
    // A loaded map, so that its frames draw the unit.
    const quel::tools::SampleMapFiles s = quel::tools::SampleMapBase("motion", 10, 12);
    Package(s.package);
    for (const auto& [name, bytes] : s.loose) Put(name, bytes);
    g_pCurMap = &map;
    ASSERT_TRUE(map.Create(PutFile("stage/motion.krm", quel::tools::EncodeKrm(s.map)).c_str()));
    unit = UnitOn(map, *roles, 1, POINT{4, 6}, 1);
    unit->m_nCareer = 0;  // a voice career
  }
  void TearDown() override {
    if (unit) map.RemoveUnit(1, FALSE);
    unit.reset();
    roles.reset();
    MapTest::TearDown();
  }
  int Count(plat::test::SoundEvent::Kind kind, const char* name) const {
    int n = 0;
    for (const auto& e : plat::test::SoundEvents())
      if (e.source == plat::test::SoundEvent::Sound && e.kind == kind && e.path.find(name) != std::string::npos) ++n;
    return n;
  }
  std::unique_ptr<TestRoles> roles;
  std::unique_ptr<CBattleUnit> unit;
  CBattleMap map;
};

}  // namespace

TEST_P(BattleUnitMotionTest, CastPlaysItsEffectInBothModes) {
  for (int id : {33, 12}) {
    plat::test::ClearSoundEvents();
    CountedEffect fx(id, 5, unit.get());
    fx.m_nState = kEffectCreated;
    const POINT cell{5, 8};
    const uint64_t before = plat::test::PresentCount();
    unit->PlayJobCardMotion(3, nullptr, &fx, &cell);
    EXPECT_EQ(fx.m_nSeen, 5) << id;
    EXPECT_TRUE(fx.frozen) << "the unit holds its last frame meanwhile";
    EXPECT_EQ(fx.sprite, roles->ani.m_pCastFront);
    EXPECT_GE(plat::test::PresentCount() - before, 6u) << "at least one pass per phase";
    EXPECT_EQ(unit->m_pCurSprite, roles->ani.m_pStandFront);
    EXPECT_TRUE(unit->m_pCurSprite->m_bLoop);
    EXPECT_EQ(unit->m_nFixedFrame, 0);
    EXPECT_EQ(unit->m_pOverlay, nullptr);
    EXPECT_EQ(map.m_pMarker, nullptr);
    EXPECT_EQ(Count(plat::test::SoundEvent::Play, "p33.wav"), 1);
    EXPECT_EQ(Count(plat::test::SoundEvent::Release, "p33.wav"), 1);
  }
}

TEST_P(BattleUnitMotionTest, EarlyExitsReleaseTheVoice) {
  // A plain attack with another career's voice.
  unit->m_nCareer = 11;
  unit->PlayJobCardMotion(2, nullptr, nullptr, nullptr);
  EXPECT_EQ(Count(plat::test::SoundEvent::Play, "p30.wav"), 1);
  EXPECT_EQ(Count(plat::test::SoundEvent::Release, "p30.wav"), 1);
  // No action sprite: the motion ends as soon as it is missing.
  plat::test::ClearSoundEvents();
  delete roles->ani.m_pAttackFront;
  roles->ani.m_pAttackFront = nullptr;
  unit->PlayJobCardMotion(2, nullptr, nullptr, nullptr);
  EXPECT_EQ(Count(plat::test::SoundEvent::Play, "p30.wav"), 1);
  EXPECT_EQ(Count(plat::test::SoundEvent::Release, "p30.wav"), 1);
  EXPECT_EQ(unit->m_pCurSprite, roles->ani.m_pStandFront);
  // A hidden unit plays nothing; a sprite that failed to load ends it at once.
  plat::test::ClearSoundEvents();
  const uint64_t before = plat::test::PresentCount();
  unit->m_nStatus = 8;
  unit->PlayJobCardMotion(2, nullptr, nullptr, nullptr);
  unit->m_nStatus = 0;
  roles->ani.m_pStandFront->m_nState = 0;  // failed to load
  unit->PlayJobCardMotion(2, nullptr, nullptr, nullptr);
  EXPECT_EQ(plat::test::PresentCount(), before);
  EXPECT_TRUE(plat::test::SoundEvents().empty());
}

TEST_P(BattleUnitMotionTest, HurtMotionAndStandSprite) {
  unit->m_sFacing = 7;
  unit->TakeStandOfFacing();
  unit->StartHurtAnim();
  EXPECT_EQ(unit->m_pCurSprite, roles->ani.m_pHurtBack);
  EXPECT_FALSE(unit->m_pCurSprite->m_bLoop);
  EXPECT_EQ(Count(plat::test::SoundEvent::Play, "p32.wav"), 1);
  unit->EndHurtAnim();
  EXPECT_EQ(unit->m_pCurSprite, roles->ani.m_pStandBack);
  EXPECT_EQ(unit->m_pKeptSprite, nullptr);
  EXPECT_EQ(unit->m_pHurtVoice, nullptr);
  unit->m_nFixedFrame = 1;
  unit->m_bActed = 1;
  unit->SetStandSprite();
  EXPECT_EQ(unit->m_nFixedFrame, 1);
  unit->m_bActed = 0;
  unit->SetStandSprite();
  EXPECT_EQ(unit->m_nFixedFrame, 0);
  // The attack range, and a cell off the map.
  unit->m_nAttackRange = 2;
  unit->MarkAttackRange();
  EXPECT_TRUE(IsAttackRangeCell(POINT{4, 8}));
  EXPECT_FALSE(IsAttackRangeCell(POINT{4, 11}));
  EXPECT_FALSE(IsAttackRangeCell(POINT{-1, 3}));
}

namespace {

class UnitDrawTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    saved = g_nUnitSize;
    g_nUnitSize = 96;                        // a 24-pixel bar
    roles = std::make_unique<TestRoles>(8);  // the left 8 columns opaque
    g_pCurMap = &map;
    map.m_bBattle = 1;
    u.m_pCareerAni = &roles->ani;
    u.m_nMaxHP = 300;
    u.m_nHP = 300;
    u.TakeStandOfFacing();
  }
  void TearDown() override {
    g_nUnitSize = saved;
    u.m_pCareerAni = nullptr;
    roles.reset();
    MapTest::TearDown();
  }
  // Clears the back surface, then draws the unit at (x, y), whole or clipped.
  void DrawAt(int x, int y, const RECT* clip = nullptr) {
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    ASSERT_EQ(g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr), DD_OK);
    for (DWORD r = 0; r < sd.dwHeight; ++r)
      std::memset(static_cast<BYTE*>(sd.lpSurface) + r * sd.lPitch, 0, sd.dwWidth * 2);
    if (clip) {
      RECT c = *clip;
      POINT p{x, y};
      u.DrawClip(&sd, &c, &p);
    } else {
      u.Draw(&sd, x, y);
    }
    g_lpDD->m_lpDDSBack->Unlock(nullptr);
  }
  // Filled pixels of the bar's first row at (x, y) of the given width.
  int Filled(int x, int y, int width, uint16_t colour) const {
    int n = 0;
    for (int i = 0; i < width; ++i) n += Back(x + i, y) == colour;
    return n;
  }
  int saved = 0;
  std::unique_ptr<TestRoles> roles;
  CBattleMap map;
  CBattleUnit u;
};

}  // namespace

TEST_P(UnitDrawTest, FacingsMirrorsAndTints) {
  struct Case {
    int facing;
    uint16_t colour;
    bool mirrored;
  } cases[] = {{1, 0x100, false}, {3, 0x100, true}, {7, 0x200, false}, {9, 0x200, true}};
  for (const Case& c : cases) {
    u.m_sFacing = int16_t(c.facing);
    u.TakeStandOfFacing();
    DrawAt(100, 100);
    EXPECT_EQ(Back(102, 130), c.mirrored ? 0 : c.colour) << c.facing;
    EXPECT_EQ(Back(129, 130), c.mirrored ? c.colour : 0) << c.facing;
  }
  // Status 2 is drawn grey; a hidden computer unit not at all, a player's tinted.
  u.m_sFacing = 1;
  u.TakeStandOfFacing();
  u.m_nStatus = 2;
  DrawAt(100, 100);
  const uint16_t grey = Back(102, 130);
  EXPECT_NE(grey, 0x100);
  EXPECT_NE(grey, 0);
  u.m_nStatus = 8;
  u.m_nSide = 0;
  DrawAt(100, 100);
  EXPECT_EQ(Back(102, 130), 0);
  u.m_nSide = 1;
  DrawAt(100, 100);
  EXPECT_NE(Back(102, 130), 0);
  EXPECT_NE(Back(102, 130), 0x100);
  // Drawn past the surface's left and top edges: nothing outside is written.
  u.m_nStatus = 0;
  DrawAt(-20, -30);
  DrawAt(630, 470);
}

TEST_P(UnitDrawTest, HealthBarFullHalfAndZero) {
  const uint16_t red = Px({255, 0, 0}), blue = Px({69, 69, 250});
  struct Case {
    int hp, maxHp, side;
    int filled;
  } cases[] = {
      {300, 300, 0, 24}, {150, 300, 1, 12}, {1, 300, 0, 1},
      {0, 300, 0, 0},    {900, 300, 0, 24},  // above the maximum: the bar stays its width
      {50, 0, 0, 0},                         // no maximum
  };
  for (const Case& c : cases) {
    u.m_nHP = c.hp;
    u.m_nMaxHP = c.maxHp;
    u.m_nSide = c.side;
    DrawAt(100, 100);
    // The bar sits at the front rectangle's top-left, 4 rows up: (104, 104).
    const uint16_t colour = c.side == 0 ? red : blue;
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Filled(104, 104 + row, 30, colour), c.filled) << c.hp << "/" << c.maxHp;
    EXPECT_NE(Back(104 + 23, 104), 0) << "the background runs the whole width";
    EXPECT_EQ(Back(104 + 24, 104), 0);
  }
  // Clipped draws show the bar only when its three rows fit the screen.
  u.m_nHP = 300;
  u.m_nMaxHP = 300;
  u.m_nSide = 0;
  const RECT whole{0, 0, 31, 47};
  DrawAt(100, 100, &whole);
  EXPECT_EQ(Filled(104, 104, 30, red), 24);
  DrawAt(100, -10, &whole);  // first bar row at -6
  for (int row = 0; row < 3; ++row) EXPECT_EQ(Filled(104, row, 30, red), 0);
  // The whole draw skips only the rows above the surface.
  DrawAt(100, -6);
  EXPECT_EQ(Filled(104, 0, 30, red), 24);
  EXPECT_EQ(Filled(104, 1, 30, red), 0);
}

FRAME_LAYOUTS(BattleUnitMotionTest);
FRAME_LAYOUTS(UnitDrawTest);
