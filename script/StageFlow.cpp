/*
 * Carries out the script actions that end a battle or move the story on: showing the result,
 * clearing up the units, and switching to the world map or the next stage. Functions that replace
 * the screen pop the old one before they push the new one. The leader, unit index 0, decides
 * through m_bOnMap which kind of screen the next stage opens with, so the order of clean-up and
 * stage change matters.
 */
#include "script/StageFlow.h"

#include <algorithm>
#include <climits>

#include "battle/GateAppraiseGroup.h"
#include "battle/MusterProc.h"
#include "battle/WalkProc.h"
#include "frame/DeferDelete.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "frame/SoundFx.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "map/BattleMap.h"
#include "map/ControlMapProc.h"
#include "map/FieldMap.h"
#include "script/ScriptFrame.h"
#include "script/ScriptMap.h"
#include "script/Trigger.h"
#include "vantrel/input.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/Options.h"

using script_frame::CloseRequested;
using script_frame::MapFrame;
using script_frame::PlayWindow;

namespace {

// The result panel holds this many rows.
constexpr int kPanelRows = 8;

// The parameter counts from 0 and stages from 1, so 4 gives stage 5. INT_MAX is passed through
// because adding 1 would overflow; the range check in EnterNextStage then turns it down.
int StoryParam(const CConditionActionData& a) {
  const int k = CTrigger::ParseTaggedInt(a.m_arParams.GetSize() > 0 ? a.m_arParams[0] : CString());
  return k == INT_MAX ? k : k + 1;
}

CDS_Buffer* StartSound(const char* name) {
  char path[kPathBufferSize];
  return MakeFullPath(path, "%s", name) ? PlaySoundFx(path, FALSE) : nullptr;
}

// Without a loaded animation this is true at once, so the loop in PlayResult cannot wait for a
// file that is missing.
bool Played(const CGoxAlpha& a) { return !a.m_pGox || a.m_pGox->m_nState == 3; }

// The two result animations over the map until the second has played once;
// a missing file has played at once.
void PlayResult(const char* name, POINT at, const char* alphaName, POINT alphaAt) {
  char path[kPathBufferSize];
  CGoxBmp anim;
  if (MakeFullPath(path, "%s", name)) anim.LoadFlc(path, g_b565, nullptr);
  anim.m_bLoop = FALSE;
  CGoxAlpha alpha;
  if (MakeFullPath(path, "%s", alphaName)) alpha.LoadFlc(path, g_b565, nullptr);
  if (alpha.m_pGox) alpha.m_pGox->m_bLoop = FALSE;
  while (!Played(alpha)) {
    MapFrame([&](DDSURFACEDESC2* sd) {
      anim.Draw(sd, at.x, at.y);
      alpha.Draw(sd, alphaAt.x, alphaAt.y);
    });
    g_pInput->Update();
    if (CloseRequested()) break;
  }
}

// The result panel over the map until the left button goes up.
void ShowResultPanel(CGameWorld& w) {
  auto* panel = new CGateAppraiseGroup(0);
  POINT origin{70, 40};
  panel->Create(&origin, w.m_nTurn, w.m_nGold);
  int rows = 0;
  for (int i = 0; i < w.m_arUnits.GetSize() && rows < kPanelRows; ++i) {
    CBattleUnit* u = w.m_arUnits[i];
    // Rows are counted for player units on the map, so skipped units use up none of the eight
    // places.
    if (u && u->m_nSide == kSidePlayer && u->m_bOnMap) {
      panel->AddUnit(u);
      ++rows;
    }
  }
  // Called after the rows are filled, when the panel knows its units.
  panel->AwardKillBonus();
  CDS_Buffer* sound = StartSound("sound\\p48.wav");
  while (!g_pInput->MouseLBUp()) {
    MapFrame(
        nullptr, [&] { panel->Draw(); }, true);
    g_pInput->Update();
    if (CloseRequested()) break;
  }
  // Runs however the loop ended, so a click in the middle of the display still finishes the panel
  // before it is deleted.
  panel->FinishAll();
  delete panel;
  ReleaseSoundFx(&sound);
}

void PopStageScreen() {
  if (CPlayWnd* wnd = PlayWindow()) wnd->PopProc();
}

// Takes ownership of the screen: the window gets it, or it is deleted here when there is no
// window.
void PushScreen(CGameProc* screen) {
  if (CPlayWnd* wnd = PlayWindow())
    wnd->PushProc(screen);
  else
    delete screen;
}

// Deletes the units the side list names and empties it; their slots become
// null.
void DeleteListed(CGameWorld& w, CArray<int, int>& list) {
  for (int i = 0; i < list.GetSize(); ++i) {
    const int p = list[i];
    // The slots are set to null and not removed, so the other numbers in the list stay valid while
    // it is worked through. A number listed twice finds null the second time and is skipped.
    if (p < 0 || p >= w.m_arUnits.GetSize() || !w.m_arUnits[p]) continue;
    CBattleUnit* u = w.m_arUnits[p];
    // The map has to let go of the unit while it still exists.
    if (g_pCurMap) g_pCurMap->RemoveUnit(u->m_nIndex, FALSE);
    delete u;
    w.m_arUnits[p] = nullptr;
  }
  list.RemoveAll();
}

}  // namespace

