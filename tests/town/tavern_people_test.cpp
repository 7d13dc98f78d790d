// The tavern's people: the mission list reader, the mission offer and the
// hero choice, the mission and objective boxes, recruiting and dismissal,
// over a game state built here with databases from the project's writers
// and scripted plat::rand results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "map/ControlMapProc.h"
#include "map/helpers/world_map_folder.h"
#include "plat/clock.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "script/Trigger.h"
#include "support/screen_compare.h"
#include "tools/lib/mission_list_writer.h"
#include "town/Dismiss.h"
#include "town/Inn.h"
#include "town/MissionApoint.h"
#include "town/MissionBrief.h"
#include "town/MissionDesc.h"
#include "town/MissionList.h"
#include "town/MissionMention.h"
#include "town/Recruit.h"
#include "town/TownTexts.h"
#include "town/helpers/town_fixture.h"
#include "world/BattleUnit.h"
#include "world/RealCards.h"

namespace {

using quel::tools::MissionListEntry;

// ---- the mission list reader ------------------------------------------------------

MissionListEntry Mission(uint32_t days, const std::string& text) {
  MissionListEntry e;
  e.days = days;
  e.rate = 60;
  e.description = text;
  e.text2 = text + " two";
  e.text3 = text + " three";
  e.exp = 120;
  e.gold = 800;
  return e;
}

bool Read(const std::vector<uint8_t>& b, int draw, MissionRecord* out, std::string* why = nullptr) {
  // Today is fixed at day 12, so a deadline is 12 plus the record's days. The lambda ignores its
  // argument and returns the scripted draw, which leaves it to the reader to bring the number into
  // range.
  return ReadMissionRecord(
      b.data(), b.size(), 12, [draw](int) { return draw; }, out, why);
}

TEST(MissionList, GoldenBytesOfOneRecord) {
  // Strings are stored as MFC archives write them: one length byte, or 0xFF and a 16-bit length,
  // or 0xFF 0xFF 0xFF and a 32-bit length. The third text uses a longer form than it needs, which
  // the reader must still accept.
  const std::vector<uint8_t> golden = {
      1,    0,    0,   0,              // count
      5,    0,    0,   0,              // days
      60,   0,    0,   0,              // rate
      2,    'h',  'i',                 // description
      0,                               // second text
      0xFF, 3,    0,   'a', 'b', 'c',  // third text, 16-bit length
      120,  0,    0,   0,              // exp
      0x20, 0x03, 0,   0,              // gold 800
  };
  MissionListEntry e = Mission(5, "hi");
  e.text2 = "";
  e.text3 = "abc";
  std::vector<uint8_t> written = quel::tools::WriteMissionList({e});
  // The writer picks the shortest prefix; the reader takes every form.
  written.erase(written.begin() + 4 + 8 + 3 + 1, written.begin() + 4 + 8 + 3 + 1 + 4);
  // The offset 4 + 8 + 3 + 1 = 16 skips the count, days and rate, the three bytes of "hi" and the
  // single byte of the empty text. The writer's four bytes 3 a b c have just been removed there,
  // and the six bytes of the 16-bit form take their place.
  const std::vector<uint8_t> third = {0xFF, 3, 0, 'a', 'b', 'c'};
  written.insert(written.begin() + 4 + 8 + 3 + 1, third.begin(), third.end());
  EXPECT_EQ(written, golden);
  MissionRecord r;
  ASSERT_TRUE(Read(golden, 0, &r));
  EXPECT_EQ(r.nDeadlineDay, 17);  // day 12 + 5
  EXPECT_EQ(r.nSuccessRate, 60);
  EXPECT_EQ(r.strDescription, CString("hi"));
  EXPECT_EQ(r.strText2, CString(""));
  EXPECT_EQ(r.strText3, CString("abc"));
  EXPECT_EQ(r.nRewardExp, 120);
  EXPECT_EQ(r.nRewardGold, 800);

  // The 32-bit prefix form.
  std::vector<uint8_t> wide32 = golden;
  const std::vector<uint8_t> long3 = {0xFF, 0xFF, 0xFF, 3, 0, 0, 0};
  wide32.erase(wide32.begin() + 16, wide32.begin() + 19);
  wide32.insert(wide32.begin() + 16, long3.begin(), long3.end());
  ASSERT_TRUE(Read(wide32, 0, &r));
  EXPECT_EQ(r.strText3, CString("abc"));
}

TEST(MissionList, TheDrawPicksTheRecordModuloTheCount) {
  const auto b = quel::tools::WriteMissionList({Mission(1, "a"), Mission(2, "b"), Mission(3, "c")});
  MissionRecord r;
  // 7 % 3 = 1, the second record; its deadline is 12 + 2 = 14.
  ASSERT_TRUE(Read(b, 7, &r));
  EXPECT_EQ(r.strDescription, CString("b"));
  EXPECT_EQ(r.nDeadlineDay, 14);
}

TEST(MissionList, DamagedFilesLeaveTheRecordAlone) {
  const auto good = quel::tools::WriteMissionList({Mission(4, "only")});
  // Overwrites bytes in a copy of the good file without changing its size. Offset 12, used below,
  // is the description's length byte, after the count, days and rate of four bytes each.
  auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    auto b = good;
    std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
    return b;
  };
  // The draw is 0 in each case, so with two promised and one there the chosen record is itself
  // whole; the file is still refused because a promised record is absent.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"count 0", with(0, {0, 0, 0, 0})},
      {"absurd count", with(0, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"two promised, one there", with(0, {2, 0, 0, 0})},
      {"a length past the end", with(12, {200})},
      {"a wide string", with(12, {0xFF, 0xFE, 0xFF})},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (size_t cut = 1; cut < good.size(); ++cut)  // cut inside every field
    all.push_back({"cut", std::vector<uint8_t>(good.begin(), good.begin() + long(cut))});
  for (const Case& c : all) {
    // Old values are put in first, so a reader that fills in fields before it finds the damage
    // would be seen.
    MissionRecord r;
    r.strDescription = "old";
    r.nDeadlineDay = 99;
    std::string why;
    EXPECT_FALSE(Read(c.bytes, 0, &r, &why)) << c.name << " " << c.bytes.size();
    EXPECT_FALSE(why.empty()) << c.name;
    EXPECT_EQ(r.strDescription, CString("old")) << c.name;
    EXPECT_EQ(r.nDeadlineDay, 99) << c.name;
  }
}

// ---- screens ---------------------------------------------------------------------

class TavernPeopleTest : public TownHubTest {
 protected:
  void SetUp() override {
    TownHubTest::SetUp();
    // A fatal assertion in the base SetUp ends only that function, so without this check the setup
    // would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    // Careers 0..29; career c has base level c / 3 + 1 (the ninth value).
    std::vector<quel::tools::GoxCareerRecord> careers;
    for (int c = 0; c < 30; ++c)
      careers.push_back(TestCareer(c, "career" + std::to_string(c), {10 + c, 20, 30, 4, 0, 0, 0, 7, c / 3 + 1, 0}));
    PutUnits(careers);
    NewWorld();
    AddHero(0, 20, 0)->m_nHP = 5000;  // the leader
  }
  CBattleUnit* AddHero(int career, int level, int charId, bool recruited = false, const char* name = "hero") {
    auto* u = new CBattleUnit;
    // Level, id and name are set after Setup, so they hold whatever Setup chooses. AddUnit hands
    // the hero to the world; the returned pointer is for looking at him and changing him.
    u->Setup(career, 0, 1);
    u->m_nLevel = level;
    u->m_nCharId = charId;
    u->m_strName = name;
    u->Recruited() = recruited ? 1 : 0;
    W().AddUnit(u);
    return u;
  }
  void PutMissions(const std::vector<MissionListEntry>& m) const {
    Put("data/0519.mis", quel::tools::WriteMissionList(m));
  }
  CInn* Tavern() {
    W().m_nTavernLevel[0] = 3;
    return Push<CInn>();
  }
};
GAME_WORLD_LAYOUTS_ONE(TavernPeopleTest);

TEST_P(TavernPeopleTest, OfferDrawsARecordAndDeclineKeepsIt) {
  PutMissions({Mission(5, "first"), Mission(9, "second"), Mission(2, "third")});
  W().m_nDay = 12;
  CInn* inn = Tavern();  // day 13 now
  // 4 % 3 = 1 picks "second". The day is 13 once the inn is open, so the deadline is 13 + 9 = 22,
  // and the box shows 23 because the day shown is one above the stored one.
  plat::test::QueueRand({4});
  Press(inn->m_pButtons[CInn::kMission]);
  auto* brief = dynamic_cast<CMissionBrief*>(wnd.m_pCurProc);
  ASSERT_NE(brief, nullptr);
  ASSERT_NE(W().m_pMission, nullptr);
  EXPECT_EQ(W().m_pMission->strDescription, CString("second"));
  EXPECT_EQ(W().m_pMission->strText3, CString("second three"));
  EXPECT_EQ(W().m_pMission->nDeadlineDay, 22);
  EXPECT_EQ(Text(brief->m_pBoxes[3]), std::string(g_strTurnWords[0].GetString()) + " 23" + g_strDays.GetString());
  EXPECT_EQ(Text(brief->m_pDescription), "second");
  Press(brief->m_pDecline);
  EXPECT_EQ(wnd.m_pCurProc, inn);
  // Declining sets no hero but keeps the record, so a record alone does not mean that a mission is
  // under way; m_nMissionUnitId tells that.
  EXPECT_EQ(W().m_nMissionUnitId, -1);
  EXPECT_NE(W().m_pMission, nullptr) << "the record stays until the next offer";
  Frame();
}

TEST_P(TavernPeopleTest, AMissingOrDamagedListRefusesTheOffer) {
  for (bool damaged : {false, true}) {
    if (damaged) Put("data/0519.mis", {0, 0, 0, 0});
    auto* old = new MissionRecord;
    old->strDescription = "old";
    delete W().m_pMission;
    W().m_pMission = old;
    W().m_nMissionUnitId = -1;
    CInn* inn = Tavern();
    // Clears the message box of the first pass, which would otherwise satisfy the check in the
    // second.
    plat::test::ClearRecorders();
    Press(inn->m_pButtons[CInn::kMission]);
    EXPECT_EQ(wnd.m_pCurProc, inn) << damaged;
    ASSERT_FALSE(plat::test::MessageBoxes().empty()) << damaged;
    EXPECT_NE(plat::test::MessageBoxes().back().text.find("0519.mis"), std::string::npos);
    EXPECT_EQ(W().m_pMission, old);
    EXPECT_EQ(W().m_pMission->strDescription, CString("old"));
    Frame();
    wnd.PopProc();
  }
}

TEST_P(TavernPeopleTest, HeroChoiceListsPagesAndSends) {
  PutMissions({Mission(5, "m")});
  // These three are not recruited and so are not listed, nor is the leader. The eight recruits get
  // ids 101 to 108, which makes r3 number 104.
  for (int id : {1, 5, 6}) AddHero(1, 3, id);
  for (int i = 0; i < 8; ++i) AddHero(2, 3, 101 + i, true, ("r" + std::to_string(i)).c_str());
  CInn* inn = Tavern();
  plat::test::QueueRand({0});
  Press(inn->m_pButtons[CInn::kMission]);
  Press(dynamic_cast<CMissionBrief*>(wnd.m_pCurProc)->m_pAccept);
  auto* choice = dynamic_cast<CMissionApoint*>(wnd.m_pCurProc);
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->ListedCount(), 8) << "no leader, no companion";
  EXPECT_EQ(Text(choice->m_pNames[0]), "r0");
  EXPECT_TRUE(choice->m_pPageDown->m_bEnabled);
  Press(choice->m_pPageDown);
  // A page holds six cells, and m_nEnd is one past the last hero shown: 6 to 8 covers r6 and r7.
  // Paging also moves the selection to the first hero of the page.
  EXPECT_EQ(choice->m_nFirst, 6);
  EXPECT_EQ(choice->m_nEnd, 8);
  EXPECT_EQ(choice->m_nSelected, 6);
  EXPECT_EQ(Text(choice->m_pNames[1]), "r7");
  EXPECT_EQ(Text(choice->m_pNames[2]), "");
  EXPECT_FALSE(choice->m_pPageDown->m_bEnabled);
  Press(choice->m_pPageUp);
  EXPECT_EQ(choice->m_nFirst, 0);
  Click(110, 290);  // cell 3: r3
  EXPECT_EQ(choice->m_nSelected, 3);
  EXPECT_EQ(Text(choice->m_pStats[0]), "r3");
  Press(choice->m_pSend);
  ASSERT_FALSE(choice->m_OKay.m_bClosed);
  Press(choice->m_OKay.m_pCancel);
  EXPECT_TRUE(choice->m_OKay.m_bClosed);
  Press(choice->m_pSend);
  // OK: the picture ends on the next release.
  const POINT ok = Centre(choice->m_OKay.m_pOK);
  Frame({{InputKind::Move, int(ok.x), int(ok.y)}});
  Frame({{InputKind::LDown, int(ok.x), int(ok.y)}});
  // The release on OK starts a picture that goes on presenting inside that one Frame call, so
  // events for a later Frame would come too late. Its click is therefore planned ahead by present
  // count. Fewer than 20 presents show that the click ended the picture.
  plat::test::In()
      .At(uint32_t(plat::test::PresentCount() + 3))
      .LDown()
      .At(uint32_t(plat::test::PresentCount() + 4))
      .LUp();
  const uint64_t before = plat::test::PresentCount();
  Frame({{InputKind::LUp, int(ok.x), int(ok.y)}});
  EXPECT_LT(plat::test::PresentCount() - before, 20u);
  EXPECT_EQ(W().m_nMissionUnitId, 104);
  EXPECT_EQ(wnd.m_pCurProc, inn);
  Frame();
}

