// The save bodies: the unit record and the game-state body against bytes
// laid out field by field from their tables, the reader's refusals, and the
// game state left as it was after a refused load.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "helpers/card_file.h"
#include "mfc/mfc_file.h"
#include "script/Trigger.h"
#include "support/game_fixture.h"
#include "tools/lib/archive_bytes.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/le_bytes.h"
#include "tools/lib/save_writer.h"
#include "tools/lib/script_writer.h"
#include "tools/lib/wav_writer.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"
#include "world/SaveBodies.h"

namespace {

using Bytes = std::vector<uint8_t>;
using quel::tools::ArchiveBytes;
using quel::tools::BodyBytes;
using quel::tools::BodyFields;
using quel::tools::UnitFields;

// A unit with a card in every place and every optional block present.
UnitFields FullFields() {
  // These values are the same ones FullUnit sets through the members. UnitRecordFieldByField
  // compares the two as bytes, so a number changed here has to change there as well.
  UnitFields u;
  u.charId = 5;
  u.kills = 3;
  u.side = 1;
  u.command = 2;
  u.status = 4;
  u.statusTurns = 2;
  u.range = 2;
  // No member of the unit holds this value; the game keeps it in g_nUnitRecordSpare, which the
  // tests set or read beside the unit.
  u.spare = 77;
  u.acted = 1;
  u.fixedFrame = 0;
  u.name = "\xA4\x40name";  // Big5 first
  // Nine letters and eleven NULs make up the full 20 bytes of the field.
  u.careerName = std::string("swordsman") + std::string(11, '\0');
  // Each group is list index, level, upgrade points and upgrade bonus, the order in which
  // FullUnit's helper takes its arguments.
  u.magic = {{30, 3, 40, 2}, {32, 1, 0, 0}};
  u.inUse = {{31, 2, 10, 1}};
  u.hasJob = true;
  u.job = {4, 2, 20, 0};
  u.skills = {{0, 2}};
  u.skillInUse = 1;
  u.skillInUseLevel = 3;
  u.career = 4;
  u.learned[0] = 1;
  u.learned[4] = 1;
  u.learned[63] = 1;
  u.spawn = 9;
  u.exp = 120;
  u.index = 0;
  u.hp = 50;
  u.maxHp = 60;
  u.mp = 10;
  u.maxMp = 20;
  u.hpGrowth = 6;
  u.reserved2 = 8;
  u.attack = 25;
  u.defence = 14;
  u.evasion = 7;
  u.move = 5;
  u.reserved4[0] = 1;
  u.reserved4[1] = 2;
  // The four bonuses run move, attack, defence, evasion, and the four counters below follow the
  // same order.
  u.bonus[0] = 1;
  u.bonus[1] = 5;
  u.bonus[2] = 4;
  u.bonus[3] = 2;
  u.counters[0] = 3;
  u.counters[1] = 2;
  u.counters[2] = 1;
  u.counters[3] = 4;
  u.goldValue = 300;
  u.expValue = 40;
  u.dbValue7 = 6;
  u.level = 7;
  u.facing = 9;
  u.reserved1 = 11;
  u.tileX = 3;
  u.tileY = 12;
  u.pathLength = 4;
  u.pathIndex = 2;
  u.patrol = -1;
  u.patrolA[0] = 1;
  u.patrolA[1] = 2;
  u.patrolB[0] = 5;
  u.patrolB[1] = 6;
  u.goTo = 1;
  u.goToTile[0] = 7;
  u.goToTile[1] = 8;
  return u;
}

// Gives each test a card file, a world and two ways through an archive: Stored returns the bytes
// the game writes, Loaded hands prepared bytes to the game's reader. The expected bytes come from
// the tools' own writer, so a field moved in the game alone shows up as a difference. The save tag
// and the spare value are globals, and SetUp resets them because tests change both.
class SaveBodyTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    prog.Write("data/nc.crd", Str(quel::tools::WriteCardDb(cardtest::SampleFile())));
    g_pGameWorld = new CGameWorld;
    g_strSaveTag = kSaveTagStage;
    g_nUnitRecordSpare = 0;
  }
  void TearDown() override {
    // The world goes before the base fixture takes down what it set up, and the global is cleared
    // so that no later test meets a dangling pointer.
    delete g_pGameWorld;
    g_pGameWorld = nullptr;
    g_strSaveTag = kSaveTagStage;
    GameTest::TearDown();
  }
  static std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }

  template <class Fn>
  Bytes Stored(Fn write) {
    {
      CFile f;
      EXPECT_TRUE(f.Open("save\\body", CFile::modeCreate | CFile::modeWrite));
      CArchive ar(&f, CArchive::store);
      write(ar);
    }
    // The inner block has ended, so the archive was destroyed first and flushed its buffer into
    // the file, and then the file was closed. Reading inside the block could find the file short
    // or empty.
    const std::string s = user.Read("save/body");
    return Bytes(s.begin(), s.end());
  }
  template <class Fn>
  auto Loaded(const Bytes& b, Fn read) {
    // The input goes into the program folder under a name of its own, so it is not mixed up with
    // what Stored wrote to save/body in the user folder.
    prog.Write("save/in", Str(b));
    CFile f;
    EXPECT_TRUE(f.Open("save\\in", CFile::modeRead));
    CArchive ar(&f, CArchive::load);
    return read(ar);
  }

  // A unit as FullFields describes it, through its members.
  static std::unique_ptr<CBattleUnit> FullUnit() {
    auto u = std::make_unique<CBattleUnit>();
    u->m_nCharId = 5;
    u->m_nKills = 3;
    u->m_nSide = 1;
    u->m_nCommand = 2;
    u->m_nStatus = 4;
    u->m_nStatusTurns = 2;
    u->m_nAttackRange = 2;
    u->m_bActed = 1;
    u->m_strName = "\xA4\x40name";
    // This copies ten bytes with the NUL. The expected record has zeros after the word, so the
    // rest of the field must come out as zeros too.
    std::strcpy(u->m_szCareerName, "swordsman");
    auto magic = [](int index, int level, int points, int bonus) {
      CRealMagic* c = CreateMagicCardByIndex(index);
      c->m_nLevel = level;
      c->m_nUpgradePoints = points;
      c->m_nUpgradeBonus = bonus;
      return c;
    };
    u->m_arMagic.Add(magic(30, 3, 40, 2));
    u->m_arMagic.Add(magic(32, 1, 0, 0));
    u->m_arMagicInUse.Add(magic(31, 2, 10, 1));
    // Job cards sit in the same list as magic cards, so the same helper makes one from its list
    // index.
    u->m_pJobCard = magic(4, 2, 20, 0);
    CRealAst* s = CreateSkillCardByIndex(0);
    s->m_nLevel = 2;
    u->m_arSkills.Add(s);
    u->m_pSkillInUse = CreateSkillCardByIndex(1);
    u->m_pSkillInUse->m_nLevel = 3;
    u->m_nCareer = 4;
    u->m_bLearned[0] = u->m_bLearned[4] = u->m_bLearned[63] = 1;
    u->m_nSpawn = 9;
    u->m_nExp = 120;
    u->m_nHP = 50;
    u->m_nMaxHP = 60;
    u->m_nMP = 10;
    u->m_nMaxMP = 20;
    u->m_nHPGrowth = 6;
    u->m_nReserved2 = 8;
    u->m_nAttack = 25;
    u->m_nDefence = 14;
    u->m_nEvasion = 7;
    u->m_nMove = 5;
    u->m_nReserved4[0] = 1;
    u->m_nReserved4[1] = 2;
    u->m_nBonusMove = 1;
    u->m_nBonusAttack = 5;
    u->m_nBonusDefence = 4;
    u->m_nBonusEvasion = 2;
    u->m_nBonusMoveTurns = 3;
    u->m_nBonusAttackTurns = 2;
    u->m_nBonusDefenceTurns = 1;
    u->m_nBonusEvasionTurns = 4;
    u->m_nGoldValue = 300;
    u->m_nExpValue = 40;
    u->m_nDbValue7 = 6;
    u->m_nLevel = 7;
    u->m_sFacing = 9;
    u->m_nReserved1 = 11;
    u->m_ptTile = {3, 12};
    u->m_nPathLength = 4;
    u->m_nPathIndex = 2;
    u->m_nPatrol = -1;
    u->m_ptPatrolA = {1, 2};
    u->m_ptPatrolB = {5, 6};
    u->m_bGoTo = 1;
    u->m_ptGoTo = {7, 8};
    return u;
  }
  static Bytes UnitBytes(const UnitFields& f) {
    ArchiveBytes b;
    quel::tools::PutUnitRecord(b, f);
    return b.Take();
  }
};

