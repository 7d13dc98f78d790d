// The actions that end a battle and move the game between stages, run from
// the poll of a stage screen inside the real frame loop: the screens pushed
// and popped, the game state after each, and two more frames afterwards so
// that the address sanitizer sees any use of what they retired.
#include <string>
#include <vector>

#include "battle/MissionProc.h"
#include "battle/MusterProc.h"
#include "battle/WalkProc.h"
#include "helpers/action_fixture.h"
#include "map/ControlMapProc.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/wav_writer.h"
#include "world/Options.h"

namespace {

using plat::test::SoundEvent;
using quel::tools::KrtRecord;

class StageFlowTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    if (HasFatalFailure()) return;
    companion_ = AddUnit(1, 1, {5, 8});
    AddUnit(101, 0, {9, 12});
    AddUnit(6, 2, {2, 2});
    for (CBattleUnit* u : {leader_, companion_}) OnMap(u);
    // The next stage's first story script.
    quel::tools::KrtFile next;
    next.mapFileName = "actions.krm";
    next.triggers.push_back({});
    next.triggers.back().actions.push_back(Rec(20034, {"CA5", "ID7:New", "1", "SD0", "XX0", "0"}));
    Put("data/ts002_01.krt", quel::tools::WriteStageScript(next));
    for (const char* wav : {"sound/p48.wav", "sound/p49.wav", "sound/p50.wav", "slg_sound/p19.wav"})
      Put(wav, quel::tools::WavBytes({}, quel::tools::ToneSamples(440, 60, 22050, 1)));
    Put("sound/slg002.mp3", quel::tools::Mp3Bytes(quel::tools::ToneSamples(330, 200, 22050, 1), 22050, 1));
  }
  void TearDown() override {
    plat::test::RemovePresentHook(hook_);
    ActionTest::TearDown();
  }
  // The party clicks once the result panel's sound has started.
  void ClickOnThePanel() {
    hook_ = plat::test::OnPresent([this](uint64_t) {
      if (!clicked_ && SoundsStarted("p48.wav") > 0) {
        plat::PushInput({plat::InputKind::LUp, 320, 240});
        clicked_ = true;
      }
    });
  }
  static int Computers() {
    int n = 0;
    for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i) n += g_pGameWorld->m_arUnits[i]->m_nSide == 0;
    return n;
  }

  CBattleUnit* companion_ = nullptr;
  int hook_ = -1;
  bool clicked_ = false;
};

TEST_P(StageFlowTest, VictoryThenTheWorldMapInOneTrigger) {
  PutAnimation("effectflic/win.flc", 40, 20, 3, {250, 200, 40});
  PutAnimation("effectflic/winalpha.flc", 40, 20, 4, {90, 90, 90});
  ClickOnThePanel();
  const std::vector<KrtRecord> actions = {Rec(20010, {"RS0"}), Rec(20009, {"ST4"}), Rec(20020)};
  StartStage(OneTrigger({Rec(COND_ALWAYS)}, actions));
  CTrigger* script = g_pGameWorld->m_pTriggleExecutor->m_pTrigger;
  Frames(1);
  EXPECT_TRUE(clicked_);
  CGameWorld& w = *g_pGameWorld;
  EXPECT_NE(dynamic_cast<CControlMapProc*>(Current()), nullptr);
  EXPECT_EQ(app_.m_pPlayWnd->m_procList.GetCount(), 2);
  EXPECT_EQ(g_pCurMap, nullptr);
  EXPECT_EQ(w.m_nStoryStage, 5);
  EXPECT_EQ(w.m_nTurn, 0);
  EXPECT_EQ(Computers(), 0);
  EXPECT_EQ(w.m_arThirdIdx.GetSize(), 0);
  EXPECT_EQ(w.m_nUnitCount, 2);
  EXPECT_EQ(leader_->m_bOnMap, 0);
  EXPECT_EQ(companion_->m_bOnMap, 0);
  // The victory stays pending; the world map is done; nothing after it ran.
  EXPECT_EQ(Pending(script, 0), 1);
  EXPECT_EQ(Pending(script, 1), 0);
  EXPECT_EQ(Pending(script, 2), 1);
  EXPECT_EQ(w.m_bScriptFlag, 0);
  EXPECT_EQ(SoundsStarted("p49.wav"), 1);
  bool townMusic = false;
  for (const auto& e : plat::test::SoundEvents())
    townMusic |=
        e.source == SoundEvent::Music && e.kind == SoundEvent::Play && e.path.find("slg002.mp3") != std::string::npos;
  EXPECT_TRUE(townMusic);
  Frames(2);
}

