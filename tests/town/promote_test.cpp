// The transfer choice and the job-change hall over a game state built here,
// with unit and card databases from the project's writers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/PlayWnd.h"
#include "mfc/mfc_app.h"
#include "plat/input_queue.h"
#include "plat/test_hooks_media.h"
#include "support/screen_compare.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/button_strip.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/wav_writer.h"
#include "town/EmployeeGroup.h"
#include "town/PromoteProc.h"
#include "town/TransGroup.h"
#include "vantrel/input.h"
#include "vantrel/sound.h"
#include "vantrel/textview.h"
#include "world/Options.h"
#include "world/RealCards.h"
#include "world/helpers/game_world_fixture.h"

namespace {

using quel::tools::CrdAttackRecord;

TEST(TransferCandidates, LinksPricesAndCareersOfNoNode) {
  // A want of -1 means no candidate in that place, yet a price is still worked out for it: 42 at
  // level 10 has no first candidate but a first price of 2200. Career 24 shows that the level
  // gates the candidate and not the price, since 23 appears at level 38 while the three prices
  // stay as they were at 37.
  struct Row {
    int career, level;
    int want[3];
    int price[3];
  } const rows[] = {
      {40, 5, {47, 41, -1}, {0, 600, 800}},         {46, 30, {43, 42, -1}, {7600, 5400, 4000}},
      {42, 10, {-1, 41, -1}, {2200, 4600, 5400}},    // candidate 1 absent, 2 shown
      {24, 37, {-1, -1, -1}, {5400, 13000, 13000}},  // no link: required level 0
      {24, 38, {23, -1, -1}, {5400, 13000, 13000}}, {0, 2, {16, -1, -1}, {0, 600, 800}},
      {9, 8, {17, 22, -1}, {0, 1200, 2600}},
  };
  for (const Row& r : rows) {
    const TransferCandidates c = TransferCandidatesOf(r.career, r.level);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(c.nCareer[k], r.want[k]) << r.career << "@" << r.level << " link " << k;
      EXPECT_EQ(c.nPrice[k], r.price[k]) << r.career << "@" << r.level << " link " << k;
    }
  }
  // At level 99 it is not a level requirement that empties the result; these careers have no node
  // to start from.
  for (int career : {27, 28, 33, 54, -1}) {
    const TransferCandidates c = TransferCandidatesOf(career, 99);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(c.nCareer[k], -1) << career;
  }
  // A link to a career that is no node of the tree offers nothing there.
  const int saved = g_CareerTreeA[0].nLinks[1];
  // The tree is a global table that other tests read too, so the old link is saved and put back
  // straight after the call, before the checks. Career 40 is looked up in node 0, and its link 1
  // otherwise gives 41 as the second candidate.
  g_CareerTreeA[0].nLinks[1] = 99;
  const TransferCandidates c = TransferCandidatesOf(40, 99);
  g_CareerTreeA[0].nLinks[1] = saved;
  EXPECT_EQ(c.nCareer[0], 47);
  EXPECT_EQ(c.nCareer[1], -1);
  EXPECT_EQ(c.nPrice[1], 400);  // required level 0 against the base of 2
}

TEST(CompareTables, SameCareersLevelsAndLinkSetsAsTheTrees) {
  // One set spans both passes of the loop, so a career repeated within one table or between the
  // two makes the insert fail.
  std::set<int> seen;
  for (BOOL outside : {TRUE, FALSE}) {
    const auto table = CompareTable(outside);
    EXPECT_EQ(table.size(), outside ? 28u : 13u);
    for (const CompareNode& n : table) {
      EXPECT_EQ(IsOutsideCareerTree(n.nCareer), outside) << n.nCareer;
      const auto tree = CareerTreeOf(n.nCareer);
      const int i = FindCareerNode(tree, n.nCareer);
      // The index is used on the tree just below, so a career without a node has to end the test
      // here instead of reading outside the array.
      ASSERT_GE(i, 0) << n.nCareer;
      EXPECT_TRUE(seen.insert(n.nCareer).second) << n.nCareer;
      EXPECT_EQ(n.nRequiredLevel, tree[size_t(i)].nRequiredLevel) << n.nCareer;
      // The tables may list a node's links in another order than the trees. A multiset ignores the
      // order but still counts repeats, which a plain set would hide.
      std::multiset<int> mine(n.nLinks, n.nLinks + 4), theirs(tree[size_t(i)].nLinks, tree[size_t(i)].nLinks + 4);
      EXPECT_EQ(mine, theirs) << n.nCareer;
    }
  }
  EXPECT_EQ(seen.size(), 14u + 14u + 13u);  // every node of the three trees
}