TEST_P(TavernPeopleTest, HeroChoiceCloseAndAHeroNoLongerThere) {
  AddHero(2, 3, 101, true, "a");
  W().m_pMission = new MissionRecord;
  for (bool gone : {false, true}) {
    // A stale id is planted, so both ways out have to write -1; leaving it alone would fail.
    W().m_nMissionUnitId = 7;
    Push<CInn>();
    auto* choice = Push<CMissionApoint>();
    ASSERT_EQ(choice->ListedCount(), 1);
    if (!gone) {
      Press(choice->m_pClose);
    } else {
      Press(choice->m_pSend);
      choice->m_OKay.m_pHero->m_nIndex = 99;  // as if he had left the party
      g_nShowDlgSpeed = 200;
      Press(choice->m_OKay.m_pOK);  // the picture ends by its time
    }
    EXPECT_EQ(W().m_nMissionUnitId, -1) << gone;
    EXPECT_NE(dynamic_cast<CInn*>(wnd.m_pCurProc), nullptr);
    GetUnitByIndex(1)->m_nIndex = 1;
    wnd.PopProc();
  }
}

TEST_P(TavernPeopleTest, MissionBoxTextsAndItsDamagedCases) {
  CBattleUnit* a = AddHero(2, 3, 101, true, "A");
  W().m_nDay = 10;
  W().m_pMission = new MissionRecord;
  W().m_pMission->nDeadlineDay = 15;
  W().m_pMission->nRewardGold = 800;
  W().m_pMission->nRewardExp = 120;
  W().m_nMissionUnitId = a->m_nCharId;
  CMissionDesc box;
  EXPECT_TRUE(box.m_bClosed);
  char want[512];
  std::snprintf(want, sizeof want, g_pszMissionDescFormat, "A", 5, 800, 120);
  // The box is opened twice without being closed in between, so the second opening has to replace
  // the text of the first.
  for (int opening = 0; opening < 2; ++opening) {
    box.OnBeginProc();
    EXPECT_FALSE(box.m_bClosed);
    ASSERT_NE(box.m_pText, nullptr);
    EXPECT_EQ(Text(box.m_pText), want) << "one text, not two stacked";
    EXPECT_EQ(Text(box.m_pName), "A");
  }
  box.OnLButtonUp();
  EXPECT_TRUE(box.m_bClosed);
  // An id that no unit has gives no text, but the box still opens. It must then get through a draw
  // without the text and close on a click, or the player would be stuck in it.
  W().m_nMissionUnitId = 555;  // nobody
  box.OnBeginProc();
  EXPECT_EQ(box.m_pText, nullptr);
  EXPECT_FALSE(box.m_bClosed);
  box.OnUpdate();
  box.OnRButtonUp();
  EXPECT_TRUE(box.m_bClosed);
  W().m_nMissionUnitId = a->m_nCharId;
  delete W().m_pMission;
  W().m_pMission = nullptr;  // a damaged save
  box.OnBeginProc();
  EXPECT_EQ(box.m_pText, nullptr);
}