TEST_P(StageFlowTest, DefeatEndsTheBattleBeforeItsAnimationsThenTheGame) {
  PutAnimation("effectflic/lost.flc", 40, 20, 3, {200, 30, 30});
  PutAnimation("effectflic/lostalpha.flc", 40, 20, 4, {90, 90, 90});
  int computersDuringAnimation = -1;
  hook_ = plat::test::OnPresent([&](uint64_t) {
    if (computersDuringAnimation < 0 && SoundsStarted("p19.wav") > 0) computersDuringAnimation = Computers();
  });
  StartStage(OneTrigger({Rec(COND_ALWAYS)}, {Rec(20010, {"RS1"}), Rec(20020)}));
  g_pGameWorld->m_pTriggleExecutor->m_pTrigger->m_nEndingIndex = 3;
  CGameWorld* old = g_pGameWorld;
  Frames(1);
  EXPECT_EQ(computersDuringAnimation, 0);
  EXPECT_NE(g_pGameWorld, old);
  EXPECT_EQ(g_pGameWorld->m_arUnits.GetSize(), 0);
  EXPECT_EQ(Current(), title_);
  EXPECT_EQ(g_pCurMap, nullptr);
  EXPECT_EQ(SoundsStarted("p50.wav"), 1);
  Frames(2);
  EXPECT_GT(title_->updates, 0);
}

TEST_P(StageFlowTest, WorldMapActionStaysPendingAndKeepsTheStory) {
  StartStage(OneTrigger({Rec(COND_ALWAYS)}, {Rec(20011), Rec(20020)}));
  CTrigger* script = g_pGameWorld->m_pTriggleExecutor->m_pTrigger;
  Frames(1);
  EXPECT_NE(dynamic_cast<CControlMapProc*>(Current()), nullptr);
  EXPECT_EQ(Pending(script, 0), 1);
  EXPECT_EQ(g_pGameWorld->m_bScriptFlag, 0);
  EXPECT_EQ(g_pGameWorld->m_nStoryStage, 1);
  EXPECT_EQ(g_pGameWorld->m_pTriggleExecutor->m_pTrigger, script);
  Frames(2);
}

