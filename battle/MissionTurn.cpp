// The turn flow of the battle: the end of the player phase, the computer
// phase with its own frame loop, the next turn with the skipped player
// phase, the bar's next-unit button and the companion's career change.
#include <algorithm>
#include <memory>
#include <vector>

#include "battle/BattleShow.h"
#include "battle/MissionBar.h"
#include "battle/MissionProc.h"
#include "battle/Smart.h"
#include "frame/PathHelpers.h"
#include "frame/SoundFx.h"
#include "graphics/GoxBmp.h"
#include "map/Map.h"
#include "package/PackageBitmap.h"
#include "script/Trigger.h"
#include "vantrel/directdraw.h"
#include "vantrel/sound.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/CardDB.h"
#include "world/GameWorld.h"
#include "world/GiveCards.h"
#include "world/GoxUnit.h"
#include "world/RealCards.h"

namespace {

constexpr int kPetrified = kStatusPetrified;
constexpr int kCompanionPictureMs = 1500;

// The units of a side list, taken before a pass that may remove some.
std::vector<CBattleUnit*> SideUnits(const CArray<int, int>& list) {
  std::vector<CBattleUnit*> out;
  for (int i = 0; i < list.GetSize(); ++i)
    if (CBattleUnit* u = GetUnitByIndex(list[i])) out.push_back(u);
  return out;
}
std::vector<CBattleUnit*> PlayerUnits() {
  return g_pGameWorld ? SideUnits(g_pGameWorld->m_arPlayerIdx) : std::vector<CBattleUnit*>{};
}
std::vector<CBattleUnit*> ComputerUnits() {
  return g_pGameWorld ? SideUnits(g_pGameWorld->m_arComputerIdx) : std::vector<CBattleUnit*>{};
}

// Position in m_arUnits; -1 once the unit has left the battle.
int PositionOf(const CBattleUnit* u) {
  if (!u || !g_pGameWorld) return -1;
  const auto& units = g_pGameWorld->m_arUnits;
  for (int i = 0; i < units.GetSize(); ++i)
    if (units[i] == u) return i;
  return -1;
}
bool InBattle(const CBattleUnit* u) { return PositionOf(u) >= 0; }

bool MapHolds(const CBattleUnit* u) {
  if (!g_pCurMap) return false;
  for (int i = 0; i < g_pCurMap->m_arUnits.GetSize(); ++i)
    if (g_pCurMap->m_arUnits[i] == static_cast<const C_MapUnit*>(u)) return true;
  return false;
}

void SlideTo(const CBattleUnit* u) {
  if (u) SlideViewTo(u->m_ptTile);
}

// One turn of petrification passes for a player unit with turns left.
bool PassPetrifiedTurn(CBattleUnit* u) {
  if (!(u->m_nStatus & kPetrified) || u->m_nStatusTurns <= 0) return false;
  --u->m_nStatusTurns;
  u->m_bActed = 1;
  u->ResetSprite(1);
  if (u->m_nStatusTurns == 0) {
    u->m_nStatus &= ~kPetrified;
    u->ResetSprite(0);
  }
  return true;
}

}  // namespace

void CMissionProc::CreateSmart() {
  delete m_pSmart;
  m_pSmart = new CSmart(this);
}

void CMissionProc::DeleteSmart() {
  delete m_pSmart;
  m_pSmart = nullptr;
}

void CMissionProc::CheckPlayerPhaseEnd() {
  m_bAutoMiss = 0;
  for (CBattleUnit* u : PlayerUnits()) {
    if (!u->m_bOnMap || u->m_bActed) continue;
    if (!(u->m_nStatus & kPetrified)) return;  // a unit can still act
    if (PassPetrifiedTurn(u)) {
      SlideTo(u);
      ShowStatusPicture("MainUI\\ts08.bmp", u);
    }
  }
  if (!g_pGameWorld || g_pGameWorld->m_arComputerIdx.GetSize() == 0 || g_pGameWorld->m_arPlayerIdx.GetSize() == 0)
    return;
  RefreshPlayerSprites();
  m_bComputerPhase = 1;
  m_tip.ShowTurnBanner(1);
  RunComputerPhase();
}