TEST_P(TavernPeopleTest, ObjectiveBoxShowsTheLoadedScriptOrNothing) {
  CMissionMention box;
  // Without a script this box makes an empty text, unlike the mission box, which leaves the
  // pointer null. Closing drops the text again, so the next opening builds a new one.
  box.OnBeginProc();
  ASSERT_NE(box.m_pText, nullptr);
  EXPECT_EQ(Text(box.m_pText), "") << "no script loaded";
  box.OnLButtonUp();
  EXPECT_TRUE(box.m_bClosed);
  EXPECT_EQ(box.m_pText, nullptr);
  auto* t = new CTrigger;
  t->m_szObjective = "hold the bridge";
  W().m_pTriggleExecutor->m_pTrigger = t;
  box.OnBeginProc();
  EXPECT_EQ(Text(box.m_pText), "hold the bridge");
  box.OnRButtonUp();
  EXPECT_TRUE(box.m_bClosed);
}

// ---- recruiting ------------------------------------------------------------------

// Career c's base level is c / 3 + 1; of each three careers of one level the
// last is chosen.
TEST_P(TavernPeopleTest, CandidatesByLeaderLevelDayTiesAndGroup) {
  // t is the base level looked for. Draws 1, 5 and 2 give t itself, while 0 gives the top: 8 for a
  // leader of level 1, 27 for level 20. For t 5 careers 12 to 14 tie and 14 is taken; t 27 ends at
  // career 26, base level 9. The rows fit one more level per full 180 days: 720 / 180 = 4 turns 5
  // into 9. The leader of level 20 brings two more: 9 + 2 = 11 on day 179, 13 on day 360.
  struct Draw {
    int leader, day, r;
    int career, level, hp, mp;
  } const draws[] = {
      {1, 1, 1, 2, 1, 205, 74},        // t 1
      {1, 1, 0, 23, 8, 408, 291},      // t 8, the top a leader of level 1 reaches
      {1, 1, 5, 14, 5, 287, 342},      // t 5, the slighter group
      {1, 720, 5, 14, 9, 371, 586},    // four more levels by the day
      {1, 1260, 2, 5, 9, 437, 322},    // t 2, seven more by the day
      {20, 360, 0, 26, 13, 553, 446},  // t 27: above every template
      {20, 179, 0, 26, 11, 495, 384},
  };
  for (const Draw& d : draws) {
    GetUnitByIndex(0)->m_nLevel = d.leader;
    W().m_nDay = d.day;
    // Each candidate uses two draws, one for the template and one for the name. The first gets
    // name 7 and the sixth name 35, so both ends of the pool are checked.
    plat::test::QueueRand({d.r, 7, d.r, 1, d.r, 1, d.r, 1, d.r, 1, d.r, 35});
    CRecruit::MakeCandidates();
    const std::string at = std::to_string(d.leader) + "/" + std::to_string(d.day) + "/" + std::to_string(d.r);
    ASSERT_EQ(g_RecruitPool.GetSize(), 6) << at;
    const CBattleUnit* c = g_RecruitPool[0];
    EXPECT_EQ(c->m_nCareer, d.career) << at;
    EXPECT_EQ(c->m_nLevel, d.level) << at;
    EXPECT_EQ(c->m_nHP, d.hp) << at;
    EXPECT_EQ(c->m_nMaxHP, d.hp) << at;
    EXPECT_EQ(c->m_nMP, d.mp) << at;
    EXPECT_EQ(c->m_nMaxMP, d.mp) << at;
    EXPECT_EQ(c->Recruited(), 1);
    EXPECT_EQ(c->m_nSide, 1);
    EXPECT_EQ(c->m_strName, CString(g_pszRecruitNames[7]));
    EXPECT_EQ(g_RecruitPool[5]->m_strName, CString(g_pszRecruitNames[35]));
    // The pool is a global array of plain pointers: the candidates are deleted one by one and the
    // array is emptied, so the next row starts with nothing left over.
    for (int i = 0; i < g_RecruitPool.GetSize(); ++i) delete g_RecruitPool[i];
    g_RecruitPool.RemoveAll();
  }
}