// 20038 leaves by the leader's on-map flag: off (after a victory) for the
// walking screen, on for the deployment screen. The units of the computer
// and the third party go, and the rest close up with fresh indexes.
TEST_P(StageFlowTest, EnterStageByTheLeadersFlag) {
  for (const bool leaderOnMap : {false, true}) {
    SCOPED_TRACE(leaderOnMap ? "leader on the map" : "leader off the map");
    leader_->m_bOnMap = leaderOnMap;
    StartStage(OneTrigger({Rec(COND_ALWAYS)}, {Rec(20038, {"SG1"}), Rec(20020)}));
    CGameWorld& w = *g_pGameWorld;
    w.m_nStageStep[1] = 0;
    Frames(1);
    if (leaderOnMap) {
      EXPECT_NE(dynamic_cast<CMusterProc*>(Current()), nullptr);
      EXPECT_NE(dynamic_cast<CBattleMap*>(g_pCurMap), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<CWalkProc*>(Current()), nullptr);
      EXPECT_NE(dynamic_cast<CFieldMap*>(g_pCurMap), nullptr);
    }
    ASSERT_NE(g_pCurMap, nullptr);
    EXPECT_EQ(g_pCurMap->m_nColumns, kColumns);
    EXPECT_EQ(w.m_nStage, 2);
    EXPECT_EQ(w.m_nStoryStage, 2);
    EXPECT_EQ(w.m_nStageStep[1], 1);
    EXPECT_EQ(w.m_bScriptFlag, 0);
    // The new script's set-up ran; the units closed up behind the gaps.
    ASSERT_EQ(w.m_arUnits.GetSize(), 3);
    EXPECT_EQ(w.m_nUnitCount, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.m_arUnits[i]->m_nIndex, i);
    EXPECT_EQ(w.m_arUnits[2]->m_nCharId, 7);
    EXPECT_EQ(w.m_arPlayerIdx.GetSize(), 3);
    EXPECT_EQ(w.m_arComputerIdx.GetSize(), 0);
    Frames(2);
    // Back to the first stage's state for the second round.
    while (Current()) app_.m_pPlayWnd->PopProc();
    FreeDeferred();
    delete w.m_arUnits[2];
    w.m_arUnits.RemoveAt(2);
    AddUnit(101, 0, {9, 12});
    w.m_nStage = w.m_nStoryStage = 1;
    NewMap<C_Map>();
    for (CBattleUnit* u : {leader_, companion_}) OnMap(u);
  }
}

// 20004 enters the current stage again: its next story step when the story
// is at this stage, else one of its free battles. The fallen heroes go and
// the leader stands on the new map.
TEST_P(StageFlowTest, ContinueStageWithTheNextScript) {
  quel::tools::KrtFile walk;
  walk.mapFileName = "actions.krm";
  Put("data/ts001_02.krt", quel::tools::WriteStageScript(walk));
  quel::tools::KrtFile battle = walk;
  battle.triggers.push_back({});
  battle.triggers.back().conditions.push_back(Rec(COND_BATTLE_START, {"Win"}));
  for (const char* name : {"data/ts001_nm.krt", "data/ts001_nmf.krt"}) Put(name, quel::tools::WriteStageScript(battle));
  for (const bool story : {true, false}) {
    SCOPED_TRACE(story ? "next story step" : "free battle");
    CGameWorld& w = *g_pGameWorld;
    w.m_nStage = 1;
    w.m_nStageStep[0] = 1;
    auto* fallen = new CBattleUnit;
    fallen->m_nCharId = 5;
    w.m_lstDeparted.AddTail(fallen);
    leader_->m_bOnMap = 0;
    StartStage(OneTrigger({Rec(COND_ALWAYS)}, {Rec(20004, {story ? "ST0" : "ST5"}), Rec(20020)}));
    Frames(1);
    EXPECT_EQ(w.m_nStoryStage, story ? 1 : 6);
    EXPECT_EQ(w.m_nStageStep[0], story ? 2 : 1);
    EXPECT_TRUE(w.m_lstDeparted.IsEmpty());
    EXPECT_EQ(Computers(), 0);
    EXPECT_EQ(w.m_bScriptFlag, 0);
    EXPECT_EQ(leader_->m_bOnMap, 1);
    if (story) {
      EXPECT_NE(dynamic_cast<CWalkProc*>(Current()), nullptr);
      ASSERT_NE(dynamic_cast<CFieldMap*>(g_pCurMap), nullptr);
      EXPECT_TRUE(g_pCurMap->m_arUnits.GetSize() > 0 && g_pCurMap->m_arUnits[0] == static_cast<C_MapUnit*>(leader_));
    } else {
      EXPECT_NE(dynamic_cast<CMusterProc*>(Current()), nullptr);
      EXPECT_NE(dynamic_cast<CBattleMap*>(g_pCurMap), nullptr);
    }
    Frames(2);
    while (Current()) app_.m_pPlayWnd->PopProc();
    FreeDeferred();
    AddUnit(101, 0, {9, 12});
    NewMap<C_Map>();
  }
}