// Careers 0 to 53, with job cards, a skill and magic cards for 47.
class PromoteTest : public GameWorldTest {
 protected:
  // Writes the data and picture files first, then makes the world. Gold and day come last because
  // they belong to the world that NewWorld leaves in g_pGameWorld; the tests count from 1000 gold
  // and day 7.
  void SetUp() override {
    GameWorldTest::SetUp();
    std::vector<quel::tools::GoxCareerRecord> careers;
    // Records by position: record c is career c.
    for (int c = 0; c < 54; ++c)
      careers.push_back(TestCareer(c, "career" + std::to_string(c), {10 + c, 20 + c, 30 + c, 4, 0, 0, 0, 0, 0, 0}));
    PutUnits(careers);
    quel::tools::CrdFileRecord cards;
    // Only job0 belongs to career 47. The others carry 99, which is beyond the 54 careers, so a
    // hero who becomes 47 can match job0 alone.
    for (int i = 0; i < kJobCardCount; ++i) cards.attacks.push_back(Card("job" + std::to_string(i), i == 0 ? 47 : 99));
    // These follow the job cards in the same list, so their indexes depend on how many cards come
    // before them. The magic walk test names the first two as 30 and 31, and a card added ahead of
    // them would shift those numbers.
    for (const char* m : {"spark", "flare", "blaze"}) cards.attacks.push_back(Card(m, 47));
    quel::tools::CrdSkillRecord skill;
    skill.name = "sharp eye";
    skill.career = 47;
    cards.skills.push_back(skill);
    Put("data/nc.crd", quel::tools::WriteCardDb(cards));

    std::vector<quel::tools::ZipEntry> entries;
    auto picture = [&](const char* name, int w, int h) {
      entries.push_back(Entry(name, quel::tools::EncodeBmp24(quel::tools::MakePlaceholder(w, h, name))));
    };
    for (const char* b : {"MainUI\\b2.bmp", "MainUI\\zz101.bmp", "MainUI\\zz105.bmp", "MainUI\\zz202.bmp",
                          "MainUI\\zz203.bmp", "MainUI\\xtc106.bmp", "MainUI\\xtc107.bmp"})
      entries.push_back(Entry(b, quel::tools::EncodeBmp24(quel::tools::MakeButtonStrip(30, 20, "b"))));
    for (int c = 40; c < 54; ++c) {
      char name[32];
      std::snprintf(name, sizeof name, "MainUI\\Career%02d.bmp", c);
      entries.push_back(Entry(name, quel::tools::EncodeBmp24(quel::tools::MakeButtonStrip(36, 24, std::to_string(c)))));
    }
    picture("MainUI\\zz201.bmp", 640, 480);
    picture("MainUI\\zz301.bmp", 640, 480);
    picture("MainUI\\zz302.bmp", 640, 480);
    // The bars start at 1, which leaves pixel (0, 0) in the key colour. The middle is left
    // unpainted as well, so the picture is a border with the panel showing through.
    quel::tools::Picture frame(164, 258);  // keyed on black, pixel (0, 0)
    frame.FillRect(1, 1, 163, 4, {250, 220, 0});
    frame.FillRect(1, 254, 163, 257, {250, 220, 0});
    frame.FillRect(1, 1, 4, 257, {250, 220, 0});
    frame.FillRect(160, 1, 163, 257, {250, 220, 0});
    entries.push_back(Entry("MainUI\\zz304.bmp", quel::tools::EncodeBmp24(frame)));
    picture("MainUI\\ts03.bmp", 322, 204);
    picture("MainUI\\ts17.bmp", 322, 204);
    picture("MainUI\\sd2.bmp", 200, 60);
    PutPackage(entries);
    NewWorld();
    g_pGameWorld->m_nGold = 1000;
    g_pGameWorld->m_nDay = 7;
  }
  void TearDown() override {
    // The hall goes first, so that its destructor still runs with the fixture's world and devices
    // in place.
    hall.reset();
    GameWorldTest::TearDown();
  }
  static quel::tools::ZipEntry Entry(const char* name, std::vector<uint8_t> data) {
    quel::tools::ZipEntry e;
    e.name = name;
    e.data = std::move(data);
    return e;
  }
  static CrdAttackRecord Card(const std::string& name, int career) {
    CrdAttackRecord a;
    a.name = name;
    a.text2 = name + " says";
    a.career = career;
    a.mpCost = 1;
    return a;
  }
  // Side 1 is what the hall lists; a unit on side 2 is not counted. Name and level are set after
  // Setup so that nothing Setup writes can replace them, and the unit is then handed to the world
  // and not deleted here.
  CBattleUnit* AddHero(int career, int level, int side = 1, const char* name = "hero") {
    auto* u = new CBattleUnit;
    u->Setup(career, 0, side);
    u->m_strName = name;
    u->m_nLevel = level;
    g_pGameWorld->AddUnit(u);
    return u;
  }
  // Runs the hall without a window, calling its start by hand. Assigning over a live hall would
  // build the new one before the old one is destroyed, so a test that opens a second hall resets
  // the first.
  void Begin() {
    hall = std::make_unique<CPromoteProc>();
    hall->OnBeginProc();
  }
  // A release at (x, y) after a frame drawn there.
  void Click(int x, int y) {
    plat::PushInput({plat::InputKind::Move, x, y});
    // Takes the queued move into g_pInput; without it the hall would still work with the earlier
    // mouse position.
    g_pInput->Update();
    hall->OnUpdate();
    // The release goes straight to the hall, with no button press queued before it.
    hall->OnLButtonUp();
  }
  static POINT Centre(const CBtn3State* b) {
    return {(b->m_rcRect.left + b->m_rcRect.right) / 2, (b->m_rcRect.top + b->m_rcRect.bottom) / 2};
  }
  // Aims at the button's place whether or not it is enabled, so it also serves to show that a
  // disabled button does nothing.
  void Press(const CBtn3State* b) {
    const POINT p = Centre(b);
    Click(p.x, p.y);
  }