TEST_P(TavernPeopleTest, NoTemplateUnderTheDrawOrNoDatabaseGivesNoCandidate) {
  std::vector<quel::tools::GoxCareerRecord> high;
  // All 27 templates have base level 9, above the 8 that a leader of level 1 can reach, so no draw
  // finds one.
  for (int c = 0; c < 27; ++c) high.push_back(TestCareer(c, "c" + std::to_string(c), {1, 1, 1, 1, 0, 0, 0, 0, 9, 0}));
  PutUnits(high);
  GetUnitByIndex(0)->m_nLevel = 1;  // t stays at most 8
  auto* screen = Push<CRecruit>();
  EXPECT_TRUE(g_RecruitPool.IsEmpty());
  EXPECT_EQ(screen->m_nSelected, -1);
  EXPECT_FALSE(screen->m_pRecruit->m_bEnabled);
  EXPECT_FALSE(g_bRecruitPoolExhausted) << "the next visit tries again";
  Press(screen->m_pRecruit);
  EXPECT_EQ(W().m_arUnits.GetSize(), 1);
  wnd.PopProc();
  Put("data/unit.gox", {1, 2, 3});
  CRecruit::MakeCandidates();
  EXPECT_TRUE(g_RecruitPool.IsEmpty());
  // An exhausted, empty pool opens with nothing selected.
  g_bRecruitPoolExhausted = TRUE;
  screen = Push<CRecruit>();
  EXPECT_EQ(screen->m_nSelected, -1);
  Press(screen->m_pRecruit);
  EXPECT_EQ(W().m_arUnits.GetSize(), 1);
}

