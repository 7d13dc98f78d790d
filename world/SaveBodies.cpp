// The game-state body of the save game. Reading is done in two passes: every
// field is read and checked into a loaded body first, and only a body read
// whole replaces what the state holds, so a damaged save changes nothing.
#include "world/SaveBodies.h"

#include <memory>
#include <utility>
#include <vector>

#include "frame/LoadingScreen.h"
#include "frame/PathHelpers.h"
#include "script/Trigger.h"
#include "win32/win_api.h"
#include "world/ArchiveCount.h"
#include "world/BattleUnit.h"
#include "world/CardDB.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"

// Starts as the stage tag, one of the two the unit-record reader accepts, so it holds a valid tag
// before a file has set it.
CString g_strSaveTag = kSaveTagStage;

namespace {

using UnitPtr = std::unique_ptr<CBattleUnit>;
using ItemPtr = std::unique_ptr<CRealItem>;

// Holds everything ReadBody reads until CommitBody takes it over. The units, items and mission are
// owned by unique_ptr, so a body given up halfway frees what it had read.
struct LoadedBody {
  int gold = 0, scriptFlag = 0, stage = 0, steps[kStageCount] = {}, storyStage = 0, turn = 0;
  int reserved = 0, day = 0, missionsDone = 0, missionUnitId = -1;
  std::unique_ptr<MissionRecord> mission;
  CStringArray careerNames;
  std::vector<UnitPtr> units, departed;
  std::vector<ItemPtr> items, enemyItems;
  int tavern[kStageCount] = {};
  WORD movies = 0;
};

void WriteIndexList(CArchive& ar, const CArray<int, int>& list) {
  ar << int32_t(list.GetSize());
  for (int i = 0; i < list.GetSize(); ++i) ar << int32_t(list[i]);
}

// Two ints an item, the list index and then the count. ReadItems must take both in this order.
void WriteItems(CArchive& ar, const CArray<CRealItem*, CRealItem*>& items) {
  ar << int32_t(items.GetSize());
  for (int i = 0; i < items.GetSize(); ++i) ar << int32_t(items[i]->m_nListIndex) << int32_t(items[i]->m_nCount);
}

std::vector<UnitPtr> ReadUnits(CArchive& ar) {
  std::vector<UnitPtr> units;
  for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
    // The unit joins the vector before its record is read, so it is freed with the others when
    // ReadRecord throws.
    units.push_back(std::make_unique<CBattleUnit>());
    units.back()->ReadRecord(ar);
  }
  return units;
}

// Items whose list index the card file holds; the others are skipped.
std::vector<ItemPtr> ReadItems(CArchive& ar, const CSLGCardDB& db) {
  std::vector<ItemPtr> items;
  for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
    int32_t index = 0, count = 0;
    ar >> index >> count;
    const CSLGItemCard* card = db.GetItemCard(index);
    // Both ints are already consumed, so skipping an item leaves the archive at the next one.
    if (!card) continue;
    auto item = std::make_unique<CRealItem>();
    item->FromCard(*card);
    // FromCard sets the list index to -1 and copies the record's own count, so the saved index and
    // count must be set after it.
    item->m_nListIndex = index;
    item->m_nCount = count;
    items.push_back(std::move(item));
  }
  return items;
}

// The loading picture depends on the stage progress just read; the state
// shows it for the duration of the call only.
void BeginLoadingScreenFor(CGameWorld& world, const LoadedBody& b) {
  // For a world other than the global one the screen opens without the swap below, and neither
  // world is touched.
  if (g_pGameWorld != &world) {
    BeginLoadingScreen();
    return;
  }
  // The world's own progress is kept aside and put back right after the call, since the rest of
  // the body may still prove damaged and the world must then be as it was.
  const int stage = world.m_nStage, story = world.m_nStoryStage;
  int steps[kStageCount];
  std::copy(std::begin(world.m_nStageStep), std::end(world.m_nStageStep), steps);
  world.m_nStage = b.stage;
  world.m_nStoryStage = b.storyStage;
  std::copy(std::begin(b.steps), std::end(b.steps), world.m_nStageStep);
  BeginLoadingScreen();
  world.m_nStage = stage;
  world.m_nStoryStage = story;
  std::copy(std::begin(steps), std::end(steps), world.m_nStageStep);
}