  // Stays null in the exit test, where the halls belong to a CPlayWnd that deletes them; owning
  // them here too would delete them twice.
  std::unique_ptr<CPromoteProc> hall;
};
GAME_WORLD_LAYOUTS_ONE(PromoteTest);

TEST_P(PromoteTest, TransferGroupSelectsOnlyShownCandidatesAndFillsPanels) {
  // The same case as a row of the price table: 42 at level 10 has no first candidate, and 41 for
  // 4600 as the second.
  CBattleUnit* hero = AddHero(42, 10);
  CTransGroup group(0);
  ASSERT_TRUE(group.Create(hero));
  EXPECT_EQ(group.GetCount(), 4);
  EXPECT_FALSE(group.m_pCandidate[0]->m_bVisible);
  EXPECT_TRUE(group.m_pCandidate[1]->m_bVisible);
  EXPECT_TRUE(group.HasCandidate());
  EXPECT_EQ(group.m_nSelCareer, -1);  // none while candidate 1 is absent
  EXPECT_EQ(std::string(group.m_pCandidate[1]->m_pSlots[0].text), "career41");
  EXPECT_EQ(std::string(group.m_pCandidate[1]->m_pSlots[1].text), "4600");
  // Slot 3 shows the first value of the career's record, 10 + 41 = 51.
  EXPECT_EQ(std::string(group.m_pCandidate[1]->m_pSlots[3].text), "51");
  // On the hero's own panel slot 1 holds the level, where a candidate's panel holds the price.
  EXPECT_EQ(std::string(group.m_pHero->m_pSlots[1].text), "10");

  POINT miss{100, 200};  // over hidden candidate 1
  plat::PushInput({plat::InputKind::Move, miss.x, miss.y});
  g_pInput->Update();
  group.SelectCandidateAtMouse();
  EXPECT_EQ(group.m_nSelCareer, -1);
  // This point lies over candidate 2, which is shown, so the same call now selects it.
  plat::PushInput({plat::InputKind::Move, 300, 200});
  g_pInput->Update();
  group.SelectCandidateAtMouse();
  EXPECT_EQ(group.m_nSelCareer, 41);
  EXPECT_EQ(group.m_nSelPrice, 4600);
  EXPECT_TRUE(group.m_pCandidate[1]->m_bSelected);
  // The selected panel stops being still while the others remain so; the two flags have to change
  // together.
  EXPECT_FALSE(group.m_pCandidate[1]->m_bStill);
  EXPECT_TRUE(group.m_pCandidate[2]->m_bStill);

  // A hero of no node: nothing offered, nothing selected.
  hero->m_nCareer = 30;
  // Changing the career on the unit alone does not refresh the group. SetUnit works out the
  // candidates again and drops the earlier selection of 41.
  group.SetUnit(hero);
  EXPECT_FALSE(group.HasCandidate());
  EXPECT_EQ(group.m_nSelCareer, -1);
}

