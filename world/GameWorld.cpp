/*
 * Keeps the units, role graphics and stage scripts of the running game in step with each other. A
 * unit's position in m_arUnits is also its m_nIndex and its entry in at most one side list, so
 * removing a unit renumbers the rest and refills the lists. A stage starts with LoadStageScript,
 * which picks a script path; LoadStageScriptFile then loads it and runs its set-up actions, and
 * LoadStageMap opens the map that script names. RetireGameWorld detaches the units from the map
 * before the state is handed over for its later delete.
 */
#include "world/GameWorld.h"

#include <cstring>

#include "frame/DeferDelete.h"
#include "frame/LoadingScreen.h"
#include "frame/PathHelpers.h"
#include "graphics/GoxBmp.h"
#include "map/Map.h"
#include "package/PackageBitmap.h"
#include "plat/crt.h"
#include "script/Trigger.h"
#include "vantrel/directdraw.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/CareerAni.h"
#include "world/GoxUnit.h"
#include "world/Options.h"
#include "world/RealCards.h"

CGameWorld* g_pGameWorld = nullptr;

namespace {

// Stages count from 1 but m_nStageStep counts from 0, so this check comes before each m_nStage - 1
// index: stage 18 uses element 17, stage 0 would use -1.
bool ValidStage(int stage) { return stage >= 1 && stage <= kStageCount; }

// When the path cannot be built or the file cannot be read, db stays empty and the callers carry
// on with no records.
void LoadUnitDatabase(CGoxUnit& db) {
  char path[kPathBufferSize];
  if (MakeFullPath(path, "data\\unit.gox")) db.Load(path);
}

}  // namespace

CGameWorld::CGameWorld() = default;

CGameWorld::~CGameWorld() {
  // The music stops where the state is retired (RetireGameWorld): a state
  // freed at the end of a frame must not stop the music its successor
  // started.
  for (int i = 0; i < m_arUnits.GetSize(); ++i) delete m_arUnits[i];
  m_arUnits.RemoveAll();
  m_nUnitCount = 0;
  while (!m_lstCareerAni.IsEmpty()) delete m_lstCareerAni.RemoveHead();
  while (!m_lstDeparted.IsEmpty()) delete m_lstDeparted.RemoveHead();
  delete m_pTriggleExecutor;
  m_pTriggleExecutor = nullptr;
  delete m_pMission;
  m_pMission = nullptr;
  for (int i = 0; i < m_arItems.GetSize(); ++i) delete m_arItems[i];
  for (int i = 0; i < m_arEnemyItems.GetSize(); ++i) delete m_arEnemyItems[i];
  m_arItems.RemoveAll();
  m_arEnemyItems.RemoveAll();
  m_arPlayerIdx.RemoveAll();
  m_arComputerIdx.RemoveAll();
  m_arThirdIdx.RemoveAll();
  m_arCareerNames.RemoveAll();
}

// Sets only the values listed here; the other members keep what they hold, which is why
// ReplaceWithNewGame calls it on a newly made state.
void CGameWorld::NewGame() {
  m_nStage = 1;
  m_nStoryStage = 1;
  m_nTurn = 1;
  m_nGold = 8000;
  delete m_pTriggleExecutor;
  m_pTriggleExecutor = new CTriggleExecutor;
  CGoxUnit db;
  LoadUnitDatabase(db);
  m_arCareerNames.RemoveAll();
  const int n = db.m_lstData.GetCount();
  // The position in m_arCareerNames is the career id GetCareerName looks up, so a name is added
  // for each i, even when GetName can only return its error text.
  for (int i = 0; i < n; ++i) m_arCareerNames.Add(db.GetName(i));
}

CString CGameWorld::GetCareerName(int career) const {
  if (career < 0 || career >= m_arCareerNames.GetSize()) return CString();
  return m_arCareerNames[career];
}

// ---- unit array ----

