/*
 * Sets up CBattleUnit objects from a small career database and checks what a new unit takes on:
 * stats by position, career name, portrait, walk sound and standing sprite. SetUp writes the
 * careers before it creates the world. Make then runs Setup on a unit with a fixed index of 4.
 * Some tests use a bare unit and call a single setter, which leaves the rest of Setup out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "graphics/GoxBmp.h"
#include "helpers/game_world_fixture.h"
#include "tools/lib/bmp_writer.h"
#include "world/CareerAni.h"

namespace {

class UnitSetupTest : public GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    PutUnits({TestCareer(0, "Swordsman", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}),
              TestCareer(1, "Archer", {21, 22, 23}),
              TestCareer(2, "A career name well past twenty bytes", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 98, 99}),
              TestCareer(9, "Mage", {1}), TestCareer(10, "Priest", {1})});
    NewWorld();
  }
  void TearDown() override {
    units_.clear();  // before the display goes
    GameWorldTest::TearDown();
  }
  // The fixture owns the unit and callers only borrow the pointer, which stays valid until
  // TearDown however many more units are made.
  CBattleUnit* Make(int career, int side = 1) {
    auto* u = new CBattleUnit;
    u->Setup(career, 4, side);
    units_.emplace_back(u);
    return u;
  }

 private:
  std::vector<std::unique_ptr<CBattleUnit>> units_;
};
GAME_WORLD_LAYOUTS_ONE(UnitSetupTest);

TEST_P(UnitSetupTest, StatsByPositionFromTheDatabase) {
  struct Row {
    int career;
    // Swordsman's stats are 10 plus their position, so a number tells where it came from: evasion
    // 16 is position 6. Position 2, the value 12, is not compared here.
    int attack, defence, move, evasion, gold, exp, value7, level, hpGrowth;
  } const rows[] = {
      {0, 10, 11, 13, 16, 14, 15, 17, 18, 19}, {1, 21, 22, 0, 0, 0, 0, 0, 0, 0},  // a short list: the rest are 0
      {2, 1, 2, 4, 7, 5, 6, 8, 9, 10},  // a long list: only the first ten count
      {40, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // a career the database does not hold
      {-3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.career);
    const CBattleUnit* u = Make(r.career);
    EXPECT_EQ(u->m_nCareer, r.career);
    EXPECT_EQ(u->m_nIndex, 4);
    EXPECT_EQ(u->m_nSide, 1);
    EXPECT_EQ(u->m_nBaseAttack, r.attack);
    EXPECT_EQ(u->m_nAttack, r.attack);
    EXPECT_EQ(u->m_nBaseDefence, r.defence);
    EXPECT_EQ(u->m_nDefence, r.defence);
    EXPECT_EQ(u->m_nBaseMove, r.move);
    EXPECT_EQ(u->m_nMove, r.move);
    EXPECT_EQ(u->m_nBaseEvasion, r.evasion);
    EXPECT_EQ(u->m_nEvasion, r.evasion);
    EXPECT_EQ(u->m_nGoldValue, r.gold);
    EXPECT_EQ(u->m_nExpValue, r.exp);
    EXPECT_EQ(u->m_nDbValue7, r.value7);
    EXPECT_EQ(u->m_nLevel, r.level);
    EXPECT_EQ(u->m_nHPGrowth, r.hpGrowth);
    // HP and MP take the maxima as they stand; the caller sets those.
    EXPECT_EQ(u->m_nHP, 1);
    EXPECT_EQ(u->m_nMaxHP, 1);
    EXPECT_EQ(u->m_nMP, 0);
    EXPECT_EQ(u->m_nAttackRange, 1);
  }
}

TEST_P(UnitSetupTest, CareerNameIsCutAndUnknownCareersGetNone) {
  EXPECT_STREQ(Make(0)->m_szCareerName, "Swordsman");
  const CBattleUnit* longName = Make(2);
  // Nineteen characters are kept ahead of the closing zero; for career 2 the last of them is the
  // space after "well".
  EXPECT_EQ(std::strlen(longName->m_szCareerName), 19u);
  EXPECT_EQ(std::string(longName->m_szCareerName), std::string("A career name well past twenty bytes").substr(0, 19));
  EXPECT_STREQ(Make(60)->m_szCareerName, "");
  EXPECT_STREQ(Make(-1)->m_szCareerName, "");
}

TEST_P(UnitSetupTest, PortraitsByCareerNumber) {
  // The package must be in place before Make, because Setup loads the portrait. The file name
  // carries the career in two digits, so 9 finds rw09.bmp, while career 0 finds nothing here.
  PutPackage({quel::tools::MakeZipEntry("photo/rw09.bmp", quel::tools::PlaceholderBmp(9, 9, "9")),
              quel::tools::MakeZipEntry("photo/rw10.bmp", quel::tools::PlaceholderBmp(10, 12, "10"))});
  EXPECT_EQ(Make(9)->m_pPhoto->m_nWidth, 9);
  EXPECT_EQ(Make(10)->m_pPhoto->m_nHeight, 12);
  const CBattleUnit* missing = Make(0);
  ASSERT_NE(missing->m_pPhoto, nullptr);
  EXPECT_EQ(missing->m_pPhoto->m_nWidth, 0) << "a missing portrait stays empty";
}

TEST_P(UnitSetupTest, WalkSoundByCareer) {
  for (int c = 0; c < 54; ++c) {
    CBattleUnit u;
    u.m_nCareer = c;
    u.SetWalkSound();
    const bool heavy = c == 6 || c == 22 || c == 23 || c == 43;
    EXPECT_STREQ(u.m_strWalkSound.GetString(), heavy ? "p10.wav" : "p09.wav") << c;
  }
  // Career 22 is not in the fixture's database, so the choice rests on the number alone.
  EXPECT_STREQ(Make(22)->m_strWalkSound.GetString(), "p10.wav") << "set up by Create";
}

TEST_P(UnitSetupTest, LearnedCareersOnlyInsideTheTable) {
  CBattleUnit u;
  // The nearest misses on both sides, -1 and 64, must set no flag; 0 and 63 below are the first
  // and last places accepted.
  for (int c : {-1, 64, 1000, -100000}) u.SetCareerLearned(c);
  for (BYTE b : u.m_bLearned) EXPECT_EQ(b, 0);
  u.SetCareerLearned(0);
  u.SetCareerLearned(63);
  EXPECT_EQ(u.m_bLearned[0] + u.m_bLearned[63], 2);
}

TEST_P(UnitSetupTest, NewUnitTakesTheFrontStand) {
  const CBattleUnit* u = Make(0);
  ASSERT_NE(u->m_pCareerAni.get(), nullptr);
  EXPECT_EQ(u->m_sFacing, 1);
  EXPECT_EQ(u->m_pCurSprite, u->m_pCareerAni->m_pStandFront);
  EXPECT_EQ(u->m_ptHotspot.x, u->m_pCareerAni->m_ptHotFront.x);
  EXPECT_EQ(u->m_ptHotspot.y, u->m_pCareerAni->m_ptHotFront.y);
  EXPECT_EQ(u->m_pCareerAni, g_pGameWorld->GetCareerAni(0, 1)) << "set up through the cache";
  // Facing the back takes the back stand on the next set-up.
  CBattleUnit back;
  // SetCareerAni picks the stand by the facing, so the facing has to be set first; the third
  // argument ends up as the side.
  back.m_sFacing = 7;
  back.SetCareerAni(0, 0, 2);
  EXPECT_EQ(back.m_pCurSprite, back.m_pCareerAni->m_pStandBack);
  EXPECT_EQ(back.m_ptHotspot.x, back.m_pCareerAni->m_ptHotBack.x);
  EXPECT_EQ(back.m_nSide, 2);
}

}  // namespace