TEST_P(TavernPeopleTest, AcceptanceTests) {
  CBattleUnit* leader = GetUnitByIndex(0);
  W().m_nStage = 2;
  // The draw picks the test, and each limit is tried on both sides: HP 299 and 300, attack 9 and
  // 10 against the candidate's 10, gold 9999 and 10000, level 4 and 5 against his 5. Gold 0 in the
  // accepted rows of the other tests shows that only the drawn test counts. Verdict 0 is a yes; 1
  // to 4 name the test that failed.
  struct Case {
    int r;
    int leaderHp, leaderAttack, gold, leaderLevel;
    int verdict;
  } const cases[] = {
      {0, 299, 50, 0, 99, 1},     {4, 300, 50, 0, 99, 0},      {1, 9999, 9, 0, 99, 2}, {1, 9999, 10, 0, 99, 0},
      {2, 9999, 50, 9999, 99, 3}, {2, 9999, 50, 10000, 99, 0}, {3, 9999, 50, 0, 4, 4}, {3, 9999, 50, 0, 5, 0},
  };
  auto* c = new CBattleUnit;
  c->Setup(3, 0, 1);
  // The attack in effect is what counts; base plus bonus says otherwise on both sides.
  c->m_nAttack = 10;
  c->m_nBaseAttack = 40;
  c->m_nBonusAttack = 0;
  c->m_nLevel = 5;
  g_RecruitPool.Add(c);
  auto* screen = Push<CRecruit>();
  for (const Case& k : cases) {
    leader->m_nHP = k.leaderHp;
    leader->m_nAttack = k.leaderAttack;
    // The base values would turn the verdicts round: 49 - 9 = 40 matches the candidate's 40 and
    // would pass, while 49 - 10 = 39 would fail. Comparing m_nAttack gives 2 and then 0.
    leader->m_nBaseAttack = 49 - k.leaderAttack;  // 40 against 9, 39 against 10
    leader->m_nBonusAttack = 0;
    W().m_nGold = k.gold;
    leader->m_nLevel = k.leaderLevel;
    plat::test::QueueRand({k.r});
    EXPECT_EQ(screen->TestAcceptance(), k.verdict) << k.r << " " << k.leaderHp << " " << k.gold;
  }
}