void CGameWorld::RebuildSideLists() {
  m_arPlayerIdx.RemoveAll();
  m_arComputerIdx.RemoveAll();
  m_arThirdIdx.RemoveAll();
  for (int p = 0; p < m_arUnits.GetSize(); ++p) {
    CBattleUnit* u = m_arUnits[p];
    u->m_nIndex = p;
    if (u->m_nSide == kSideComputer)
      m_arComputerIdx.Add(p);
    else if (u->m_nSide == kSidePlayer)
      m_arPlayerIdx.Add(p);
    else if (u->m_nSide == kSideThird)
      m_arThirdIdx.Add(p);
  }
  m_nUnitCount = m_arUnits.GetSize();
}

// Takes ownership: the destructor deletes whatever is in m_arUnits. The side is read once here, so
// a unit whose m_nSide changes later needs RebuildSideLists.
void CGameWorld::AddUnit(CBattleUnit* unit) {
  if (!unit) return;
  unit->m_nIndex = m_arUnits.Add(unit);
  if (unit->m_nSide == kSideComputer)
    m_arComputerIdx.Add(unit->m_nIndex);
  else if (unit->m_nSide == kSidePlayer)
    m_arPlayerIdx.Add(unit->m_nIndex);
  else if (unit->m_nSide == kSideThird)
    m_arThirdIdx.Add(unit->m_nIndex);
  m_nUnitCount = m_arUnits.GetSize();
}

CBattleUnit* CGameWorld::TakeOut(int pos, bool redraw) {
  CBattleUnit* u = m_arUnits[pos];
  // The map is asked to remove the unit by its present index, so this must come before RemoveAt
  // and RebuildSideLists, which give that index to another unit.
  if (u->m_bOnMap && g_pCurMap) g_pCurMap->RemoveUnit(u->m_nIndex, redraw);
  m_arUnits.RemoveAt(pos);
  RebuildSideLists();
  // The unit is no longer in the array, so the caller must delete it or keep it somewhere.
  return u;
}

namespace {
// The array position behind entry i of a side list; -1 when either is out of range.
int PositionOf(const CArray<int, int>& list, int i, int units) {
  if (i < 0 || i >= list.GetSize()) return -1;
  const int p = list[i];
  return p >= 0 && p < units ? p : -1;
}
}  // namespace

// Removing one unit rebuilds the side lists, so entries after i move down. To delete several by
// position, go from the last to the first.
int CGameWorld::DeleteComputerUnit(int i) {
  const int p = PositionOf(m_arComputerIdx, i, m_arUnits.GetSize());
  if (p >= 0) delete TakeOut(p, true);
  return 1;
}

int CGameWorld::DeleteThirdUnit(int i) {
  const int p = PositionOf(m_arThirdIdx, i, m_arUnits.GetSize());
  if (p >= 0) delete TakeOut(p, true);
  return 1;
}

int CGameWorld::RemovePlayerUnit(int i, BYTE keep) {
  const int p = PositionOf(m_arPlayerIdx, i, m_arUnits.GetSize());
  if (p < 0) return 1;
  // The pointer is saved before TakeOut, whose result is dropped here. Without keep, the caller
  // must already hold the pointer, or the unit is lost without being freed.
  if (keep) m_lstDeparted.AddTail(m_arUnits[p]);
  TakeOut(p, true);
  return 1;
}

int CGameWorld::DeleteUnitsOfSide(int side) {
  m_arPlayerIdx.RemoveAll();
  m_arComputerIdx.RemoveAll();
  m_arThirdIdx.RemoveAll();
  // Compacts the array in place. With sides computer, player, computer and the computer side
  // deleted, the first goes, the player unit moves to 0 and gets index 0, p becomes 1, and the
  // last goes, leaving one unit.
  for (int p = 0; p < m_arUnits.GetSize();) {
    CBattleUnit* u = m_arUnits[p];
    // Uses the old m_nIndex, so it must run before the next line renumbers the unit. FALSE holds
    // back the redraw, and the background is rebuilt once after the loop.
    if (u->m_bOnMap && g_pCurMap) g_pCurMap->RemoveUnit(u->m_nIndex, FALSE);
    u->m_nIndex = p;
    if (u->m_nSide == side) {
      delete u;
      m_arUnits.RemoveAt(p);
      continue;  // the next unit now sits at p
    }
    if (u->m_nSide == kSideComputer)
      m_arComputerIdx.Add(p);
    else if (u->m_nSide == kSidePlayer)
      m_arPlayerIdx.Add(p);
    else if (u->m_nSide == kSideThird)
      m_arThirdIdx.Add(p);
    ++p;
  }
  if (g_pCurMap) {
    g_pCurMap->RebuildBackground();
    g_pCurMap->ResortDynamic();
  }
  m_nUnitCount = m_arUnits.GetSize();
  return 1;
}