// Compares twice: an untouched unit against a default record, which pins the starting values, and
// a filled unit against FullFields, which pins order and width of the fields.
TEST_F(SaveBodyTest, UnitRecordFieldByField) {
  CBattleUnit fresh;
  EXPECT_EQ(Stored([&](CArchive& ar) { fresh.Save(ar); }), UnitBytes(UnitFields{}));

  auto unit = FullUnit();
  // Save takes the spare value from this global, so it must be 77 before the filled unit is
  // written.
  g_nUnitRecordSpare = 77;
  EXPECT_EQ(Stored([&](CArchive& ar) { unit->Save(ar); }), UnitBytes(FullFields()));
}

TEST_F(SaveBodyTest, UnitRecordReadsBackWithCardsRebuilt) {
  UnitFields f = FullFields();
  f.walking = 1;  // saved mid-walk
  f.forward = 1;
  CBattleUnit u;
  ASSERT_TRUE(Loaded(UnitBytes(f), [&](CArchive& ar) { return u.Load(ar); }));
  // Reading puts the record's spare value back into the global, which SetUp had set to 0.
  EXPECT_EQ(g_nUnitRecordSpare, 77);
  EXPECT_EQ(u.m_nCharId, 5);
  EXPECT_EQ(u.m_nSide, 1);
  EXPECT_EQ(u.m_nCareer, 4);
  EXPECT_EQ(u.m_strName, "\xA4\x40name");
  EXPECT_STREQ(u.m_szCareerName, "swordsman");
  ASSERT_EQ(u.m_arMagic.GetSize(), 2);
  // The record carries only index, level, points and bonus for a card; the name checked here has
  // to come from the card file through the index.
  EXPECT_EQ(u.m_arMagic[0]->m_strName, "frost");
  EXPECT_EQ(u.m_arMagic[0]->m_nLevel, 3);
  EXPECT_EQ(u.m_arMagic[0]->m_nUpgradePoints, 40);
  EXPECT_EQ(u.m_arMagic[0]->m_nUpgradeBonus, 2);
  EXPECT_EQ(u.m_arMagic[0]->m_sReach, 5);  // the range upgrade of level 3 applied again
  ASSERT_EQ(u.m_arMagicInUse.GetSize(), 1);
  EXPECT_EQ(u.m_arMagicInUse[0]->m_nListIndex, 31);
  ASSERT_NE(u.m_pJobCard, nullptr);
  EXPECT_EQ(u.m_pJobCard->m_strName, "job4");
  ASSERT_EQ(u.m_arSkills.GetSize(), 1);
  EXPECT_EQ(u.m_arSkills[0]->m_nLevel, 2);
  ASSERT_NE(u.m_pSkillInUse, nullptr);
  EXPECT_EQ(u.m_pSkillInUse->m_strName, "second guard");
  EXPECT_EQ(u.m_pSkillInUse->m_nLevel, 3);
  EXPECT_EQ(u.m_bLearned[0] + u.m_bLearned[4] + u.m_bLearned[63], 3);
  EXPECT_EQ(u.m_bLearned[1], 0);
  // Each base value is the stored value less its bonus: attack 25 - 5 = 20, defence 14 - 4 = 10,
  // evasion 7 - 2 = 5, move 5 - 1 = 4.
  EXPECT_EQ(u.m_nBaseAttack, 20);
  EXPECT_EQ(u.m_nBaseDefence, 10);
  EXPECT_EQ(u.m_nBaseEvasion, 5);
  EXPECT_EQ(u.m_nBaseMove, 4);
  EXPECT_EQ(u.m_nBonusEvasionTurns, 4);
  EXPECT_EQ(u.m_sFacing, 9);
  EXPECT_EQ(u.m_ptTile.y, 12);
  EXPECT_EQ(u.m_nPathLength, 4);
  EXPECT_EQ(u.m_bWalking, 0);  // no path was stored to walk on
  EXPECT_EQ(u.m_bForward, 0);
  EXPECT_EQ(u.m_nPatrol, -1);
  EXPECT_EQ(u.m_ptPatrolB.x, 5);
  EXPECT_EQ(u.m_ptGoTo.y, 8);
  // Written again: the same record, walking state aside.
  f.walking = f.forward = 0;
  EXPECT_EQ(Stored([&](CArchive& ar) { u.Save(ar); }), UnitBytes(f));
}