void EndBattle(CGameWorld& w) {
  w.DeleteComputerUnits();
  w.DeleteThirdUnits();
  w.ResetUnitsAfterStage();
  if (CBattleUnit* leader = GetUnitByIndex(0)) leader->m_bOnMap = 0;
  w.m_nTurn = 0;
  // Taken anew from the array, as the deletions above may have shortened it.
  w.m_nUnitCount = w.m_arUnits.GetSize();
  for (int i = 0; i < w.m_arUnits.GetSize(); ++i) {
    w.m_arUnits[i]->m_bOnMap = 0;
    w.m_arUnits[i]->m_bActed = 0;
  }
}

// Parameter value 0 means won. Returns false after a win and true after a loss, when the game
// itself is over.
bool BattleResult(CTrigger& script, CConditionActionData& a) {
  CGameWorld& w = *g_pGameWorld;
  const bool won = CTrigger::ParseTaggedInt(a.m_arParams.GetSize() > 0 ? a.m_arParams[0] : CString()) == 0;
  if (won) {
    CDS_Buffer* sound = StartSound("sound\\p49.wav");
    PlayResult("effectflic\\win.flc", POINT{132, 204}, "effectflic\\winalpha.flc", POINT{0, 0});
    ReleaseSoundFx(&sound);
    // Must come before EndBattle, which clears the turn count and the on-map flags the panel is
    // built from.
    ShowResultPanel(w);
    EndBattle(w);
    return false;
  }
  EndBattle(w);
  CDS_Buffer* sound = StartSound("slg_sound\\p19.wav");
  PlayResult("effectflic\\lost.flc", POINT{133, 194}, "effectflic\\lostalpha.flc", POINT{133, 143});
  ReleaseSoundFx(&sound);
  // Replaces the game state, so w must not be used after this call.
  script.GameOverSequence();
  return true;
}

void ContinueStage(CConditionActionData& a) {
  CGameWorld& w = *g_pGameWorld;
  a.m_bPending = 0;
  w.m_nStoryStage = StoryParam(a);
  w.DeleteComputerUnits();
  w.DeleteThirdUnits();
  w.ResetUnitsAfterStage();
  while (!w.m_lstDeparted.IsEmpty()) delete w.m_lstDeparted.RemoveHead();
  // The opposite of EndBattle: the leader stays marked as on the map, which EnterNextStage reads
  // later.
  if (CBattleUnit* leader = GetUnitByIndex(0)) leader->m_bOnMap = 1;
  CControlMapProc::EnterStage();
}

void ToWorldMap(CConditionActionData& a) {
  a.m_bPending = 0;
  g_pGameWorld->m_nStoryStage = StoryParam(a);
  PlayMusicLooped("sound\\slg002.mp3");
  BackToWorldMap();
}

// Popping first makes the world map take the place of the stage's screen instead of lying on top
// of it.
void BackToWorldMap() {
  PopStageScreen();
  PushScreen(new CControlMapProc);
}

bool EnterNextStage(CConditionActionData& a) {
  CGameWorld& w = *g_pGameWorld;
  a.m_bPending = 0;
  // Checked before units, map or screen are touched, so an unknown stage leaves them as they are;
  // the action is no longer pending either way.
  const int stage = StoryParam(a);
  // No such stage: the stage stays open.
  if (stage < 1 || stage > kStageCount) return false;
  w.m_nStoryStage = w.m_nStage = stage;
  DeleteListed(w, w.m_arComputerIdx);
  DeleteListed(w, w.m_arThirdIdx);
  // Closes the gaps DeleteListed left. p stands still after a removal because the next unit moves
  // into that slot: in A, null, null, B both removals happen at p = 1, and then B is kept there.
  for (int p = 0; p < w.m_arUnits.GetSize();) {
    if (w.m_arUnits[p]) {
      ++p;
      continue;
    }
    w.m_arUnits.RemoveAt(p);
    --w.m_nUnitCount;
  }
  // The units after a gap keep no stale index, nor do the side lists.
  w.RebuildSideLists();
  PopStageScreen();
  // A polling screen that did not own the map leaves it here.
  DeferSafeDelete(g_pCurMap);
  w.LoadStageScript();
  const CBattleUnit* leader = GetUnitByIndex(0);
  // A leader who is not on the map walks onto a field map. If the leader is on it already, or
  // there is none, the stage opens with the muster on a battle map.
  if (leader && !leader->m_bOnMap) {
    // The old map is already handed over for deletion, so the pointer is replaced before the
    // stage's map is loaded and its screen pushed.
    g_pCurMap = new CFieldMap;
    w.LoadStageMap();
    PushScreen(new CWalkProc);
  } else {
    auto* muster = new CMusterProc;
    g_pCurMap = new CBattleMap;
    w.LoadStageMap();
    PushScreen(muster);
  }
  return true;
}