int CGameWorld::DeleteComputerUnits() { return DeleteUnitsOfSide(kSideComputer); }
int CGameWorld::DeleteThirdUnits() { return DeleteUnitsOfSide(kSideThird); }
int CGameWorld::DeletePlayerUnits() { return DeleteUnitsOfSide(kSidePlayer); }

void CGameWorld::ResetUnitsAfterStage() {
  for (int i = 0; i < m_arUnits.GetSize(); ++i) RestoreUnit(m_arUnits[i]);
}

void RestoreUnit(CBattleUnit* u) {
  if (!u) return;
  u->m_nHP = u->m_nMaxHP;
  u->m_nMP = u->m_nMaxMP;
  // Recomputed from base and bonus instead of undoing battle changes one by one: base 10 and bonus
  // 3 give 13 whatever the value was.
  u->m_nAttack = u->m_nBaseAttack + u->m_nBonusAttack;
  u->m_nDefence = u->m_nBaseDefence + u->m_nBonusDefence;
  u->m_nEvasion = u->m_nBaseEvasion + u->m_nBonusEvasion;
  u->m_nMove = u->m_nBaseMove + u->m_nBonusMove;
  u->m_bActed = 0;
  u->m_nFixedFrame = 0;
  u->m_bArrived = 0;
  u->m_nStatus = 0;
  u->m_nStatusTurns = 0;
  u->m_nKills = 0;
  if (u->m_pCareerAni) u->m_pCareerAni->m_nSide = u->m_nSide;
}

CBattleUnit* CGameWorld::GetUnitAtTile(const POINT* tile) const {
  if (!tile) return nullptr;
  // Searched from the end, so when two units share a tile the one later in the array is found.
  for (int i = m_arUnits.GetSize() - 1; i >= 0; --i) {
    CBattleUnit* u = m_arUnits[i];
    if (u->m_bOnMap && u->m_ptTile.x == tile->x && u->m_ptTile.y == tile->y) return u;
  }
  return nullptr;
}

void RetireGameWorld() {
  if (!g_pGameWorld) return;
  g_MusicPlayer.Stop();
  // The current map may be freed after this state in the same frame; it
  // must not reach its units then.
  if (g_pCurMap)
    for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i)
      if (CBattleUnit* u = g_pGameWorld->m_arUnits[i]; u && u->m_pDrawEntry) g_pCurMap->RemoveUnit(u->m_nIndex, FALSE);
  DeferSafeDelete(g_pGameWorld);
}

// Retiring comes first because it works on g_pGameWorld; assigning the new state before it would
// lose the old one and retire the new.
void ReplaceWithNewGame() {
  RetireGameWorld();
  g_pGameWorld = new CGameWorld;
  g_pGameWorld->NewGame();
}

CBattleUnit* GetUnitByIndex(int i) {
  if (!g_pGameWorld || i < 0 || i >= g_pGameWorld->m_arUnits.GetSize()) return nullptr;
  return g_pGameWorld->m_arUnits[i];
}

namespace {
constexpr int kAttributeCycle[] = {4, 5, 3, 2, 0, 1};
constexpr int kAttributeCount = int(std::size(kAttributeCycle));

int StepAttribute(int a, int step) {
  for (int i = 0; i < kAttributeCount; ++i)
    if (kAttributeCycle[i] == a) return kAttributeCycle[(i + step + kAttributeCount) % kAttributeCount];
  MessageBoxA(nullptr, "Can't find Input ATTRIBUTE!!!!", "Error", MB_OK);
  return 4;
}
}  // namespace

