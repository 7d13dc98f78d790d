// The interpreter of the stage script's actions and every action but the
// battle result and the stage flow (StageFlow.cpp): dialogue, animations and
// pictures, the fade and the view slide, walks and facing, cards and items,
// new units and side changes, flags and the town screens.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "frame/FadeLoops.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "graphics/GoxBmp.h"
#include "map/Grid.h"
#include "map/Map.h"
#include "script/DialogueBox.h"
#include "script/Ending.h"
#include "script/ScriptFrame.h"
#include "script/ScriptMap.h"
#include "script/ScriptParams.h"
#include "script/StageFlow.h"
#include "script/Trigger.h"
#include "town/PromoteProc.h"
#include "town/ResurgeProc.h"
#include "town/ShopProc.h"
#include "vantrel/directdraw.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/CardDB.h"
#include "world/GameWorld.h"
#include "world/GiveCards.h"
#include "world/GoxUnit.h"
#include "world/Options.h"
#include "world/RealCards.h"

using script_frame::Back;
using script_frame::CloseRequested;
using script_frame::MapFrame;
using script_params::Area;
using script_params::NamedIndex;
using script_params::NamedUnit;
using script_params::Param;

namespace {

// What happens to an action once it ran.
enum class After {
  Done,   // no longer pending
  Stays,  // still pending: it runs again when its trigger fires again
  Left,   // the stage or the game was left; the action set its own flag
};

constexpr RECT kScreen{0, 0, 640, 480};
// How long a script picture stays up.
constexpr DWORD kPictureMs = 4000;
// A group spawn makes at most this many units; more could not stand apart
// on any map.
constexpr int kMaxSpawnCount = 64;
// An animation that stops being drawn still ends this long after its own
// playing time.
constexpr DWORD kAnimationSlackMs = 1000;

int TaggedParam(const CConditionActionData& a, int i) { return CTrigger::ParseTaggedInt(Param(a, i)); }
int IntParam(const CConditionActionData& a, int i) { return CTrigger::ParseInt(Param(a, i)); }

int Saturate(int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

CString NameParam(const CConditionActionData& a, int i) {
  CString name;
  CTrigger::ParseName(&Param(a, i), &name);
  return name;
}

// The full path of a file a script names, below the folder of the program
// folder; empty for a name that is absolute or climbs out.
std::string ScriptFilePath(const char* folder, const CString& name) {
  char path[kPathBufferSize];
  if (!IsPlainDataName(name.GetString()) || !MakeFullPath(path, "%s%s", folder, name.GetString())) {
    OutputDebugStringA("CTrigger::RunActions: a file name leaves the program folder\n");
    return std::string();
  }
  return path;
}

// An animation of the effect folder for the present layout, looping off.
bool LoadEffectAnimation(CGoxBmp& anim, const CString& name) {
  const std::string path = ScriptFilePath("effectflic\\", name);
  const BOOL loaded = !path.empty() && anim.LoadFlc(path.c_str(), g_b565, nullptr);
  anim.m_bLoop = FALSE;
  return loaded;
}

// Script frames until the animation has played once (state 3). One that is
// no longer drawn ends after its own playing time and a little more, and a
// closed window ends it at once.
void PlayOnce(const CGoxBmp& anim, const std::function<void(DDSURFACEDESC2*)>& locked) {
  const DWORD limit = DWORD(anim.GetFrameCount()) * DWORD(std::max(anim.m_nDelay, 0)) + kAnimationSlackMs;
  const DWORD start = GetTickCount();
  while (anim.m_nState != 3 && GetTickCount() - start < limit) {
    MapFrame(locked);
    if (CloseRequested()) break;
  }
}

// The card database and the unit database of the program folder.
void LoadCards(CSLGCardDB& db) {
  char path[kPathBufferSize];
  if (MakeFullPath(path, "\\data\\nc.crd")) db.Load(path);
}
void LoadUnits(CGoxUnit& db) {
  char path[kPathBufferSize];
  if (MakeFullPath(path, "\\data\\unit.gox")) db.Load(path);
}

bool OnCurrentMap(CBattleUnit* u) {
  if (!g_pCurMap || !u) return false;
  const C_MapUnit* mu = u;
  for (int i = 0; i < g_pCurMap->m_arUnits.GetSize(); ++i)
    if (g_pCurMap->m_arUnits[i] == mu) return true;
  return false;
}

// ---- new units ----

// The level formula's first row (HP 29 L + 176, MP 31 L - 17); every other
// career takes the second (HP 21 L + 182, MP 61 L - 23).
bool FirstFormulaRow(int career) {
  return career <= 10 || (career >= 23 && career <= 26) || (career >= 29 && career <= 30) ||
         (career >= 40 && career <= 46) || (career >= 54 && career <= 60);
}
// The scaled enemy splits the careers otherwise.
bool FirstScaledRow(int career) { return career <= 10 || (career >= 23 && career <= 26); }

void SetLevel(CBattleUnit* u, int level, bool firstRow) {
  u->m_nLevel = level;
  const int64_t L = level;
  u->m_nHP = u->m_nMaxHP = Saturate(firstRow ? 29 * L + 176 : 21 * L + 182);
  u->m_nMP = u->m_nMaxMP = Saturate(firstRow ? 31 * L - 17 : 61 * L - 23);
}

void NameFromCareer(CString& text, int career) {
  if (text.IsEmpty() && g_pGameWorld) text = g_pGameWorld->GetCareerName(career);
}

void GiveJobAndSkill(CSLGCardDB& db, CBattleUnit* u, int career) {
  if (CRealMagic* job = CreateJobCard(&db, career)) {
    NameFromCareer(job->m_strText4, career);
    delete u->m_pJobCard;
    u->m_pJobCard = job;
  }
  if (CRealAst* skill = EquipSkillCard(&db, career, u)) NameFromCareer(skill->m_strText4, career);
}

void GiveCareerCards(CSLGCardDB& db, CBattleUnit* u, int career) {
  GiveCareerMagicCard(&db, u);
  GiveJobAndSkill(db, u, career);
}

// The index list and unit side of a script side (0 player, 1 third party,
// 2 computer); null for any other value.
CArray<int, int>* SideList(CGameWorld& w, int scriptSide, int* side) {
  switch (scriptSide) {
    case 0: *side = kSidePlayer; return &w.m_arPlayerIdx;
    case 1: *side = kSideThird; return &w.m_arThirdIdx;
    case 2: *side = kSideComputer; return &w.m_arComputerIdx;
    default: return nullptr;
  }
}

bool KnownScriptSide(int scriptSide) { return scriptSide >= 0 && scriptSide <= 2; }

// Appends the unit to the roster and to the list of its script side, set up
// for the career. The side must be known.
void JoinSide(CGameWorld& w, CBattleUnit* u, int career, int scriptSide) {
  int side = kSidePlayer;
  CArray<int, int>* list = SideList(w, scriptSide, &side);
  const int n = w.m_arUnits.Add(u);
  list->Add(n);
  u->Setup(career, n, side);
}

// A cell a script names, brought onto the current map: a unit sent or set
// off it would walk over, or stand on, cells that do not exist.
POINT OnMapCell(POINT c) {
  const SIZE size = g_pCurMap->GetMapSize();
  c.x = std::clamp<LONG>(c.x, 0, std::max<LONG>(size.cx - 1, 0));
  c.y = std::clamp<LONG>(c.y, 0, std::max<LONG>(size.cy - 1, 0));
  return c;
}

bool IsOnMap(POINT c) {
  const POINT in = OnMapCell(c);
  return in.x == c.x && in.y == c.y;
}

// The search direction of a free cell near c: toward the middle of the map.
int ApartDirection(POINT c) {
  const SIZE size = g_pCurMap->GetMapSize();
  int d = c.y >= size.cy / 2 ? 7 : 1;
  if (c.x < size.cx / 2) d += 2;
  return d;
}

// A free cell with no unit next to it near c; c itself (on the map) when
// the search runs off the map.
POINT FreeCellApart(POINT c) {
  c = OnMapCell(c);
  POINT found = c;
  return g_pCurMap->FindFreeCellApart(&found, ApartDirection(c)) ? found : c;
}

// ---- the actions ----

After UnitSay(const CTriggerData& t, const CConditionActionData& a) {
  ShowDialogueBox(Param(a, 1).GetString(), NamedIndex(Param(a, 0)));
  const bool repeats = t.m_arConditions.GetSize() > 0 && t.m_arConditions[0].m_nType == COND_CLICK_UNIT_REPEAT;
  return repeats ? After::Stays : After::Done;
}

After Narrate(const CConditionActionData& a) {
  ShowDialogueBox(Param(a, 0).GetString(), -1);
  return After::Done;
}

After UnitEffect(const CConditionActionData& a) {
  // Only a unit the map draws can play it; any other would never finish.
  CBattleUnit* u = NamedUnit(Param(a, 0));
  if (!OnCurrentMap(u)) return After::Stays;
  CGoxBmp anim;
  if (!LoadEffectAnimation(anim, Param(a, 1))) return After::Stays;
  CGoxBmp* kept = u->m_pCurSprite;
  u->SetSprite(&anim);
  PlayOnce(anim, nullptr);
  u->SetSprite(kept);
  return After::Stays;
}

POINT TopLeftOnScreen(const RECT& area) {
  const POINT cell{area.left, area.top};
  return g_pCurMap->CellToScreen(&cell);
}

After AreaEffect(const CConditionActionData& a) {
  if (!g_pCurMap) return After::Done;
  POINT at = TopLeftOnScreen(Area(Param(a, 0)));
  CGoxBmp anim;
  if (!LoadEffectAnimation(anim, Param(a, 1))) return After::Done;
  RECT src{0, 0, anim.m_Header.maxX, anim.m_Header.maxY};
  RECT screen = kScreen;
  Clip(&at, &src, &screen);
  PlayOnce(anim, [&](DDSURFACEDESC2* sd) { anim.DrawClip(sd, &src, &at); });
  return After::Done;
}

After ShowPicture(const CConditionActionData& a) {
  if (!g_pCurMap) return After::Done;
  const POINT at = TopLeftOnScreen(Area(Param(a, 0)));
  if (!PtInRect(&kScreen, at)) return After::Done;
  CDibBmp picture(script_frame::DirectDraw());
  const std::string path = ScriptFilePath("", Param(a, 1));
  if (!path.empty()) picture.Attach(path.c_str(), 1);
  // A missing picture keeps the script's pace.
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < kPictureMs) {
    MapFrame(nullptr, [&] {
      RECT clip = kScreen;
      if (picture.m_lpDDS && Back()) picture.DrawClip(at.x, at.y, Back(), &clip, 1);
    });
    if (CloseRequested()) break;
  }
  return After::Done;
}

After Transition(const CConditionActionData& a) {
  if (TaggedParam(a, 0) == 0) FadeBackSurfaceToBlack();
  return After::Stays;
}

After ScrollToArea(const CConditionActionData& a) {
  const RECT area = Area(Param(a, 0));
  if (g_pCurMap) g_pCurMap->CenterOn(POINT{area.left, area.top}, 1);
  return After::Stays;
}

After WalkUnit(const CConditionActionData& a) {
  CBattleUnit* u = NamedUnit(Param(a, 0));
  if (!u || !u->m_bOnMap || !g_pCurMap || !IsOnMap(u->m_ptTile)) return After::Done;
  RECT area = Area(Param(a, 1));
  const POINT target = OnMapCell(RectCentre(&area));
  // A patrol comes first in the walk's steps and would never let it arrive.
  u->m_nPatrol = 0;
  u->StartGoTo(target);
  while (u->m_bGoTo && g_pCurMap) {
    const POINT tile = u->m_ptTile;
    const int ox = u->m_nOffsetX, oy = u->m_nOffsetY;
    MapFrame(nullptr, [] { g_pCurMap->TickUnits(); });
    // A battle map moves only its units' battle walks: the walk steps here.
    if (tile.x == u->m_ptTile.x && tile.y == u->m_ptTile.y && ox == u->m_nOffsetX && oy == u->m_nOffsetY)
      u->UpdateAutoWalk();
    if (CloseRequested()) break;
  }
  if (g_pCurMap) g_pCurMap->CenterOn(u->m_ptTile, 1);
  return After::Done;
}

After PatrolUnit(const CConditionActionData& a) {
  CBattleUnit* u = NamedUnit(Param(a, 0));
  if (!u || !g_pCurMap) return After::Done;
  RECT area = Area(Param(a, 2));
  u->StartPatrol(OnMapCell(RectCentre(&area)));
  return After::Done;
}

After FaceUnit(const CConditionActionData& a) {
  CBattleUnit* u = NamedUnit(Param(a, 0));
  const int d = IntParam(a, 1);
  if (!u || (d != 1 && d != 3 && d != 7 && d != 9)) return After::Done;
  u->m_sFacing = int16_t(d);
  if (const CCareerAni* ani = u->m_pCareerAni) u->SetSprite(d == 1 || d == 3 ? ani->m_pStandFront : ani->m_pStandBack);
  return After::Done;
}

After GiveMagic(const CConditionActionData& a) {
  const int k = TaggedParam(a, 1);
  CBattleUnit* u = NamedUnit(Param(a, 0));
  if (k < 0 || !u) return After::Stays;
  CSLGCardDB db;
  LoadCards(db);
  const CSLGATTCard* record = k >= 1 ? db.GetAttackCard(k - 1) : nullptr;
  if (!record) return After::Done;
  CRealMagic* card = (new CRealMagic)->FromCard(*record);
  card->m_nListIndex = k - 1;
  if (card->m_strText4.IsEmpty()) {
    CGoxUnit units;
    LoadUnits(units);
    card->m_strText4 = units.GetName(record->m_nCareer);
  }
  (u->m_nSide == kSideComputer ? u->m_arMagicInUse : u->m_arMagic).Add(card);
  return After::Done;
}

CRealItem* PartyItem(CGameWorld& w, int listIndex, int* pos) {
  for (int i = 0; i < w.m_arItems.GetSize(); ++i)
    if (w.m_arItems[i] && w.m_arItems[i]->m_nListIndex == listIndex) {
      *pos = i;
      return w.m_arItems[i];
    }
  return nullptr;
}

// A new item of the card file's item record `number - 1` with the count;
// null when there is no such record.
CRealItem* NewItem(int number, int count) {
  CSLGCardDB db;
  LoadCards(db);
  const CSLGItemCard* record = number >= 1 ? db.GetItemCard(number - 1) : nullptr;
  if (!record) return nullptr;
  CRealItem* item = (new CRealItem)->FromCard(*record);
  item->m_nListIndex = number - 1;
  item->m_nCount = count;
  return item;
}

After GiveItem(const CConditionActionData& a) {
  CGameWorld& w = *g_pGameWorld;
  const int number = TaggedParam(a, 1), count = IntParam(a, 2);
  int pos = 0;
  if (CRealItem* held = PartyItem(w, number - 1, &pos)) {
    held->m_nCount = Saturate(int64_t(held->m_nCount) + count);
    return After::Done;
  }
  if (CRealItem* item = NewItem(number, count)) (TaggedParam(a, 0) == 0 ? w.m_arItems : w.m_arEnemyItems).Add(item);
  return After::Done;
}

After ChangeItem(const CConditionActionData& a) {
  CGameWorld& w = *g_pGameWorld;
  const int number = TaggedParam(a, 0), change = IntParam(a, 1);
  if (number == 0) return After::Stays;
  int pos = 0;
  if (CRealItem* held = PartyItem(w, number - 1, &pos)) {
    held->m_nCount = Saturate(int64_t(held->m_nCount) + change);
    if (held->m_nCount < 0) {
      w.m_arItems.RemoveAt(pos);
      delete held;
    }
    return After::Done;
  }
  // No item comes into the list with a count below zero, as none stays there.
  if (change >= 0)
    if (CRealItem* item = NewItem(number, change)) w.m_arItems.Add(item);
  return After::Done;
}

After SpawnGroup(const CConditionActionData& a) {
  CGameWorld& w = *g_pGameWorld;
  RECT area = Area(Param(a, 1));
  const int career = TaggedParam(a, 2);
  const int charId = CTrigger::ParseUnitId(Param(a, 3));
  const CString name = NameParam(a, 3);
  const int level = IntParam(a, 4);
  const int count = std::min(IntParam(a, 5), kMaxSpawnCount);
  const int scriptSide = TaggedParam(a, 6);
  const int spawn = TaggedParam(a, 7);
  if (count <= 0 || !g_pCurMap || !KnownScriptSide(scriptSide)) return After::Done;
  CSLGCardDB db;
  LoadCards(db);
  const POINT cell = OnMapCell(RectCentre(&area));
  for (int i = 0; i < count; ++i) {
    auto* u = new CBattleUnit;
    u->m_nSpawn = spawn;
    u->m_nCharId = charId;
    u->m_strName = name;
    GiveJobAndSkill(db, u, career);
    JoinSide(w, u, career, scriptSide);
    SetLevel(u, level, FirstFormulaRow(career));
    ++w.m_nUnitCount;
    GiveCareerMagicCard(&db, u);
    u->SetTilePos(cell);
    g_pCurMap->AddUnit(u);
  }
  return After::Done;
}

After AddThirdUnit(const CConditionActionData& a) {
  CGameWorld& w = *g_pGameWorld;
  if (!g_pCurMap) return After::Done;
  RECT area = Area(Param(a, 0));
  auto* u = new CBattleUnit;
  u->m_nCharId = CTrigger::ParseUnitId(Param(a, 2));
  JoinSide(w, u, TaggedParam(a, 1), 1);
  ++w.m_nUnitCount;
  u->m_strName = NameParam(a, 2);
  u->SetTilePos(OnMapCell(RectCentre(&area)));
  g_pCurMap->AddUnit(u);
  return After::Done;
}

After AddScaledEnemy(const CConditionActionData& a) {
  CGameWorld& w = *g_pGameWorld;
  if (!g_pCurMap) return After::Done;
  RECT area = Area(Param(a, 0));
  const int career = TaggedParam(a, 1);
  auto* u = new CBattleUnit;
  u->m_nSpawn = TaggedParam(a, 3);
  u->m_nCharId = CTrigger::ParseUnitId(Param(a, 2));
  u->m_strName = NameParam(a, 2);
  JoinSide(w, u, career, 2);
  CSLGCardDB db;
  LoadCards(db);
  GiveCareerCards(db, u, career);
  const CBattleUnit* leader = GetUnitByIndex(0);
  const int64_t raised = int64_t(u->m_nLevel) + w.m_nDay / 180 + (leader ? leader->m_nLevel / 10 : 0);
  SetLevel(u, Saturate(raised), FirstScaledRow(career));
  ++w.m_nUnitCount;
  u->SetTilePos(FreeCellApart(RectCentre(&area)));
  g_pCurMap->AddUnit(u);
  if (leader) u->FaceTile(&leader->m_ptTile);
  return After::Done;
}

After PlaceParty(const CConditionActionData& a) {
  CGameWorld& w = *g_pGameWorld;
  if (!g_pCurMap) return After::Done;
  const RECT r = Area(Param(a, 0));
  // The middle by plain halving, not the grid's centre cell.
  const POINT c{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
  for (int i = 0; i < w.m_arPlayerIdx.GetSize(); ++i) {
    CBattleUnit* u = GetUnitByIndex(w.m_arPlayerIdx[i]);
    if (u && u->m_bOnMap) u->PlaceAt(FreeCellApart(c));
  }
  if (const CBattleUnit* leader = GetUnitByIndex(0)) g_pCurMap->CenterOn(leader->m_ptTile, 1);
  return After::Done;
}

After SetUnitSide(const CConditionActionData& a) {
  CGameWorld& w = *g_pGameWorld;
  const int index = NamedIndex(Param(a, 0));
  CBattleUnit* u = GetUnitByIndex(index);
  int side = 0;
  CArray<int, int>* to = SideList(w, TaggedParam(a, 1), &side);
  // An unknown side would leave the unit in no list at all.
  if (!u || !to) return After::Done;
  int ignored = 0;
  const int fromScript = u->m_nSide == kSidePlayer ? 0 : u->m_nSide == kSideThird ? 1 : 2;
  if (CArray<int, int>* from = SideList(w, fromScript, &ignored))
    for (int i = 0; i < from->GetSize(); ++i)
      if ((*from)[i] == index) {
        from->RemoveAt(i);
        break;
      }
  to->Add(index);
  u->m_nSide = side;
  if (u->m_pCareerAni) u->m_pCareerAni->m_nSide = side;
  u->SetCareerAni(u->m_nCareer, index, side);
  return After::Done;
}

After PlaceUnit(const CConditionActionData& a) {
  CBattleUnit* u = NamedUnit(Param(a, 0));
  if (!u || !g_pCurMap) return After::Done;
  if (!u->m_bOnMap) g_pCurMap->AddUnit(u);
  u->m_bOnMap = 1;
  return After::Done;
}

After ReleaseTrigger(CTrigger& script, const CConditionActionData& a) {
  CTriggerData* t = script.GetTrigger(IntParam(a, 0));
  if (!t) return After::Done;
  for (int i = 0; i < t->m_arConditions.GetSize(); ++i)
    if (t->m_arConditions[i].m_nType == COND_NEVER) {
      t->m_arConditions[i].m_bPending = 0;
      break;
    }
  return After::Done;
}

template <class Screen>
After OpenTownScreen() {
  ++g_pGameWorld->m_nDay;
  if (CPlayWnd* wnd = script_frame::PlayWindow()) wnd->PushProc(new Screen);
  return After::Stays;
}

After Run(CTrigger& script, CTriggerData& t, CConditionActionData& a) {
  switch (a.m_nType) {
    case ACT_PARSE_ONLY:
    case ACT_PARSE_UNIT:
    case ACT_NOTHING_29:
    case ACT_MUSIC: return After::Done;
    case ACT_UNIT_SAY: return UnitSay(t, a);
    case ACT_NARRATE: return Narrate(a);
    case ACT_UNIT_EFFECT: return UnitEffect(a);
    case ACT_CONTINUE_STAGE: ContinueStage(a); return After::Left;
    case ACT_SPAWN_GROUP: return SpawnGroup(a);
    case ACT_GIVE_MAGIC: return GiveMagic(a);
    case ACT_GIVE_ITEM: return GiveItem(a);
    case ACT_WALK_UNIT: return WalkUnit(a);
    case ACT_TO_WORLD_MAP: ToWorldMap(a); return After::Left;
    case ACT_BATTLE_RESULT: return BattleResult(script, a) ? After::Left : After::Stays;
    case ACT_WORLD_MAP: BackToWorldMap(); return After::Left;
    case ACT_TRANSITION: return Transition(a);
    case ACT_MOVE_UNIT_AREA: return PatrolUnit(a);
    case ACT_CHANGE_ITEM: return ChangeItem(a);
    case ACT_UNIT_FACE: return FaceUnit(a);
    case ACT_GAME_CLEARED:
      a.m_bPending = 0;
      GameClearedSequence(0);
      return After::Left;
    case ACT_SET_FLAG: g_pGameWorld->m_bScriptFlag = 1; return After::Done;
    case ACT_GAME_OVER: script.GameOverSequence(); return After::Left;
    case ACT_OPEN_SHOP: return OpenTownScreen<CShopProc>();
    case ACT_OPEN_JOB_CHANGE: return OpenTownScreen<CPromoteProc>();
    case ACT_OPEN_RESURRECTION: return OpenTownScreen<CResurgeProc>();
    case ACT_RELEASE_TRIGGER: return ReleaseTrigger(script, a);
    case ACT_AREA_EFFECT: return AreaEffect(a);
    case ACT_SHOW_PICTURE: return ShowPicture(a);
    case ACT_PLACE_PARTY: return PlaceParty(a);
    case ACT_ADD_THIRD_UNIT: return AddThirdUnit(a);
    case ACT_SETUP_UNIT: script.RunSetupAction(&a); return After::Done;
    case ACT_SCROLL_TO_AREA: return ScrollToArea(a);
    case ACT_ADD_SCALED_ENEMY: return AddScaledEnemy(a);
    case ACT_SET_UNIT_SIDE: return SetUnitSide(a);
    case ACT_ENTER_STAGE: return EnterNextStage(a) ? After::Left : After::Done;
    case ACT_PLACE_UNIT: return PlaceUnit(a);
    default: return After::Stays;  // unknown codes and the four without an effect
  }
}

}  // namespace

void CTrigger::RunSetupAction(CConditionActionData* action) {
  CGameWorld* w = g_pGameWorld;
  if (!action || !w) return;
  const CConditionActionData& a = *action;
  const int career = TaggedParam(a, 0);
  const int scriptSide = TaggedParam(a, 3);
  // A unit of no side would join no list and never be set up.
  if (!KnownScriptSide(scriptSide)) return;
  auto* u = new CBattleUnit;
  u->m_strName = NameParam(a, 1);
  u->m_nCharId = ParseUnitId(Param(a, 1));
  u->m_bOnMap = 0;
  u->m_nCareer = career;
  u->SetTilePos(POINT{0, 0});
  CSLGCardDB db;
  LoadCards(db);
  GiveCareerCards(db, u, career);
  JoinSide(*w, u, career, scriptSide);
  SetLevel(u, IntParam(a, 2), FirstFormulaRow(career));
  ++w->m_nUnitCount;
}

BOOL CTrigger::RunActions(int t) {
  CTriggerData* data = GetTrigger(t);
  if (!data || !g_pGameWorld) return FALSE;
  const int n = data->m_arActions.GetSize();
  for (int i = 0; i < n; ++i) {
    if (!g_pCurMap && !BattleBarExists()) break;
    CConditionActionData& a = data->m_arActions[i];
    if (!a.m_bPending) continue;
    switch (Run(*this, *data, a)) {
      case After::Done: a.m_bPending = 0; break;
      case After::Stays: break;
      // Nothing of this script, its triggers or the old game state is
      // touched again: they may be retired.
      case After::Left: return TRUE;
    }
  }
  return FALSE;
}