TEST_P(PromoteTest, TheChangeKeepsLevelAndHpAndGivesTheCareersCards) {
  CBattleUnit* hero = AddHero(40, 12);
  // HP is set below its maximum and MP to zero so that the change shows what it does to each: HP
  // stays at 150, while MP is filled to the new maximum.
  hero->m_nMaxHP = 200;
  hero->m_nHP = 150;
  hero->m_nMP = 0;
  AddHero(41, 3, 2, "enemy");
  // With the player stopped, the hall has no music to pause or resume in this test.
  g_MusicPlayer.Stop();
  Begin();
  EXPECT_EQ(hall->m_nHeroCount, 1);
  EXPECT_EQ(g_pGameWorld->m_nDay, 8);
  // The box shows the day of arrival, 7, although the visit has already moved the world on to day
  // 8.
  EXPECT_EQ(hall->m_pDayBox->GetText(), "7" + std::string(g_strDays));
  EXPECT_FALSE(hall->m_pScrollLeft->m_bEnabled);
  EXPECT_FALSE(hall->m_pScrollRight->m_bEnabled);

  Click(150, 100);  // hero slot 0
  ASSERT_EQ(hall->m_nPage, 1);
  // The first candidate is selected as the page opens, so the confirm button can be pressed
  // without picking a panel.
  EXPECT_EQ(hall->m_nSelCareer, 47);
  EXPECT_EQ(hall->m_nSelPrice, 0);
  EXPECT_TRUE(hall->m_pConfirm->m_bEnabled);
  EXPECT_FALSE(hall->m_pPrevHero->m_bEnabled);
  EXPECT_FALSE(hall->m_pNextHero->m_bEnabled);
  Press(hall->m_pConfirm);

  EXPECT_EQ(hall->m_nPage, 0);
  EXPECT_EQ(hero->m_nCareer, 47);
  EXPECT_EQ(hero->m_nLevel, 12);
  EXPECT_EQ(hero->m_nHP, 150);
  // The maximum may grow with the new career but must not fall below the old 200.
  EXPECT_GE(hero->m_nMaxHP, 200);
  EXPECT_EQ(hero->m_nMP, hero->m_nMaxMP);
  // Indexed by career: the one just left, 40, is marked as learned.
  EXPECT_TRUE(hero->m_bLearned[40]);
  EXPECT_EQ(g_pGameWorld->m_nGold, 1000);  // a price of 0 takes nothing
  ASSERT_TRUE(hero->m_pJobCard);
  EXPECT_EQ(std::string(hero->m_pJobCard->m_strName), "job0");
  ASSERT_TRUE(hero->m_pSkillInUse);
  EXPECT_EQ(std::string(hero->m_pSkillInUse->m_strName), "sharp eye");
  ASSERT_EQ(hero->m_arMagicInUse.GetSize(), 3);
  EXPECT_EQ(std::string(hero->m_arMagicInUse[2]->m_strName), "blaze");
  // Going back to the hero page clears the selection, so that 47 cannot carry over to the next
  // hero.
  EXPECT_EQ(hall->m_nSelCareer, -1);
}