// Reads the whole body; throws CArchiveException when it is damaged.
void ReadBody(CArchive& ar, CGameWorld& world, LoadedBody& b) {
  // The fields must be read in exactly the order CGameWorld::Save writes them. Nothing in the
  // stream names a field, so one added or moved there has to change here too.
  ar >> b.gold >> b.scriptFlag >> b.stage;
  for (int& s : b.steps) ar >> s;
  ar >> b.storyStage >> b.turn;
  BeginLoadingScreenFor(world, b);
  ar >> b.reserved >> b.day >> b.missionsDone >> b.missionUnitId;
  // Save writes the mission block under this same test. Reading it for an id of -1 would swallow
  // the career names that follow.
  if (b.missionUnitId != -1) {
    b.mission = std::make_unique<MissionRecord>();
    MissionRecord& m = *b.mission;
    ar >> m.nDeadlineDay >> m.nSuccessRate >> m.strDescription >> m.strText3 >> m.strText2 >> m.nRewardExp >>
        m.nRewardGold;
  }
  for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) b.careerNames.Add(ar.ReadString());
  b.units = ReadUnits(ar);
  b.departed = ReadUnits(ar);
  for (int list = 0; list < 3; ++list) {  // rebuilt from the units' sides
    for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
      // The stored positions are not used, but they must still be consumed, or the item lists
      // after them would be read from the wrong place.
      int32_t dropped = 0;
      ar >> dropped;
    }
  }
  CSLGCardDB db;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "\\data\\nc.crd")) db.Load(path);
  b.items = ReadItems(ar, db);
  b.enemyItems = ReadItems(ar, db);
  for (int& t : b.tavern) ar >> t;
  ar >> b.movies;
}

void DeleteUnitsAndItems(CGameWorld& w) {
  for (int i = 0; i < w.m_arUnits.GetSize(); ++i) delete w.m_arUnits[i];
  w.m_arUnits.RemoveAll();
  while (!w.m_lstDeparted.IsEmpty()) delete w.m_lstDeparted.RemoveHead();
}

// Moves a body read whole into the world. It must run only after ReadBody has returned without
// throwing, as nothing here can be undone; the units, items and mission leave b through release(),
// so b cannot be committed twice.
void CommitBody(CGameWorld& w, LoadedBody& b) {
  w.m_nGold = b.gold;
  w.m_bScriptFlag = b.scriptFlag;
  w.m_nStage = b.stage;
  std::copy(std::begin(b.steps), std::end(b.steps), w.m_nStageStep);
  w.m_nStoryStage = b.storyStage;
  w.m_nTurn = b.turn;
  w.m_nReserved = b.reserved;
  w.m_nDay = b.day;
  w.m_nMissionsDone = b.missionsDone;
  w.m_nMissionUnitId = b.missionUnitId;
  if (b.mission) {
    delete w.m_pMission;
    w.m_pMission = b.mission.release();
  }
  w.m_arCareerNames.Copy(b.careerNames);

  DeleteUnitsAndItems(w);
  // The entries of these lists are positions in m_arUnits, so they go together with the old units.
  w.m_arPlayerIdx.RemoveAll();
  w.m_arComputerIdx.RemoveAll();
  w.m_arThirdIdx.RemoveAll();
  const int n = int(b.units.size());
  w.m_nUnitCount = n;
  w.m_arUnits.SetSize(n);
  for (int p = 0; p < n; ++p) {
    CBattleUnit* u = b.units[size_t(p)].release();
    w.m_arUnits[p] = u;
    u->m_nIndex = p;
    // Units with the sides player, computer, player give the player list 0 and 2 and the computer
    // list 1. A unit of some other side enters none of the three.
    if (u->m_nSide == kSideComputer) w.m_arComputerIdx.Add(p);
    if (u->m_nSide == kSidePlayer) w.m_arPlayerIdx.Add(p);
    if (u->m_nSide == kSideThird) w.m_arThirdIdx.Add(p);
    // At this point the world already holds the loaded stage, day and mission values and this
    // unit's index, but not yet the units after it, the departed ones or the loaded items.
    u->AttachLoaded();
    AdvanceLoadingBar(4, FALSE);
  }
  for (UnitPtr& u : b.departed) {
    u->AttachLoaded();
    w.m_lstDeparted.AddTail(u.release());
  }
  AdvanceLoadingBar(4, FALSE);
  for (ItemPtr& i : b.items) w.m_arItems.Add(i.release());
  for (ItemPtr& i : b.enemyItems) w.m_arEnemyItems.Add(i.release());
  AdvanceLoadingBar(4, FALSE);
  std::copy(std::begin(b.tavern), std::end(b.tavern), w.m_nTavernLevel);
  w.m_wMoviesSeen = b.movies;
  AdvanceLoadingBar(4, TRUE);
}