TEST_P(TavernPeopleTest, HiringTheLastCandidateExhaustsThePool) {
  // Ids 101 and 104 leave a gap, so a new id taken from the number of heroes or from the first
  // free place would not be 105.
  AddHero(2, 3, 101, true);
  AddHero(2, 3, 104, true);
  GetUnitByIndex(0)->m_nLevel = 1;
  W().m_nGold = 100000;
  W().m_nStage = 1;
  CInn* inn = Tavern();
  plat::test::QueueRand({1, 0, 1, 1, 1, 2, 1, 3, 1, 4, 1, 5});  // six of career 2 at level 1
  Press(inn->m_pButtons[CInn::kRecruit]);
  auto* screen = dynamic_cast<CRecruit*>(wnd.m_pCurProc);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(g_RecruitPool.GetSize(), 6);
  EXPECT_EQ(Text(screen->m_pPrice), "$ 1020");
  // Refused on the level test: nothing changes.
  GetUnitByIndex(0)->m_nLevel = 0;
  plat::test::QueueRand({3});
  Press(screen->m_pRecruit);
  EXPECT_EQ(g_RecruitPool.GetSize(), 6);
  EXPECT_EQ(W().m_nGold, 100000);
  GetUnitByIndex(0)->m_nLevel = 1;
  for (int hired = 1; hired <= 6; ++hired) {
    plat::test::QueueRand({3});
    Press(screen->m_pRecruit);
    ASSERT_EQ(g_RecruitPool.GetSize(), 6 - hired);
    CBattleUnit* u = W().m_arUnits[W().m_arUnits.GetSize() - 1];
    EXPECT_EQ(u->m_nCharId, 104 + hired) << "one above the greatest id";
    EXPECT_EQ(u->Recruited(), 1);
    EXPECT_EQ(u->m_nLevel, 1);
    EXPECT_EQ(u->m_nIndex, W().m_arUnits.GetSize() - 1);
    EXPECT_EQ(W().m_arPlayerIdx[W().m_arPlayerIdx.GetSize() - 1], u->m_nIndex);
  }
  EXPECT_EQ(W().m_nGold, 100000 - 6 * 1020);
  EXPECT_EQ(W().m_nUnitCount, 3 + 6);
  EXPECT_TRUE(g_bRecruitPoolExhausted);
  EXPECT_EQ(screen->m_nSelected, -1);
  EXPECT_FALSE(screen->m_pRecruit->m_bEnabled);
  Press(screen->m_pBackButton);
  EXPECT_EQ(wnd.m_pCurProc, inn);
  Frame();
  EXPECT_FALSE(inn->m_pButtons[CInn::kRecruit]->m_bEnabled);
}