TEST_P(PromoteTest, MagicWalkStopsAtTheFirstHeldCardAndFillsOwnedAfterThree) {
  // The career's magic cards sit at 30, 31 and 32. With 31 held, the walk adds 30, meets 31 and
  // stops, which leaves two in use. With 1, 2 and 3 in use there is no room, so the three new
  // cards go to the owned list.
  struct Row {
    const char* what;
    std::vector<int> inUse;  // list indexes held in use before the change
    std::vector<int> owned;
    int wantInUse, wantOwned;
  } const rows[] = {
      {"holds the first: nothing", {}, {30}, 0, 1},
      {"holds the second: only the first", {31}, {}, 2, 0},
      {"three in use: into owned", {1, 2, 3}, {}, 3, 3},
  };
  for (const Row& r : rows) {
    // A fresh world for each row keeps out the earlier hero, so slot 0 is this row's hero.
    NewWorld();
    g_pGameWorld->m_nGold = 1000;
    CBattleUnit* hero = AddHero(40, 5);
    for (int i : r.inUse) {
      auto* m = new CRealMagic;
      // Only the list index is filled in, so it is the index that marks a card as already held.
      m->m_nListIndex = i;
      hero->m_arMagicInUse.Add(m);
    }
    for (int i : r.owned) {
      auto* m = new CRealMagic;
      m->m_nListIndex = i;
      hero->m_arMagic.Add(m);
    }
    Begin();
    Click(150, 100);
    Press(hall->m_pConfirm);
    EXPECT_EQ(hero->m_nCareer, 47) << r.what;
    EXPECT_EQ(hero->m_arMagicInUse.GetSize(), r.wantInUse) << r.what;
    EXPECT_EQ(hero->m_arMagic.GetSize(), r.wantOwned) << r.what;
    // Closed before the next pass replaces the world this hall was opened on.
    hall.reset();
  }
}

TEST_P(PromoteTest, GoldRefusalChangesNothingAndScrollingMovesByOne) {
  // The page has room for five names, so six heroes allow exactly one scroll step, and the
  // different name of the sixth shows where it ended.
  for (int i = 0; i < 6; ++i) AddHero(42, 10, 1, i == 5 ? "last" : "hero");
  CBattleUnit* companion = AddHero(41, 9);
  companion->m_nCareer = 30;
  companion->m_strName = g_strCompanionName;
  g_pGameWorld->m_nGold = 100;
  Begin();
  EXPECT_EQ(hall->m_nHeroCount, 6);  // the companion is left out
  EXPECT_TRUE(hall->m_pScrollRight->m_bEnabled);
  Press(hall->m_pScrollRight);
  EXPECT_EQ(hall->m_nFirstShown, 1);
  EXPECT_FALSE(hall->m_pScrollRight->m_bEnabled);
  EXPECT_TRUE(hall->m_pScrollLeft->m_bEnabled);
  // The arrow is disabled now, so a second press must not move the list past the last hero.
  Press(hall->m_pScrollRight);
  EXPECT_EQ(hall->m_nFirstShown, 1);
  EXPECT_EQ(hall->m_pNames[4]->GetText(), "last");

  // Slots are 81 pixels apart from x = 127, so this is x = 456, in the fifth slot. With the list
  // scrolled by one, slot index 4 means hero 1 + 4 = 5.
  Click(127 + 81 * 4 + 5, 100);  // the sixth hero
  ASSERT_EQ(hall->m_nPage, 1);
  EXPECT_EQ(hall->m_nSelHero, 5);
  EXPECT_TRUE(hall->m_pPrevHero->m_bEnabled);
  EXPECT_FALSE(hall->m_pNextHero->m_bEnabled);
  EXPECT_EQ(hall->m_nSelCareer, -1);
  // The button depends on a candidate being shown, not on one being selected, so confirming has to
  // cope with a selection of -1.
  EXPECT_TRUE(hall->m_pConfirm->m_bEnabled);  // candidate 2 shows
  Press(hall->m_pConfirm);                    // nothing selected: nothing done
  Click(300, 300);                            // candidate 2: 41 for 4600
  EXPECT_EQ(hall->m_nSelCareer, 41);
  // The price of 4600 is more than the 100 gold held. The page stays open, and neither the gold
  // nor the career is touched.
  Press(hall->m_pConfirm);  // refused
  EXPECT_EQ(hall->m_nPage, 1);
  EXPECT_EQ(g_pGameWorld->m_nGold, 100);
  EXPECT_EQ(GetUnitByIndex(5)->m_nCareer, 42);
  Press(hall->m_pPrevHero);
  EXPECT_EQ(hall->m_nSelHero, 4);
  EXPECT_TRUE(hall->m_pNextHero->m_bEnabled);
}