int GetNextAttribute(int a) { return StepAttribute(a, 1); }
int GetPrevAttribute(int a) { return StepAttribute(a, -1); }

// ---- role graphics ----

CCareerAni* CGameWorld::GetCareerAni(int career, int side) {
  for (POSITION pos = m_lstCareerAni.GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the position of the entry just read is kept for RemoveAt.
    const POSITION at = pos;
    CCareerAni* a = m_lstCareerAni.GetNext(pos);
    if (a->m_nCareer == career && a->m_nSide == side) {
      // A hit moves to the head, which keeps the list in order of use and lets the eviction below
      // search from the tail.
      m_lstCareerAni.RemoveAt(at);
      m_lstCareerAni.AddHead(a);
      return a;
    }
  }
  // Full: the least recently used set that no unit holds goes.
  if (m_lstCareerAni.GetCount() >= kCareerAniCacheSize) {
    // When every cached set is in use nothing is evicted, so the list can grow past
    // kCareerAniCacheSize; units hold plain pointers to these sets, and deleting one in use would
    // leave them dangling.
    for (POSITION pos = m_lstCareerAni.GetTailPosition(); pos;) {
      const POSITION at = pos;
      CCareerAni* a = m_lstCareerAni.GetPrev(pos);
      if (!a->InUse()) {
        m_lstCareerAni.RemoveAt(at);
        delete a;
        break;
      }
    }
  }
  auto* a = new CCareerAni;
  a->m_nCareer = career;
  a->m_nSide = side;
  a->Load();
  m_lstCareerAni.AddHead(a);
  return a;
}

void CGameWorld::ReloadCareerAnis() {
  // One database is loaded here and passed to every Reload, so the file is read once and not once
  // for each set.
  CGoxUnit db;
  LoadUnitDatabase(db);
  CGoxBmp progress;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "MainUI\\TEST.FLC")) progress.LoadFlc(path, g_b565, nullptr);
  CDibBmp picture(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  LoadPackageBitmap(&picture, "MainUI\\xt13.bmp", 1);
  POINT key{0, 0};
  picture.SetTransColor(&key);

  // The progress picture is drawn again before each set is reloaded, so the screen keeps moving
  // during a long reload.
  for (POSITION pos = m_lstCareerAni.GetHeadPosition(); pos;) {
    CCareerAni* a = m_lstCareerAni.GetNext(pos);
    if (g_lpDD && g_lpDD->m_lpDDSBack) {
      // Drawn before the lock, since DirectDraw refuses to blit to a locked surface; the lock is
      // likewise released before UpdateFrontBuf.
      picture.DrawTrans(160, 180, g_lpDD->m_lpDDSBack);
      DDSURFACEDESC2 sd;
      if (LockBackSurface(&sd)) {
        progress.Draw(&sd, 389, 216);
        UnlockBackSurface();
      }
      g_lpDD->UpdateFrontBuf(nullptr, nullptr);
    }
    a->Reload(&db);
  }

  // Units keep their own hotspot and sprite taken from a set, so both are fetched again after the
  // reload. Facings 1 and 3 use the front images, the others the back ones.
  for (int i = 0; i < m_arUnits.GetSize(); ++i) {
    CBattleUnit* u = m_arUnits[i];
    for (POSITION pos = m_lstCareerAni.GetHeadPosition(); pos;) {
      CCareerAni* a = m_lstCareerAni.GetNext(pos);
      if (a->m_nCareer != u->m_nCareer || a->m_nSide != u->m_nSide) continue;
      u->m_pCareerAni = a;
      const bool front = u->m_sFacing == 1 || u->m_sFacing == 3;
      u->m_ptHotspot = front ? a->m_ptHotFront : a->m_ptHotBack;
      if (g_pCurMap) u->SetSprite(front ? a->m_pStandFront : a->m_pStandBack);
      break;
    }
  }
  if (g_pCurMap) {
    g_pCurMap->BuildMinimap();
    g_pCurMap->RebuildBackground();
    g_pCurMap->ResortDynamic();
    g_pCurMap->BuildFrameList();
  }
}