TEST_P(TavernPeopleTest, RenameLimitCancelAndTheSkippedClick) {
  auto* a = new CBattleUnit;
  a->Setup(1, 0, 1);
  a->m_strName = g_pszRecruitNames[8];  // six bytes
  g_RecruitPool.Add(a);
  auto* screen = Push<CRecruit>();
  const RECT name = CHeroScreen::NameRect(0);
  const int x = (name.left + name.right) / 2, y = (name.top + name.bottom) / 2;
  // Ten letters meet a limit of six bytes: the name becomes "abcdef", and the name under the
  // portrait and the stats both have to follow.
  plat::test::QueueNameDialog("abcdefghij");
  Click(x, y);
  ASSERT_EQ(plat::test::NameDialogs().size(), 1u);
  EXPECT_EQ(plat::test::NameDialogs()[0].maxBytes, 6);
  EXPECT_EQ(a->m_strName, CString("abcdef"));
  EXPECT_EQ(Text(screen->m_pNames[0]), "abcdef");
  EXPECT_EQ(Text(screen->m_pStats[0]), "abcdef");
  // The dialog, whether it ends with a name or a cancel, leaves g_bSkipNextRename set, and the
  // next click uses the flag up wherever it lands. So this click opens nothing, and the one after
  // it opens the dialog again.
  Click(x, y);  // only clears the flag
  EXPECT_EQ(plat::test::NameDialogs().size(), 1u);
  plat::test::QueueNameDialogCancel();
  Click(x, y);
  EXPECT_EQ(plat::test::NameDialogs().size(), 2u);
  EXPECT_EQ(a->m_strName, CString("abcdef"));
  Click(300, 60);  // outside names and buttons: clears the flag again
  EXPECT_EQ(g_bSkipNextRename, 0);
  // The flag is global and a failed EXPECT does not stop the test, so it is cleared here in either
  // case for the tests that follow.
  g_bSkipNextRename = 0;
}

// ---- dismissal -------------------------------------------------------------------

TEST_P(TavernPeopleTest, DismissalListsRecruitsPagesAndLetsGo) {
  for (int id : {1, 5, 6}) AddHero(1, 3, id);
  for (int i = 0; i < 8; ++i) AddHero(2, 3, 101 + i, true, ("r" + std::to_string(i)).c_str());
  W().m_nGold = 777;
  W().m_nDay = 9;
  auto* screen = Push<CDismiss>();
  EXPECT_EQ(screen->ListedCount(), 8);
  EXPECT_TRUE(screen->m_pPageDown->m_bEnabled);
  Press(screen->m_pPageDown);
  EXPECT_EQ(Text(screen->m_pNames[0]), "r6");
  // The second page starts at r6, who is selected by the paging and so is the one to go. The seven
  // left still need two pages of six, but the view returns to the first.
  Press(screen->m_pDismiss);  // r6
  EXPECT_EQ(W().m_arUnits.GetSize(), 4 + 7);
  for (int i = 0; i < W().m_arUnits.GetSize(); ++i) EXPECT_NE(W().m_arUnits[i]->m_strName, CString("r6"));
  EXPECT_EQ(W().m_lstDeparted.GetCount(), 0) << "no revival for a dismissed hero";
  EXPECT_EQ(screen->ListedCount(), 7);
  EXPECT_EQ(screen->m_nFirst, 0);
  EXPECT_EQ(Text(screen->m_pNames[5]), "r5");
  EXPECT_FALSE(screen->m_pPageUp->m_bEnabled);
  EXPECT_TRUE(screen->m_pPageDown->m_bEnabled);
  EXPECT_EQ(W().m_nGold, 777);
  EXPECT_EQ(W().m_nDay, 9);
  while (screen->ListedCount() > 0) Press(screen->m_pDismiss);
  EXPECT_EQ(screen->m_nSelected, -1);
  EXPECT_FALSE(screen->m_pDismiss->m_bEnabled);
  EXPECT_EQ(W().m_arUnits.GetSize(), 4);
  Press(screen->m_pClose);
  Frame();
}