void CMissionProc::EndPlayerPhase() {
  for (CBattleUnit* u : PlayerUnits()) {
    // A status tick before may have taken it off the map.
    if (!InBattle(u) || !u->m_bOnMap || u->m_bActed) continue;
    u->m_bActed = 1;
    u->ExpireBuffs();
    TickStatus(u);
    if (InBattle(u) && PassPetrifiedTurn(u)) {
      SlideTo(u);
      ShowStatusPicture("MainUI\\ts08.bmp", u);
    }
  }
  if (g_pMissionBar) g_pMissionBar->m_bEndPhaseRequest = 0;
  CheckPlayerPhaseEnd();
}

void CMissionProc::RunComputerPhase() {
  for (;;) {
    if (!g_pGameWorld) return;
    for (CBattleUnit* u : ComputerUnits())
      if (u->m_bOnMap) u->m_bActed = 0;

    // The first computer unit that its status tick leaves able to act.
    m_pAiUnit = nullptr;
    auto& units = g_pGameWorld->m_arUnits;
    for (int i = 0; i < units.GetSize();) {
      CBattleUnit* u = units[i];
      if (!u || u->m_nSide != kSideComputer || !u->m_bOnMap) {
        ++i;
        continue;
      }
      if (u->m_nStatus & kPetrified) {
        TickStatus(u);
        SlideTo(u);
        ++i;
        continue;
      }
      m_pAiUnit = u;
      TickStatus(u);
      if (u->m_nHP > 0) break;
      const int before = units.GetSize();
      KillUnit(nullptr, u);
      m_pAiUnit = nullptr;
      if (units.GetSize() == before) {
        u->m_bActed = 1;  // it stays: never pick it again this phase
        ++i;
      }
    }

    if (m_pAiUnit) {
      SlideTo(m_pAiUnit);
      g_nAiUnitIndex = PositionOf(m_pAiUnit);
      if (m_pSmart)
        m_pSmart->Think();
      else
        NextComputerUnit();
      while (m_pAiUnit) {
        PresentBattleFrame({[] { g_pCurMap->TickUnits(); }, nullptr});
        if (CTrigger* script = LoadedScript(); script && g_pCurMap && g_pMissionBar) script->Tick();
        // The script ended the battle: this screen is on its way out.
        if (!g_pCurMap || !g_pMissionBar) return;
        // A walk that can no longer call back (its unit left the battle or
        // the map) would hold the phase for ever.
        if (m_pAiUnit && !InBattle(m_pAiUnit)) {
          m_pAiUnit = nullptr;
          NextComputerUnit();
        } else if (m_pAiUnit && (!m_pAiUnit->m_bWalking || !MapHolds(m_pAiUnit))) {
          NextComputerUnit();
        }
      }
    }

    m_bAutoMiss = 0;
    for (int i = 0; i < units.GetSize(); ++i)
      if (units[i] && units[i]->m_bOnMap) units[i]->m_bActed = units[i]->m_bArrived = 0;
    m_bComputerPhase = 0;
    if (g_pGameWorld->m_arPlayerIdx.GetSize() > 0) SlideTo(GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[0]));
    ResetComputerUnits();
    NextTurn();
    m_tip.ShowTurnBanner(0);
    if (StartPlayerPhase() == 0) return;
    m_tip.ShowTurnBanner(1);
  }
}