// Each case edits a full record, reads it, and checks the result. The values are odd but the
// record is whole, so Load must accept it and stop exactly at its end.
TEST_F(SaveBodyTest, UnitRecordOddValues) {
  struct Case {
    const char* what;
    void (*edit)(UnitFields&);
    void (*check)(const CBattleUnit&);
  } cases[] = {
      {"career name without a NUL", [](UnitFields& f) { f.careerName = std::string(20, 'A'); },
       [](const CBattleUnit& u) { EXPECT_EQ(std::string(u.m_szCareerName), std::string(19, 'A')); }},
      {"card indexes the file lacks",
       [](UnitFields& f) {
         // Of the indexes 99, -1 and 30 only 30 names a card, so the array ends up with one entry
         // and no gaps. Job card 500 and skill 7 drop out the same way.
         f.magic = {{99, 2, 1, 1}, {-1, 1, 0, 0}, {30, 1, 0, 0}};
         f.job = {500, 1, 0, 0};
         f.skills = {{7, 1}};
         f.skillInUse = -7;  // not -1: its level follows
         f.skillInUseLevel = 2;
       },
       [](const CBattleUnit& u) {
         ASSERT_EQ(u.m_arMagic.GetSize(), 1);
         EXPECT_EQ(u.m_arMagic[0]->m_nListIndex, 30);
         EXPECT_EQ(u.m_pJobCard, nullptr);
         EXPECT_EQ(u.m_arSkills.GetSize(), 0);
         EXPECT_EQ(u.m_pSkillInUse, nullptr);
         EXPECT_EQ(u.m_nLevel, 7);  // what follows still lines up
       }},
      {"learned count and flag values",
       [](UnitFields& f) {
         // The stored count of 3 does not stop flag 5 from being read, and a flag value of 2 comes
         // out as not learned. The spawn value of 9 behind the flags shows that all of them were
         // consumed.
         f.learnedCount = 3;
         f.learned[2] = 2;
         f.learned[5] = 1;
       },
       [](const CBattleUnit& u) {
         EXPECT_EQ(u.m_bLearned[2], 0);
         EXPECT_EQ(u.m_bLearned[5], 1);
         EXPECT_EQ(u.m_nSpawn, 9);
       }},
      {"no patrol and no go-to",
       [](UnitFields& f) {
         // The points keep their numbers from FullFields in the description, but with the switches
         // at 0 the unit's points must stay at 0.
         f.patrol = 0;
         f.goTo = 0;
       },
       [](const CBattleUnit& u) {
         EXPECT_EQ(u.m_ptPatrolA.x, 0);
         EXPECT_EQ(u.m_ptGoTo.x, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitFields f = FullFields();
    c.edit(f);
    Bytes b = UnitBytes(f);
    b.push_back(0x5A);  // a byte after the record
    CBattleUnit u;
    uint8_t after = 0;
    ASSERT_TRUE(Loaded(b, [&](CArchive& ar) {
      const BOOL ok = u.Load(ar);
      ar >> after;
      return ok;
    }));
    // The extra byte is read from the same archive straight after the unit. A Load that took one
    // byte too few or too many would not leave 0x5A next in line.
    EXPECT_EQ(after, 0x5A);
    c.check(u);
  }
}

TEST_F(SaveBodyTest, BonusCountersOnlyUnderEitherTag) {
  for (const char* tag : {kSaveTagStage, kSaveTagWorldMap, "Kyrel.Gox.Ver.4.2"}) {
    SCOPED_TRACE(tag);
    g_strSaveTag = tag;
    // The third tag is neither of the two the game writes, so the record is built without the
    // counters and they must read as 0. The gold value and the go-to tile lie further on and show
    // that the reader stays in step under every tag.
    const bool known = std::string(tag) != "Kyrel.Gox.Ver.4.2";
    UnitFields f = FullFields();
    f.countersPresent = known;
    f.foreignFiller = 1234;
    CBattleUnit u;
    ASSERT_TRUE(Loaded(UnitBytes(f), [&](CArchive& ar) { return u.Load(ar); }));
    EXPECT_EQ(u.m_nBonusMoveTurns, known ? 3 : 0);
    EXPECT_EQ(u.m_nBonusEvasionTurns, known ? 4 : 0);
    EXPECT_EQ(u.m_nGoldValue, 300);
    EXPECT_EQ(u.m_ptGoTo.y, 8);
  }
}

TEST_F(SaveBodyTest, DamagedUnitRecordsAreRefused) {
  const Bytes good = UnitBytes(FullFields());
  // Cuts the record at 0, 3, 6 bytes and so on, always short of its full length, and expects a
  // refusal each time. A new unit per cut keeps one partial read from colouring the next.
  for (size_t n = 0; n < good.size(); n += 3) {
    SCOPED_TRACE(n);
    CBattleUnit u;
    EXPECT_FALSE(Loaded(Bytes(good.begin(), good.begin() + long(n)), [&](CArchive& ar) { return u.Load(ar); }));
  }
  // More than three in use, as a script gives a computer unit, is no damage.
  UnitFields f = FullFields();
  f.inUse = {{30, 1, 0, 0}, {30, 1, 0, 0}, {30, 1, 0, 0}, {30, 1, 0, 0}};
  CBattleUnit u;
  ASSERT_TRUE(Loaded(UnitBytes(f), [&](CArchive& ar) { return u.Load(ar); }));
  EXPECT_EQ(u.m_arMagicInUse.GetSize(), 4);
}

// Three units, one per side, one fallen hero, a mission, items.
BodyFields FullBody() {
  BodyFields f;
  f.gold = 8123;
  f.scriptFlag = 1;
  f.stage = 2;
  f.steps[0] = 3;
  f.steps[1] = 1;
  f.storyStage = 2;
  f.turn = 4;
  f.reserved = 9;
  f.day = 61;
  f.missionsDone = 2;
  // Any id but -1 makes the mission block follow, with the deadline, the texts and the rewards set
  // below.
  f.missionUnitId = 101;
  f.deadline = 70;
  f.rate = 80;
  f.description = "desc";
  f.third = "third";
  f.second = "second";
  f.rewardExp = 50;
  f.rewardGold = 600;
  f.careerNames = {"c0", "c1", "\xA4\x40"};
  UnitFields a = FullFields(), b, c;
  b.side = 0;
  b.charId = 201;
  c.side = 2;
  c.charId = 301;
  // A wrong position on purpose: this unit is second in the list, so after reading its index must
  // be 1 and not 7.
  a.index = 7;  // stored positions and lists are rebuilt on reading
  f.units = {b, a, c};
  UnitFields gone;
  gone.charId = 1;
  gone.side = 1;
  f.departed = {gone};
  // List 0 is the player's, list 1 the computer's and list 2 the third party's. With the units
  // stored as b, a, c, the player's unit a has position 1 and the computer's unit b position 0.
  f.lists[0] = {1};
  f.lists[1] = {0};
  f.lists[2] = {2};
  // Each pair is list index and count, so the first entry is five of item 2.
  f.items = {{2, 5}, {0, 1}};
  f.enemyItems = {{1, 3}};
  f.tavern[0] = 2;
  f.tavern[17] = 3;
  // Bits 0, 2 and 15 are set; the top one shows that the whole 16-bit word survives, and without a
  // sign.
  f.movies = 0x8005;
  return f;
}

// A world nobody has touched must write the same bytes as a default body, and reading those bytes
// must give no mission and no units.
TEST_F(SaveBodyTest, EmptyBody) {
  CGameWorld fresh;
  const Bytes empty = BodyBytes(BodyFields{});
  EXPECT_EQ(Stored([&](CArchive& ar) { fresh.Save(ar); }), empty);
  EXPECT_TRUE(Loaded(empty, [&](CArchive& ar) { return g_pGameWorld->Load(ar); }));
  EXPECT_EQ(g_pGameWorld->m_pMission, nullptr);
  EXPECT_EQ(g_pGameWorld->m_arUnits.GetSize(), 0);
}

TEST_F(SaveBodyTest, FullBodyReadsBackRebuiltAndWritesTheSameFields) {
  BodyFields f = FullBody();
  Bytes file = BodyBytes(f);
  CGameWorld& w = *g_pGameWorld;
  ASSERT_TRUE(Loaded(file, [&](CArchive& ar) { return w.Load(ar); }));
  EXPECT_EQ(w.m_nGold, 8123);
  EXPECT_EQ(w.m_nStageStep[1], 1);
  EXPECT_EQ(w.m_nDay, 61);
  ASSERT_NE(w.m_pMission, nullptr);
  EXPECT_EQ(w.m_pMission->strDescription, "desc");
  EXPECT_EQ(w.m_pMission->strText3, "third");
  EXPECT_EQ(w.m_pMission->strText2, "second");
  EXPECT_EQ(w.m_pMission->nRewardGold, 600);
  ASSERT_EQ(w.m_arCareerNames.GetSize(), 3);
  ASSERT_EQ(w.m_arUnits.GetSize(), 3);
  EXPECT_EQ(w.m_nUnitCount, 3);
  EXPECT_EQ(w.m_arUnits[1]->m_nCharId, 5);
  EXPECT_EQ(w.m_arUnits[1]->m_nIndex, 1);
  ASSERT_EQ(w.m_arPlayerIdx.GetSize(), 1);
  EXPECT_EQ(w.m_arPlayerIdx[0], 1);
  ASSERT_EQ(w.m_arComputerIdx.GetSize(), 1);
  EXPECT_EQ(w.m_arComputerIdx[0], 0);
  ASSERT_EQ(w.m_arThirdIdx.GetSize(), 1);
  EXPECT_EQ(w.m_arThirdIdx[0], 2);
  ASSERT_EQ(w.m_lstDeparted.GetCount(), 1);
  EXPECT_EQ(w.m_lstDeparted.GetHead()->m_nCharId, 1);
  ASSERT_EQ(w.m_arItems.GetSize(), 2);
  EXPECT_EQ(w.m_arItems[0]->m_strName, "item2");
  EXPECT_EQ(w.m_arItems[0]->m_nCount, 5);
  ASSERT_EQ(w.m_arEnemyItems.GetSize(), 1);
  EXPECT_EQ(w.m_nTavernLevel[17], 3);
  EXPECT_EQ(w.m_wMoviesSeen, 0x8005);
  // Written again: the same fields, with the positions as now held and the
  // spare value of the record read last.
  f.units[1].index = 1;
  f.units[2].index = 2;
  // One global serves all records. The 77 read with a was overwritten by the 0 of a later record,
  // and Save writes that 0 into every unit.
  f.units[1].spare = 0;
  EXPECT_EQ(Stored([&](CArchive& ar) { w.Save(ar); }), BodyBytes(f));
}

TEST_F(SaveBodyTest, BodyOddValues) {
  // Items the card file lacks are skipped; a mission id of -1 keeps the
  // mission record as it is and reads no block.
  BodyFields f = FullBody();
  // Neither -1 nor 3 is an item in the card file, so only the entry with index 1 remains.
  f.items = {{-1, 2}, {3, 1}, {1, 4}};
  f.missionUnitId = -1;
  auto* kept = new MissionRecord;
  kept->strDescription = "kept";
  g_pGameWorld->m_pMission = kept;
  ASSERT_TRUE(Loaded(BodyBytes(f), [&](CArchive& ar) { return g_pGameWorld->Load(ar); }));
  ASSERT_EQ(g_pGameWorld->m_arItems.GetSize(), 1);
  EXPECT_EQ(g_pGameWorld->m_arItems[0]->m_nListIndex, 1);
  // Compares the pointer and not the text, so putting an equal copy in its place would fail as
  // well.
  EXPECT_EQ(g_pGameWorld->m_pMission, kept);
  EXPECT_EQ(g_pGameWorld->m_nMissionUnitId, -1);
}

// Loads a good body first so that there is a state to lose, takes its saved bytes as a snapshot,
// and then offers damaged bodies one after another. After each refusal a new save must equal the
// snapshot, so Load may not change the world until the whole body has been read.
TEST_F(SaveBodyTest, RefusedBodyLeavesTheStateAsItWas) {
  CGameWorld& w = *g_pGameWorld;
  const Bytes good = BodyBytes(FullBody());
  ASSERT_TRUE(Loaded(good, [&](CArchive& ar) { return w.Load(ar); }));
  // The units in the file carry 77 and 0 as their spare values. A refused load that left either in
  // the global would change the bytes of the next save, because 5 is in the snapshot.
  g_nUnitRecordSpare = 5;
  const Bytes before = Stored([&](CArchive& ar) { w.Save(ar); });
  std::vector<std::pair<std::string, Bytes>> cases;
  for (size_t n = 0; n < good.size(); n += 5)
    cases.push_back({"cut at " + std::to_string(n), Bytes(good.begin(), good.begin() + long(n))});
  // Counts made huge: career names, units, the first index list.
  BodyFields f = FullBody();
  // Offset of the name count in FullBody: 27 numbers of four bytes and two more make 116, the
  // texts with a length byte each add 5 + 6 + 7 = 18, and the two rewards 8, in all 142. Another
  // text length or a new field before the names moves it.
  const size_t namesAt = 4 * (3 + 18 + 6) + 4 * 2 + (1 + 4) + (1 + 5) + (1 + 6) + 4 * 2;
  // The first value is the largest signed 32-bit number, the second is -1 when read as signed, so
  // both a huge and a negative count are tried.
  for (uint32_t v : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
    Bytes b = good;
    quel::tools::PutLE32(b, namesAt, v);
    cases.push_back({"huge name count", b});
    b = good;
    // Behind the four bytes of the name count come three names of two characters with a length
    // byte each: 142 + 4 + 9 = 155 is where the unit count starts.
    quel::tools::PutLE32(b, namesAt + 4 + 3 + 3 + 3, v);
    cases.push_back({"huge unit count", b});
  }
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(Loaded(bytes, [&](CArchive& ar) { return w.Load(ar); }));
    // The same world runs through all cases, so a change that slipped in would also show in the
    // cases after it.
    EXPECT_EQ(Stored([&](CArchive& ar) { w.Save(ar); }), before);
  }
}

TEST_F(SaveBodyTest, BodyWithTheScriptInFront) {
  prog.Write("sound/readme.txt", "music\n");
  ASSERT_TRUE(quel::tools::WriteToneWav(prog.path() + "/sound/m.wav", 440, 100));
  quel::tools::KrtFile s;
  s.triggers.push_back({});
  s.triggers[0].conditions.push_back({0, 10003, {"goal"}});
  s.triggers[0].actions.push_back({0, 20030, {"m.wav"}});  // done, still restarted
  s.mapFileName = "s.krm";
  // The script comes first and the body follows with nothing between them, so the script reader
  // has to stop exactly where the body begins.
  Bytes file = quel::tools::WriteStageScript(s);
  const Bytes body = BodyBytes(FullBody());
  file.insert(file.end(), body.begin(), body.end());
  CGameWorld& w = *g_pGameWorld;
  w.m_pTriggleExecutor = new CTriggleExecutor;
  // Kept to prove that a refused load leaves this very executor in place, not a new one like it.
  CTriggleExecutor* old = w.m_pTriggleExecutor;

  // A refused script or a refused body after a good script: nothing changes.
  Bytes badScript = file;
  badScript[1] = 't';
  EXPECT_FALSE(Loaded(badScript, [&](CArchive& ar) { return w.LoadWithScript(ar); }));
  // Here the script is whole and only the body's last byte is missing. The new executor, the
  // battle flag and the music must therefore wait until the body has been read as well.
  EXPECT_FALSE(Loaded(Bytes(file.begin(), file.end() - 1), [&](CArchive& ar) { return w.LoadWithScript(ar); }));
  EXPECT_EQ(w.m_pTriggleExecutor, old);
  EXPECT_EQ(w.m_nGold, 0);
  EXPECT_EQ(w.m_bBattle, 0);
  EXPECT_TRUE(MusicEvents(plat::test::SoundEvent::Load).empty());

  ASSERT_TRUE(Loaded(file, [&](CArchive& ar) { return w.LoadWithScript(ar); }));
  ASSERT_NE(w.m_pTriggleExecutor->m_pTrigger, nullptr);
  EXPECT_EQ(w.m_pTriggleExecutor->m_pTrigger->m_szMapFileName, "s.krm");
  EXPECT_EQ(w.m_pTriggleExecutor->m_pTrigger->m_szObjective, "goal");
  EXPECT_EQ(w.m_bBattle, 1);
  EXPECT_EQ(MusicEvents(plat::test::SoundEvent::Load).size(), 1u);
  EXPECT_EQ(w.m_nGold, 8123);
  // Only the sizes are compared, since unit positions and spare values are written as they now
  // stand and differ from the input without changing its length.
  EXPECT_EQ(Stored([&](CArchive& ar) { w.SaveWithScript(ar); }).size(), file.size());
}

}  // namespace