// ---- stage loading ----

namespace {
// Stage 3 with step 2 gives data\ts003_02.krt. A free battle takes the nmf script when the random
// number divides by 3, about one time in three, and the nm script otherwise.
std::string StageScriptPath(const CGameWorld* w, BYTE story) {
  if (!w) return std::string();
  char path[kPathBufferSize];
  if (story) {
    int step = 0;
    if (ValidStage(w->m_nStage))
      step = w->m_nStageStep[w->m_nStage - 1];
    else
      OutputDebugStringA("GetStageScriptPath: stage outside 1..18, step 0 used\n");
    MakeFullPath(path, "data\\ts%03d_%02d.krt", w->m_nStage, step);
  } else if (plat::rand() % 3 == 0) {
    MakeFullPath(path, "data\\ts%03d_nmf.krt", w->m_nStage);
  } else {
    MakeFullPath(path, "data\\ts%03d_nm.krt", w->m_nStage);
  }
  return path;
}
}  // namespace

// Does not move the story step, so with story set it names the step LoadStageScript last moved to.
// Without story each call draws a new random number and may name the other script.
std::string GetStageScriptPath(BYTE story) { return StageScriptPath(g_pGameWorld, story); }

void CGameWorld::LoadStageScript() {
  BYTE story = 0;
  if (m_nStage == m_nStoryStage) {
    story = 1;
    if (ValidStage(m_nStage))
      ++m_nStageStep[m_nStage - 1];
    else
      OutputDebugStringA("CGameWorld::LoadStageScript: stage outside 1..18, step not moved\n");
  }
  const std::string path = StageScriptPath(this, story);
  LoadStageScriptFile(path.c_str());
}

void CGameWorld::LoadStageScriptFile(const char* path) {
  if (!m_pTriggleExecutor) m_pTriggleExecutor = new CTriggleExecutor;
  m_pTriggleExecutor->LoadFile(path);
  RunScriptSetupActions(m_pTriggleExecutor->m_pTrigger);
}

void RunScriptSetupActions(CTrigger* script) {
  if (!script) return;
  const int n = script->m_arTriggers.GetSize();
  // RunSetupAction may change the trigger array, so both limits are tested: n keeps triggers added
  // during the pass from running, and the current size stops the loop if the array shrinks.
  for (int t = 0; t < n && t < script->m_arTriggers.GetSize(); ++t) {
    CTriggerData* trig = script->m_arTriggers[t];
    if (!trig || !trig->m_bActive || trig->m_arActions.IsEmpty()) continue;
    for (int a = 0; a < trig->m_arActions.GetSize(); ++a) {
      CConditionActionData& act = trig->m_arActions[a];
      if (act.m_nType != kActionSetupUnit) continue;
      script->RunSetupAction(&act);
      act.m_bPending = 0;
    }
  }
}

// Needs LoadStageScriptFile to have run, since the map name comes from the loaded script.
BOOL CGameWorld::LoadStageMap() {
  const CTrigger* script = m_pTriggleExecutor ? m_pTriggleExecutor->m_pTrigger : nullptr;
  if (!script || script->m_szMapFileName.IsEmpty()) {
    OutputDebugStringA("m_pTriggleExecutor->m_pTrigger->m_szMapFileName is Empty!!!!\n");
    return FALSE;
  }
  const char* name = script->m_szMapFileName.GetString();
  char path[kPathBufferSize];
  // The name comes from a data file, so it is checked before it goes into the path.
  if (!IsPlainDataName(name) || !MakeFullPath(path, "stage\\%s", name)) {
    OutputDebugStringA("CGameWorld::LoadStageMap: the map name leaves the stage folder\n");
    return FALSE;
  }
  return OpenStageMapFile(path);
}

BOOL OpenStageMapFile(const char* path) {
  BOOL ok = FALSE;
  if (g_pCurMap)
    ok = g_pCurMap->Create(path);
  else
    OutputDebugStringA("OpenStageMapFile: no current map\n");
  // Runs whether or not the map opened, so a failed load does not leave the loading screen up.
  EndLoadingScreen();
  return ok;
}