bool ReadBodyOrRefuse(CArchive& ar, CGameWorld& w, LoadedBody& b) {
  // Reading unit records changes this global, which lies outside LoadedBody. It is put back on
  // failure; otherwise a refused save would still alter what the next save writes.
  const int spare = g_nUnitRecordSpare;
  try {
    ReadBody(ar, w, b);
    return true;
  } catch (const CException& e) {
    g_nUnitRecordSpare = spare;
    // The throw may come before or after ReadBody has opened the loading screen; it is closed here
    // in both cases, so callers that get false need not do it.
    EndLoadingScreen();
    OutputDebugStringA(CString("CGameWorld::Load: damaged save: ") + e.Describe() + "\n");
    return false;
  }
}

}  // namespace

void CGameWorld::Save(CArchive& ar) const {
  ar << int32_t(m_nGold) << int32_t(m_bScriptFlag) << int32_t(m_nStage);
  for (int s : m_nStageStep) ar << int32_t(s);
  ar << int32_t(m_nStoryStage) << int32_t(m_nTurn) << int32_t(m_nReserved) << int32_t(m_nDay)
     << int32_t(m_nMissionsDone) << int32_t(m_nMissionUnitId);
  if (m_nMissionUnitId != -1) {
    const MissionRecord none;
    // An id other than -1 promises the reader a mission block, so without a record the values of a
    // default one are written.
    const MissionRecord& m = m_pMission ? *m_pMission : none;
    ar << int32_t(m.nDeadlineDay) << int32_t(m.nSuccessRate) << m.strDescription << m.strText3 << m.strText2
       << int32_t(m.nRewardExp) << int32_t(m.nRewardGold);
  }
  ar << int32_t(m_arCareerNames.GetSize());
  for (int i = 0; i < m_arCareerNames.GetSize(); ++i) ar << m_arCareerNames[i];
  // The count the state keeps equal to the array's size; the array's own
  // size keeps the record list whole should they ever part.
  ar << int32_t(m_arUnits.GetSize());
  for (int i = 0; i < m_arUnits.GetSize(); ++i) m_arUnits[i]->Save(ar);
  ar << int32_t(m_lstDeparted.GetCount());
  for (POSITION pos = m_lstDeparted.GetHeadPosition(); pos;) m_lstDeparted.GetNext(pos)->Save(ar);
  WriteIndexList(ar, m_arPlayerIdx);
  WriteIndexList(ar, m_arComputerIdx);
  WriteIndexList(ar, m_arThirdIdx);
  WriteItems(ar, m_arItems);
  WriteItems(ar, m_arEnemyItems);
  for (int t : m_nTavernLevel) ar << int32_t(t);
  ar << uint16_t(m_wMoviesSeen);
}

void CGameWorld::SaveWithScript(CArchive& ar) const {
  if (m_pTriggleExecutor) {
    m_pTriggleExecutor->SaveState(ar);
  } else {
    // Without an executor the state of a fresh one goes out, so the body follows a script part in
    // either case.
    CTriggleExecutor none;
    none.SaveState(ar);
  }
  Save(ar);
}

BOOL CGameWorld::Load(CArchive& ar) {
  LoadedBody b;
  if (!ReadBodyOrRefuse(ar, *this, b)) return FALSE;
  // The screen is closed only after the commit, because CommitBody still moves the loading bar.
  CommitBody(*this, b);
  EndLoadingScreen();
  return TRUE;
}

BOOL CGameWorld::LoadWithScript(CArchive& ar) {
  if (!LoadWithScriptHeld(ar)) return FALSE;
  ApplyScriptLoadEffects();
  return TRUE;  // the map opener closes the loading screen
}

// Reads the script and then the body, and replaces the executor and the state only when both
// succeeded. The script's load effects are not applied and the loading screen stays open;
// LoadWithScript applies the effects next, and a direct caller has to call ApplyScriptLoadEffects
// itself.
BOOL CGameWorld::LoadWithScriptHeld(CArchive& ar) {
  auto script = std::make_unique<CTrigger>();
  if (!script->ReadScript(ar)) return FALSE;
  LoadedBody b;
  if (!ReadBodyOrRefuse(ar, *this, b)) return FALSE;
  delete m_pTriggleExecutor;
  m_pTriggleExecutor = new CTriggleExecutor;
  m_pTriggleExecutor->m_pTrigger = script.release();
  CommitBody(*this, b);
  return TRUE;
}

void CGameWorld::ApplyScriptLoadEffects() {
  // Without an executor or a script, m_bBattle keeps its value.
  if (m_pTriggleExecutor && m_pTriggleExecutor->m_pTrigger)
    m_bBattle = m_pTriggleExecutor->m_pTrigger->ApplyLoadEffects();
}