void CMissionProc::NextComputerUnit() {
  if (!g_pGameWorld) {
    m_pAiUnit = nullptr;
    return;
  }
  // A finished unit: acted, its level checked, its attack and defence back
  // to base, then every beaten unit removed. The reset comes first, since
  // the removal may delete the unit itself (beaten by a counter).
  auto finish = [this](CBattleUnit* u) {
    u->m_bActed = 1;
    CheckLevelUp(u);
    u->m_nAttack = u->m_nBaseAttack;
    u->m_nDefence = u->m_nBaseDefence;
    auto& units = g_pGameWorld->m_arUnits;
    for (int i = 0; i < units.GetSize();) {
      CBattleUnit* v = units[i];
      if (!v || v->m_nHP >= 1) {
        ++i;
        continue;
      }
      const int before = units.GetSize();
      KillUnit(nullptr, v);
      // The scan goes on at the same index; a unit that stays is passed over.
      if (units.GetSize() == before) ++i;
    }
    // The rule's target may be gone with them.
    g_pAiTarget = nullptr;
  };
  if (InBattle(m_pAiUnit)) finish(m_pAiUnit);

  for (;;) {
    m_pAiUnit = nullptr;
    for (CBattleUnit* u : ComputerUnits())
      if (u->m_bOnMap && !u->m_bActed) {
        m_pAiUnit = u;
        break;
      }
    if (!m_pAiUnit || !g_pCurMap) return;
    CBattleUnit* u = m_pAiUnit;
    if (u->m_nStatus & kPetrified) {
      TickStatus(u);
      finish(u);
      continue;
    }
    TickStatus(u);
    if (u->m_nHP > 0) {
      ClearMarks(POINT{0, 0}, LargestRange());
      SlideTo(u);
      g_nAiUnitIndex = PositionOf(u);
      if (m_pSmart) return m_pSmart->Think();
      finish(u);
      continue;
    }
    KillUnit(nullptr, u);
    m_pAiUnit = nullptr;
    if (InBattle(u)) u->m_bActed = 1;  // it stays: never pick it again
  }
}

int CMissionProc::StartPlayerPhase() {
  const std::vector<CBattleUnit*> players = PlayerUnits();
  bool onMap = false;
  for (CBattleUnit* u : players) {
    if (!u->m_bOnMap) continue;
    onMap = true;
    // A unit that can act, or a petrified one whose turns do not count down,
    // plays the phase.
    if (u->m_nStatus != kPetrified || u->m_nStatusTurns <= 0) return 0;
  }
  // With nobody left on the map the normal frame's poll ends the battle.
  if (!onMap) return 0;
  NextTurn();
  ResetComputerUnits();
  m_tip.ShowTurnBanner(0);
  for (CBattleUnit* u : players) {
    if (!InBattle(u) || !u->m_bOnMap || u->m_nStatusTurns <= 0) continue;
    --u->m_nStatusTurns;
    u->m_bActed = 1;
    u->ResetSprite(1);
    if (u->m_nStatusTurns == 0) {
      u->m_nStatus = 0;
      u->ResetSprite(0);
    }
    SlideTo(u);
    ShowStatusPicture("MainUI\\ts08.bmp", u);
  }
  return 1;
}

void CMissionProc::NextTurn() {
  if (g_pGameWorld) ++g_pGameWorld->m_nTurn;
  if (g_pMissionBar) g_pMissionBar->FillTexts();
}

void CMissionProc::ResetComputerUnits() {
  for (CBattleUnit* u : ComputerUnits()) {
    u->m_bActed = 0;
    u->ResetSprite((u->m_nStatus & kPetrified) ? 1 : 0);
  }
}

void CMissionProc::RefreshPlayerSprites() {
  for (CBattleUnit* u : PlayerUnits()) u->ResetSprite((u->m_nStatus & kPetrified) ? 1 : 0);
}

void CMissionProc::SelectNextUnit() {
  // Kept across presses and battles; the list may have changed meanwhile.
  static int s_nLast = -1;
  if (!g_pGameWorld) return;
  const auto& list = g_pGameWorld->m_arPlayerIdx;
  const int n = list.GetSize();
  if (n == 0) return;
  if (s_nLast >= n) s_nLast = -1;
  for (int k = 1; k <= n; ++k) {
    const int i = (s_nLast + k) % n;
    CBattleUnit* u = GetUnitByIndex(list[i]);
    if (!u || !u->m_bOnMap || u->m_bActed) continue;
    s_nLast = i;
    SlideTo(u);
    if (g_pCurMap) {
      m_ptNextUnitMark = g_pCurMap->CellToScreen(&u->m_ptTile);
      m_ptNextUnitMark.y -= 70;
    }
    return;
  }
}