TEST_P(PromoteTest, TreeOpensOverThePageAndSelectionFollowsReleasesUnderIt) {
  AddHero(46, 30);
  Begin();
  Click(150, 100);
  EXPECT_EQ(hall->m_nSelCareer, 43);
  Press(hall->m_pTreeButton);
  ASSERT_TRUE(hall->m_pTree);
  EXPECT_TRUE(dynamic_cast<CEmployeeGroupA*>(hall->m_pTree));
  // The open tree takes the place of the transfer page: its panels are hidden, and back and
  // confirm are disabled until the tree is closed.
  EXPECT_FALSE(hall->m_pTrans->m_bVisible);
  EXPECT_FALSE(hall->m_pBack->m_bEnabled);
  EXPECT_FALSE(hall->m_pConfirm->m_bEnabled);
  Click(300, 300);  // under the tree, at candidate 2
  // The hidden panels still react to a release, so the selection moves from 43 to 42 and shows
  // once the tree is closed.
  EXPECT_EQ(hall->m_nSelCareer, 42);
  Press(hall->m_pTreeClose);
  // Closing hides the tree but keeps the object, so the pointer can still be read.
  EXPECT_FALSE(hall->m_pTree->m_bVisible);
  EXPECT_TRUE(hall->m_pTrans->m_bVisible);
  EXPECT_TRUE(hall->m_pConfirm->m_bEnabled);
  EXPECT_TRUE(hall->m_pTrans->m_pCandidate[1]->m_bSelected);
  Press(hall->m_pBack);
  EXPECT_EQ(hall->m_nPage, 0);
}

TEST_P(PromoteTest, NoListedHeroBuildsNoTransferPage) {
  AddHero(40, 5, 2);
  Begin();
  EXPECT_EQ(hall->m_nHeroCount, 0);
  // With nobody to show, the transfer group is left null, so the click on the empty slot below
  // must not try to open its page.
  EXPECT_EQ(hall->m_pTrans, nullptr);
  Click(150, 100);
  EXPECT_EQ(hall->m_nPage, 0);
}

TEST_P(PromoteTest, MusicPausedWhileOpenAndResumedAfter) {
  AddHero(40, 5);
  const std::string music = prog.path() + "/sound/slg002.mp3";
  prog.Write("sound/readme.txt", "");
  ASSERT_TRUE(
      quel::tools::WriteBytes(music, quel::tools::Mp3Bytes(quel::tools::ToneSamples(440, 500, 22050, 1), 22050, 1)));
  ASSERT_TRUE(g_MusicPlayer.Initialize(music.c_str()));
  g_MusicPlayer.Play(TRUE);
  // Counts music events alone, so button sounds do not disturb the result. The event list is not
  // cleared during the test, so the counts are running totals.
  auto count = [](plat::test::SoundEvent::Kind kind) {
    int n = 0;
    for (const auto& e : plat::test::SoundEvents()) n += e.source == plat::test::SoundEvent::Music && e.kind == kind;
    return n;
  };
  Begin();
  EXPECT_EQ(count(plat::test::SoundEvent::Pause), 1);
  EXPECT_EQ(count(plat::test::SoundEvent::Resume), 0);
  hall.reset();
  EXPECT_EQ(count(plat::test::SoundEvent::Resume), 1);
  g_MusicPlayer.Stop();
  // A stopped player is left alone both ways.
  Begin();
  hall.reset();
  EXPECT_EQ(count(plat::test::SoundEvent::Pause), 1);
  EXPECT_EQ(count(plat::test::SoundEvent::Resume), 1);
  // Two visits from day 7.
  EXPECT_EQ(g_pGameWorld->m_nDay, 9);  // a day per visit
}

// The window the hall pops itself from.
class TestApp : public CWinApp {};