// ---- the screens as a player sees them, in both layouts --------------------------

class TavernPeopleScreens : public TavernPeopleTest {
 protected:
  void Expect(CGameProc* screen, const char* what) {
    screen->OnUpdate();  // the last frame without the cursor
    const std::string name = std::string(what) + (Is565() ? "_L565.png" : "_L555.png");
    EXPECT_SCREEN_MATCHES("town", name, BackAreaPng(RECT{0, 0, 640, 480}));
  }
};
GAME_WORLD_LAYOUTS(TavernPeopleScreens);

TEST_P(TavernPeopleScreens, RecruitingWithASelectedCandidate) {
  GetUnitByIndex(0)->m_nLevel = 1;
  W().m_nGold = 5000;
  W().m_nDay = 30;
  // Six pairs of template draw and name draw. Cell 1 shows the second pair: draw 0 gives t 8 and
  // so career 23, and 30 days add no level yet.
  plat::test::QueueRand({1, 0, 0, 1, 5, 2, 2, 3, 4, 8, 3, 35});
  auto* screen = Push<CRecruit>();
  Click(200, 150);  // cell 1
  Frame({{InputKind::Move, 600, 300}});
  Expect(screen, "recruit_selected");
}

TEST_P(TavernPeopleScreens, HeroChoiceConfirmPanel) {
  for (int i = 0; i < 3; ++i) AddHero(2 + i, 3 + i, 101 + i, true, ("r" + std::to_string(i)).c_str());
  auto* choice = Push<CMissionApoint>();
  Click(210, 150);  // cell 1
  Press(choice->m_pSend);
  Frame({{InputKind::Move, 600, 300}});
  Expect(choice, "mission_choice_confirm");
}

TEST_P(TavernPeopleScreens, TheOffer) {
  PutMissions({Mission(6, "Escort the caravan through the northern wood.")});
  W().m_nDay = 40;
  W().m_nGold = 2500;
  // No draw is queued: with one record in the list, any number modulo 1 is 0, so the same mission
  // is shown each time.
  auto* brief = Push<CMissionBrief>();
  Frame({{InputKind::Move, 600, 300}});
  Expect(brief, "mission_offer");
}

TEST_P(TavernPeopleScreens, MissionBoxOverTheWorldMap) {
  // The package is closed while the folder is written anew with the world map and the tavern
  // pictures, then opened again from the new Data.slg.
  pkg.Close();
  std::vector<quel::tools::WorldMapFile> extra;
  for (auto& e : quel::tools::TavernPeoplePictures()) extra.push_back({e.name, e.data, true});
  WriteWorldMapFolder(prog, nullptr, extra);
  ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
  CBattleUnit* a = AddHero(2, 3, 101, true, "Ardo");
  W().m_nDay = 10;
  W().m_pMission = new MissionRecord;
  W().m_pMission->nDeadlineDay = 15;
  W().m_pMission->nRewardGold = 800;
  W().m_pMission->nRewardExp = 120;
  W().m_nMissionUnitId = a->m_nCharId;
  auto* map = new CControlMapProc;
  map->m_bFirstEntry = FALSE;
  wnd.PushProc(map);
  Frame();
  Click(16, 420);
  ASSERT_FALSE(map->m_MissionDesc.m_bClosed);
  Frame({{InputKind::Move, 600, 300}});
  Expect(map, "mission_box");
}

}  // namespace