TEST_P(StageFlowTest, EnterStageOutsideTheStagesKeepsTheStage) {
  PollingScreen* stage = StartStage(OneTrigger({Rec(COND_ALWAYS)}, {Rec(20038, {"SG18"}), Rec(20020)}));
  CTrigger* script = g_pGameWorld->m_pTriggleExecutor->m_pTrigger;
  Frames(1);
  EXPECT_EQ(Current(), stage);
  EXPECT_EQ(g_pGameWorld->m_nStage, 1);
  EXPECT_EQ(Pending(script, 0), 0);
  EXPECT_EQ(g_pGameWorld->m_bScriptFlag, 1);
}

TEST_P(StageFlowTest, EndsOfTheGameReplaceTheStateFromThePoll) {
  for (const int code : {20019, 20021}) {
    SCOPED_TRACE(code);
    StartStage(OneTrigger({Rec(COND_ALWAYS)}, {Rec(code, {"XX0"}), Rec(20020)}));
    CTrigger* script = g_pGameWorld->m_pTriggleExecutor->m_pTrigger;
    CGameWorld* old = g_pGameWorld;
    // The poll alone, so that what it retired is still there to read.
    Current()->OnUpdate();
    EXPECT_NE(g_pGameWorld, old);
    EXPECT_EQ(Current(), title_);
    EXPECT_EQ(old->m_bScriptFlag, 0);
    EXPECT_EQ(script->GetTrigger(0)->m_arActions[0].m_bPending, code == 20021 ? 1 : 0);
    Frames(2);
    while (Current()) app_.m_pPlayWnd->PopProc();
    FreeDeferred();
    leader_ = AddUnit(0, 1, {4, 6});
    NewMap<C_Map>();
  }
}

// Each action that leaves the stage or ends the game, run from the poll of
// the real battle screen (with its bar) and of the walking screen, and two
// frames after it.
TEST_P(StageFlowTest, LeavingFromTheBattleAndWalkingScreens) {
  ClickOnThePanel();
  const std::vector<KrtRecord> leaving[] = {
      {Rec(20009, {"ST1"})}, {Rec(20011)}, {Rec(20038, {"SG1"})}, {Rec(20004, {"ST0"})},
      {Rec(20010, {"RS1"})}, {Rec(20019)}, {Rec(20021)},          {Rec(20010, {"RS0"}), Rec(20009, {"ST1"})},
  };
  for (const bool battle : {true, false}) {
    for (const auto& actions : leaving) {
      SCOPED_TRACE(std::string(battle ? "battle screen, " : "walking screen, ") + std::to_string(actions[0].type));
      clicked_ = false;
      if (battle)
        NewMap<CBattleMap>();
      else
        NewMap<CFieldMap>();
      for (CBattleUnit* u : {leader_, companion_}) OnMap(u);
      LoadScript(OneTrigger({Rec(COND_ALWAYS)}, actions));
      app_.m_pPlayWnd->PushProc(title_ = new TitleStandIn);
      CGameProc* stage = battle ? static_cast<CGameProc*>(new CMissionProc) : new CWalkProc;
      app_.m_pPlayWnd->PushProc(stage);
      Frames(3);
      EXPECT_NE(Current(), stage);
      EXPECT_EQ(app_.m_pPlayWnd->m_procList.Find(stage), nullptr);
      while (Current()) app_.m_pPlayWnd->PopProc();
      FreeDeferred();
      delete g_pCurMap;
      g_pCurMap = nullptr;
      NewWorld();
      leader_ = AddUnit(0, 1, {4, 6});
      companion_ = AddUnit(1, 1, {5, 8});
      AddUnit(101, 0, {9, 12});
    }
  }
}

SCRIPT_LAYOUT_ONE(StageFlowTest);

}  // namespace