namespace {

// The change's animation over the unit, each frame for its delay, the
// change's sound started with every frame.
void PlayCareerChangeAnimation(const CBattleUnit* u) {
  if (!g_pCurMap || !g_lpDD || !g_lpDD->m_lpDDSBack) return;
  CGoxBmp gox;
  char path[kPathBufferSize];
  if (!MakeFullPath(path, "\\MainUI\\test6.flc") || !gox.LoadFlc(path, g_b565, nullptr)) return;
  CDS_Buffer sound;
  if (MakeFullPath(path, "\\slg_sound\\p15.wav")) sound.LoadWave(g_lpSound, path, 1);
  POINT at{};
  u->GetScreenPos(&at);
  for (int f = 0; f < gox.GetFrameCount(); ++f) {
    sound.Play(0);
    const DWORD start = GetTickCount();
    const auto overMap = [&] {
      RECT clip{0, 0, 640, 480};
      POINT dest = at;
      gox.DrawFrameClipToBack(f, &clip, &dest);
    };
    while (PresentBattleFrame({overMap, nullptr}) && GetTickCount() - start < DWORD(gox.m_nDelay)) {
    }
  }
  sound.Stop();
}

// The picture of the change with the unit's portrait, for a moment.
void ShowCareerChangePicture(const CBattleUnit* u) {
  if (!g_pCurMap || !g_lpDD || !g_lpDD->m_lpDDSBack) return;
  CDibBmp pic(g_lpDD->m_lpDD);
  if (!LoadPackageBitmap(&pic, "MainUI\\ts11.bmp", 1)) return;
  if (u->m_pPhoto && u->m_pPhoto->m_lpDDS) u->m_pPhoto->DrawFast(28, 62, pic.m_lpDDS);
  const DWORD start = GetTickCount();
  const BattleFrameDraws draws{nullptr, [&pic] { pic.DrawTrans(200, 150, g_lpDD->m_lpDDSBack); }};
  while (PresentBattleFrame(draws) && GetTickCount() - start < DWORD(kCompanionPictureMs)) {
  }
}

}  // namespace

void CMissionProc::AdvanceCompanionCareer() {
  CBattleUnit* s = m_pSelUnit;
  if (!s || !InBattle(s)) return;
  const int next = s->m_nCareer + 1;
  char path[kPathBufferSize];
  CGoxUnit units;
  if (!MakeFullPath(path, "data\\unit.gox") || !units.Load(path)) return;
  int stats[kGoxStatCount];
  if (units.GetCareerStats(next, stats) < 9 || s->m_nLevel < stats[8]) return;
  CSLGCardDB cards;
  if (!MakeFullPath(path, "\\data\\nc.crd") || !cards.Load(path)) return;

  const int level = s->m_nLevel, hp = s->m_nHP, maxHP = s->m_nMaxHP;
  s->Setup(next, s->m_nIndex, kSidePlayer);
  s->m_nLevel = level;
  s->m_nHP = hp;
  s->m_nMaxHP = std::max(maxHP, s->m_nMaxHP);
  s->m_nAttack += s->m_nBonusAttack;
  s->m_nDefence += s->m_nBonusDefence;
  s->m_nMove += s->m_nBonusMove;
  s->m_nEvasion += s->m_nBonusEvasion;

  delete s->m_pJobCard;
  s->m_pJobCard = CreateJobCard(&cards, next);
  EquipSkillCard(&cards, next, s);  // the unit owns what it places
  GiveAllCareerMagicCards(&cards, next, s);

  PlayCareerChangeAnimation(s);
  ShowCareerChangePicture(s);
}