TEST_P(PromoteTest, ExitPopsAndANewHallKeepsItsOwnFrame) {
  AddHero(40, 5);
  TestApp app;
  auto* wnd = new CPlayWnd;
  app.m_pMainWnd = wnd;
  // The window owns the hall once it is pushed, so a unique_ptr must not hold it.
  auto* first = new CPromoteProc;
  wnd->PushProc(first);
  wnd->UpdateFrame();
  ASSERT_EQ(wnd->m_pCurProc, first);
  const POINT exit = Centre(first->m_pExit);
  plat::PushInput({plat::InputKind::Move, exit.x, exit.y});
  g_pInput->Update();
  first->OnLButtonUp();  // deletes it
  // From here on first points to a deleted object, so the checks go through the window and the
  // global frame pointer.
  EXPECT_EQ(wnd->m_pCurProc, nullptr);
  EXPECT_EQ(g_pTransSelectFrame, nullptr);
  auto* second = new CPromoteProc;
  wnd->PushProc(second);
  EXPECT_NE(g_pTransSelectFrame, nullptr);
  // Two frames run with the second hall in place, to show that its frame picture outlives the end
  // of the first hall.
  wnd->UpdateFrame();
  wnd->UpdateFrame();
  wnd->DestroyAllProcs();
  EXPECT_EQ(g_pTransSelectFrame, nullptr);
  // Cleared before the delete, so the application object is not left pointing at a deleted window.
  app.m_pMainWnd = nullptr;
  delete wnd;
}

TEST_P(PromoteTest, ComparisonListInLinkOrder) {
  AddHero(40, 5);
  hall = std::make_unique<CPromoteProc>();
  // This list starts with 41 and then 47, while the transfer page offers 47 first. The level plays
  // no part in this call, which is given a career alone.
  hall->BuildCandidateList(40);
  ASSERT_EQ(hall->m_arCandidates.GetSize(), 2);
  EXPECT_EQ(hall->m_arCandidates[0], 41);
  EXPECT_EQ(hall->m_arCandidates[1], 47);
  hall->BuildCandidateList(30);
  EXPECT_EQ(hall->m_arCandidates.GetSize(), 0);

  // The boxes only tests make.
  CSingleTextView boxes[8];
  // The boxes are locals of this test, lent to the hall in place of ones it would own.
  for (int i = 0; i < 8; ++i) hall->m_pCompare[i] = &boxes[i];
  hall->ShowComparison();
  EXPECT_EQ(hall->m_nSelCareer, 41);
  EXPECT_EQ(boxes[0].GetText(), "career40-->career41");
  // The old and the new value of the same stat: 10 + 40 and 10 + 41.
  EXPECT_EQ(boxes[3].GetText(), "50-->51");
  GetUnitByIndex(0)->m_nCareer = 30;
  hall->ShowComparison();
  EXPECT_EQ(hall->m_nSelCareer, -1);
  EXPECT_EQ(boxes[0].GetText(), "");
  // The boxes are gone when the test returns, but the hall lives until TearDown, so it must not
  // keep pointers to them.
  for (auto*& b : hall->m_pCompare) b = nullptr;
}

// The pages as a player sees them, in both layouts.
class PromoteScreenTest : public PromoteTest {
 protected:
  void Expect(const char* what) {
    // Each pixel layout has its own reference picture, since the same colours are stored with
    // different precision in 565 and 555.
    const std::string name = std::string("promote_") + what + (Is565() ? "_L565.png" : "_L555.png");
    EXPECT_SCREEN_MATCHES("town", name, BackAreaPng(RECT{0, 0, 640, 480}));
  }
};
GAME_WORLD_LAYOUTS(PromoteScreenTest);

TEST_P(PromoteScreenTest, HeroPageScrolledTransferPageAndTree) {
  for (int i = 0; i < 6; ++i) AddHero(40, 5, 1, i == 5 ? "last" : "hero");
  Begin();
  Press(hall->m_pScrollRight);
  // The frame inside Press was drawn before the release took effect, so another is needed to get
  // the scrolled list on screen.
  hall->OnUpdate();
  Expect("heroes_scrolled");

  Click(150, 100);
  ASSERT_EQ(hall->m_nPage, 1);
  hall->OnUpdate();
  Expect("transfer");  // 47 selected, 41 beside it

  InitCareerTrees();  // the strip's names and stats, as start-up fills them
  Press(hall->m_pTreeButton);
  // The mouse stays where the click left it, so the next frame still finds it over the icon and
  // shows the info box.
  Click(180, 225);  // over icon 47
  hall->OnUpdate();
  ASSERT_TRUE(hall->m_pTree->m_pInfo->m_bVisible);
  Expect("tree");
}

}  // namespace
