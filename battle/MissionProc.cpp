/*
 * Runs the battle screen: OnUpdate draws and advances one frame, while mouse clicks are turned
 * into commands for the player's units. A click selects a unit and opens the command ring, a
 * second picks a command, and the ring then hides while a move or target tile is awaited. That
 * progress is held in m_pSelUnit, m_bCommand, m_bRingShown and the unit's own m_nCommand, and a
 * right click steps it back. The map and the bar are globals that can end during a nested call, so
 * they are tested again after such calls. OnBeginProc installs the hooks and the bar, and
 * OnTeardown takes them down once.
 */
#include "battle/MissionProc.h"

#include "battle/BattleFrame.h"
#include "battle/MissionBar.h"
#include "battle/MusterProc.h"
#include "effects/EffectLoops.h"
#include "frame/BasicApp.h"
#include "frame/DeferDelete.h"
#include "frame/GlobalTexts.h"
#include "frame/LoadingScreen.h"
#include "graphics/GoxBmp.h"
#include "map/Map.h"
#include "script/Trigger.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"

// Created in OnBeginProc and released in OnTeardown; BattleGoesOn treats a null bar as a battle
// that has ended.
CMissionBar* g_pMissionBar = nullptr;
int g_nAiUnitIndex = -1;
CBattleUnit* g_pAiTarget = nullptr;

namespace {

constexpr int kTutorialBattle = 3;
constexpr int kKeyF1 = 59;

// The battle screen that is current, for the walking code's hook.
CMissionProc* s_pActive = nullptr;

// The preview mark's shape for a card's area and the actor's facing.
int PreviewShape(const CRealMagic* card, int facing) {
  // A plain attack passes no card and gets shape 1. Of the areas, only 1 depends on facing: facing
  // 3 gives shape 5, while a facing outside 1, 3, 7 and 9 falls back to 1.
  if (!card) return 1;
  switch (card->m_nArea) {
    case 0:
    case 2: return 1;
    case 1: return facing == 1 ? 4 : facing == 3 ? 5 : facing == 7 ? 2 : facing == 9 ? 3 : 1;
    case 3: return 7;
    case 4: return 6;
    case 5: return 8;
    default: return 1;
  }
}

}  // namespace

CMissionProc::CMissionProc() {
  m_ring.SetOwner(this);
  m_tip.SetOwner(this);
}

CMissionProc::~CMissionProc() {
  // The flag keeps the teardown from running twice when the screen was already popped before it is
  // destroyed.
  if (!m_bTornDown) OnTeardown();
  DeleteSmart();
  DeleteEffects();
}

// Asked after calls that may have ended the battle, before the map or the bar is used again.
bool CMissionProc::BattleGoesOn() { return g_pCurMap && g_pMissionBar; }

bool CMissionProc::BarFree() const { return g_pMissionBar && !g_pMissionBar->m_bPanelOpen; }

void CMissionProc::OnBeginProc() {
  // Turn counts below 2 start at 1, while a battle entered at a later turn, say 5, keeps its
  // count.
  if (g_pGameWorld && g_pGameWorld->m_nTurn < 2) g_pGameWorld->m_nTurn = 1;
  DeferDelete(g_pMissionBar);
  g_pMissionBar = new CMissionBar;
  g_pMissionBar->OnBeginProc();
  m_ring.OnBeginProc();
  m_tip.OnBeginProc();
  CreateSmart();
  CreateEffects();
  s_pActive = this;
  // The hooks are plain function pointers, so the lambdas cannot capture this screen; they reach
  // it through s_pActive, which must be set while they are installed.
  g_pfnShowCommandRing = [] {
    if (s_pActive) s_pActive->m_bRingShown = 1;
  };
  g_pfnEffectBarUpdate = battle::UpdateBar;
  g_pfnEffectBarDrawTo = [](COffScSurface* work) {
    if (g_pMissionBar && work) g_pMissionBar->DrawTo(work->m_lpDDS);
  };
  if (g_nMusterTutorial == 0) PlayTutorialFlc(0, 0, kTutorialBattle);
}

void CMissionProc::TakeBackBonuses() {
  if (!g_pGameWorld) return;
  for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i) {
    CBattleUnit* u = g_pGameWorld->m_arUnits[i];
    if (!u) continue;
    // The bonuses are already added into the stats, so they are subtracted: attack 30 with a bonus
    // of 5 returns to 25. Zeroing the bonuses afterwards makes a second call change nothing.
    u->m_nAttack -= u->m_nBonusAttack;
    u->m_nDefence -= u->m_nBonusDefence;
    u->m_nEvasion -= u->m_nBonusEvasion;
    u->m_nMove -= u->m_nBonusMove;
    u->m_nBonusAttack = u->m_nBonusDefence = u->m_nBonusEvasion = u->m_nBonusMove = 0;
    u->m_nBonusAttackTurns = u->m_nBonusDefenceTurns = u->m_nBonusEvasionTurns = u->m_nBonusMoveTurns = 0;
  }
}

// The pop may come from a call on this screen's own stack (the script's
// poll, a bar panel): the map and the bar end now, their memory at the end
// of the frame.
void CMissionProc::OnTeardown() {
  if (m_bTornDown) return;
  m_bTornDown = true;
  // Only the current screen clears the hooks; if another screen has since installed its own, they
  // stay in place.
  if (s_pActive == this) {
    s_pActive = nullptr;
    g_pfnShowCommandRing = nullptr;
    g_pfnEffectBarUpdate = nullptr;
    g_pfnEffectBarDrawTo = nullptr;
  }
  TakeBackBonuses();
  // Units are detached while the map pointer is still usable, so this has to come before the map
  // is given up.
  if (g_pCurMap) g_pCurMap->DetachUnits();
  DeferSafeDelete(g_pCurMap);
  DeferSafeDelete(g_pMissionBar);
}

void CMissionProc::ShowTipAt(int kind, POINT cell) {
  const POINT p = g_pCurMap ? g_pCurMap->CellToScreen(&cell) : cell;
  m_tip.SetTipPosition(kind, p.x, p.y, TRUE);
  // Tells OnRButtonUp that the next right click closes the tip instead of cancelling a command.
  m_bTipShown = 1;
}

void CMissionProc::UpdateHoverMarker(POINT mouse, POINT cell) {
  // The mark is placed again only when the pointer enters another cell; otherwise the stored
  // position and clip are reused.
  if (cell.x == m_ptMarkerCell.x && cell.y == m_ptMarkerCell.y) return;
  m_ptMarkerCell = cell;
  m_ptMarker = g_pCurMap->CellToScreen(&cell);
  m_ptMarker.y -= 68;
  m_bMarkerClipped = false;
  // The mark is 62 by 102 pixels, so 378 is the last y at which it fits above row 480. At y 400 it
  // would end at 502 and has to be clipped.
  if (m_ptMarker.x < 0 || m_ptMarker.x > 572 || m_ptMarker.y < 0 || m_ptMarker.y > 378) {
    RECT src{0, 0, 62, 102};
    RECT screen{0, 0, 640, 480};
    Clip(&m_ptMarker, &src, &screen);
    m_rcMarkerClip = src;
    m_bMarkerClipped = true;
  }
  (void)mouse;
}

void CMissionProc::DrawFrame(POINT mouse) {
  IDirectDrawSurface7* back = battle::Back();
  if (!back) return;
  DDSURFACEDESC2 sd{};
  // DirectDraw checks this size field and refuses the lock if it is not set.
  sd.dwSize = sizeof sd;
  if (back->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) != DD_OK) return;
  // The map is drawn first so that the mark lies on top. Both use the one lock, and leaving before
  // Unlock would keep the back buffer locked.
  g_pCurMap->Draw(&sd);
  const bool overBar = PtInRect(&kBarStrip, mouse);
  if (g_pMarkerGox) {
    if (overBar && g_pMissionBar && g_pMissionBar->m_bNextUnitRequest) {
      g_pMarkerGox->Draw(&sd, m_ptNextUnitMark.x, m_ptNextUnitMark.y);
    } else if (HoverMarkerShown(mouse)) {
      if (m_bMarkerClipped) {
        // DrawClip takes pointers, so it gets copies; the stored clip and position must stay
        // intact for later frames over the same cell.
        RECT clip = m_rcMarkerClip;
        POINT at = m_ptMarker;
        g_pMarkerGox->DrawClip(&sd, &clip, &at);
      } else {
        g_pMarkerGox->Draw(&sd, m_ptMarker.x, m_ptMarker.y);
      }
    }
  }
  back->Unlock(nullptr);
}

// Shared by OnUpdate, which places the mark, and DrawFrame, which draws it, so both follow the
// same conditions.
bool CMissionProc::HoverMarkerShown(POINT mouse) const {
  return !PtInRect(&kBarStrip, mouse) && BarFree() && !m_bRingShown && !m_bComputerPhase &&
         !(m_pSelUnit && m_pSelUnit->m_bWalking);
}

BOOL CMissionProc::OnUpdate() {
  if (!g_pCurMap || !g_pInput) return 0;
  const POINT mouse = g_pInput->m_ptMouse;
  POINT cell = mouse;
  g_pCurMap->ScreenToCell(&cell);

  if (!m_bRingShown && !m_bComputerPhase && BarFree() && (cell.x != m_ptPanelCell.x || cell.y != m_ptPanelCell.y)) {
    m_ptPanelCell = cell;
    m_tip.HideUnitPanel();
    if (CBattleUnit* u = UnitOnMapAt(cell)) {
      // A computer unit whose status is hidden gets no panel, so hovering does not give away where
      // it stands.
      if (!(u->m_nSide == kSideComputer && u->m_nStatus == kStatusHidden)) m_tip.ShowUnitPanel(u, TRUE);
    }
  }
  if (HoverMarkerShown(mouse)) UpdateHoverMarker(mouse, cell);
  DrawFrame(mouse);

  g_pCurMap->TickUnits();
  // Ticking the units can end the battle, so the map is tested again before the frame goes on.
  if (!g_pCurMap) return 0;
  if (g_pMissionBar) g_pMissionBar->OnUpdate();
  // The walk has finished: the ring returns with Move switched off. The command stays kCommandMove
  // with m_bArrived set, and OnRButtonUp reads that pair as a move that can still be undone.
  if (m_pSelUnit && m_pSelUnit->m_nCommand == kCommandMove && m_pSelUnit->m_bArrived) {
    m_ring.EnableMove(FALSE);
    m_bRingShown = 1;
  }
  if (m_bRingShown) m_ring.OnUpdate();
  if (BarFree()) {
    if (!m_bRingShown) m_tip.OnUpdate();
    if (!m_bRingShown) EdgeScroll(mouse);
  }
  // The poll may end the battle and pop this screen: nothing of it is
  // touched afterwards.
  if (BarFree()) {
    CTrigger* script = LoadedScript();
    if (script) script->Tick();
  }
  return 1;
}

void CMissionProc::EdgeScroll(POINT mouse) {
  // The scroll border is six pixels at the left and top and four at the right and bottom. A
  // pointer at (2, 478) scrolls by -8 and 8 together.
  const int dx = mouse.x < 6 ? -8 : mouse.x > 635 ? 8 : 0;
  const int dy = mouse.y < 6 ? -8 : mouse.y > 475 ? 8 : 0;
  if ((dx || dy) && g_pCurMap) g_pCurMap->Scroll(dx, dy);
}

CTrigger* CMissionProc::LoadedScript() {
  CGameWorld* w = g_pGameWorld;
  return w && w->m_pTriggleExecutor ? w->m_pTriggleExecutor->m_pTrigger : nullptr;
}

CBattleUnit* CMissionProc::UnitOnMapAt(POINT cell) {
  if (!g_pGameWorld) return nullptr;
  for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i) {
    CBattleUnit* u = g_pGameWorld->m_arUnits[i];
    // Units kept in the world but not on the map are skipped, since their stored tile may match
    // the cell.
    if (u && u->m_bOnMap && u->m_ptTile.x == cell.x && u->m_ptTile.y == cell.y) return u;
  }
  return nullptr;
}

void CMissionProc::OnLButtonUp() {
  if (!g_pInput) return;
  g_pInput->Update();
  if (m_bComputerPhase || (m_pSelUnit && m_pSelUnit->m_bWalking)) return;
  const POINT mouse = g_pInput->m_ptMouse;
  CMissionBar* bar = g_pMissionBar;
  if (bar && bar->m_bMinimapShown && !bar->m_bPanelOpen && PtInRect(&kMinimapArea, mouse)) {
    // The minimap expects a point relative to its own corner, not to the screen.
    if (g_pCurMap) g_pCurMap->OnMinimapClick(POINT{mouse.x - kMinimapArea.left, mouse.y - kMinimapArea.top});
    return;
  }
  // The bar gets the click only while no ring or command is open, so a phase cannot be ended here
  // halfway through a unit's command.
  if (!m_bRingShown && !m_bCommand && bar) bar->OnLButtonUp();
  // A bar panel may have ended the battle.
  if (!BattleGoesOn() || !BarFree()) return;
  if (g_pMissionBar->m_bNextUnitRequest) {
    SelectNextUnit();
    return;
  }
  if (g_pMissionBar->m_bEndPhaseRequest) {
    EndPlayerPhase();
    return;
  }
  POINT cell = mouse;
  g_pCurMap->ScreenToCell(&cell);
  m_tip.OnLButtonUp();
  if (!m_bCommand && !m_bComputerPhase) {
    SelectUnitAt(cell);
    return;
  }
  CBattleUnit* s = m_pSelUnit;
  if (!s) return;
  // A hidden ring with a command set means that the command is waiting for its tile, so this click
  // is the target and not a ring choice.
  if (!m_bRingShown) {
    if (s->m_nCommand == kCommandMove && !s->m_bArrived) {
      MoveSelectedTo(cell);
      return;
    }
    if (s->m_nCommand == kCommandAttack || s->m_nCommand == kCommandMagic || s->m_nCommand == kCommandSpecial) {
      ActOnTarget(cell);
      if (BattleGoesOn()) CheckPlayerPhaseEnd();
      return;
    }
  }
  if (m_bCommand) RingClick(s);
  if (BattleGoesOn()) CheckPlayerPhaseEnd();
}

// The ring takes the click; what it chose is carried out or awaits its
// target. Returns through the phase-end check.
void CMissionProc::RingClick(CBattleUnit* s) {
  m_ring.OnLButtonUp();
  // The command is read after the ring has handled the click, because the ring's choice is what
  // decides the case.
  switch (s->m_nCommand) {
    case kCommandMove:
      // A unit that has already walked cannot choose Move again this turn.
      if (s->m_bArrived) return;
      if (g_pCurMap) g_pCurMap->MarkRange(s->m_ptTile, s->m_nMove, 1, 0);
      m_bRingShown = 0;
      return;
    // A plain attack reaches one tile; magic and special keep the range already set on the unit.
    case kCommandAttack: s->m_nAttackRange = 1; [[fallthrough]];
    case kCommandMagic:
    case kCommandSpecial:
      s->MarkAttackRange();
      m_bRingShown = 0;
      return;
    case kCommandItem:
      // A chosen item is used and closes the command. If the unit has not acted and no item is
      // chosen yet, the last branch leaves the ring open.
      if (!s->m_bActed && m_ring.m_pChosenItem) {
        m_bRingShown = 0;
        UseItem();
        m_bCommand = 0;
        s->m_nCommand = kCommandNone;
        s->ResetSprite(1);
        if (s->m_bArrived) m_ring.EnableMove(TRUE);
        TickStatus(s);
      } else if (s->m_bActed) {
        m_bRingShown = 0;
        m_bCommand = 0;
        if (s->m_bArrived) m_ring.EnableMove(TRUE);
        s->ResetSprite(1);
      } else {
        return;
      }
      m_pSelUnit = nullptr;
      return;
    case kCommandWait:
      // Waiting spends the turn like an action, so the status ticks and the buffs expire here too.
      s->m_bActed = 1;
      m_bRingShown = 0;
      m_bCommand = 0;
      s->m_nCommand = kCommandNone;
      if (s->m_bArrived) m_ring.EnableMove(TRUE);
      TickStatus(s);
      s->ResetSprite(1);
      s->ExpireBuffs();
      m_pSelUnit = nullptr;
      return;
    default: return;
  }
}

// Returns 1 when the unit is selected, -1 for an empty tile and -2 when the unit there cannot take
// a command.
int CMissionProc::SelectUnitAt(POINT cell) {
  CBattleUnit* u = g_pGameWorld ? g_pGameWorld->GetUnitAtTile(&cell) : nullptr;
  if (!u) return -1;
  if (u->m_nSide == kSideComputer) {
    ShowTipAt(0, cell);
    return -2;
  }
  if (u->m_nSide != kSidePlayer) {
    ShowTipAt(1, cell);
    return -2;
  }
  if (u->m_bActed) {
    ShowTipAt(4, cell);
    return -2;
  }
  // Clicking a petrified unit spends its turn and counts the status down: 2 turns become 1 and it
  // stays petrified, 1 becomes 0 and the status is cleared. The phase end is checked because this
  // may have been the last unit to act.
  if ((u->m_nStatus & kStatusPetrified) && u->m_nStatusTurns > 0) {
    --u->m_nStatusTurns;
    u->m_bActed = 1;
    u->ResetSprite(1);
    if (u->m_nStatusTurns == 0) {
      u->m_nStatus = kStatusNone;
      u->ResetSprite(0);
    }
    u->ExpireBuffs();
    if (g_pCurMap) g_pCurMap->CenterOn(u->m_ptTile, 1);
    ShowStatusPicture("MainUI\\ts08.bmp", u);
    CheckPlayerPhaseEnd();
    return -2;
  }
  m_bRingShown = 1;
  m_pSelUnit = u;
  m_bCommand = 1;
  m_ring.OpenForUnit(&u);
  if (g_pCurMap) g_pCurMap->CenterOn(u->m_ptTile, 1);
  return 1;
}

int CMissionProc::MoveSelectedTo(POINT cell) {
  CBattleUnit* s = m_pSelUnit;
  if (!s) return 0;
  const int length = s->FindPathTo(cell);
  // Both 0 and -1 mean that no path can be walked, so a tip is shown and the move stays pending. A
  // length of 1 starts no walk and shows no tip.
  if (length == 0 || length == -1) {
    ShowTipAt(2, cell);
    return 0;
  }
  if (length == 1) return 1;
  s->StartPathWalk();
  m_ring.EnableMove(FALSE);
  return 1;
}

void CMissionProc::ClearMarks(POINT centre, int range) {
  if (g_pCurMap) g_pCurMap->MarkRange(centre, range, 0, 0);
}

int CMissionProc::LargestRange() { return g_pCurMap ? g_pCurMap->m_nRange : 0; }

// The order of checks matters: range, target and card cost come before the preview, and the status
// ticks only after it is confirmed. An early return leaves the command pending, so another tile
// can be tried without losing the turn.
void CMissionProc::ActOnTarget(POINT cell) {
  CBattleUnit* s = m_pSelUnit;
  if (!s || !g_pGameWorld) return;
  if (!IsAttackRangeCell(cell)) {
    ShowTipAt(3, cell);
    return;
  }
  CBattleUnit* t = g_pGameWorld->GetUnitAtTile(&cell);
  if (!t) {
    ShowTipAt(6, cell);
    return;
  }
  if (t->m_nSide == kSideComputer && t->m_nStatus == kStatusHidden) return;
  const POINT targetTile = t->m_ptTile;
  if (t->m_nSide == kSideComputer) {
    if (t->m_bParticipate) {
      CRealMagic* card = nullptr;
      int kind = kActionPhysical;
      switch (s->m_nCommand) {
        case kCommandAttack:
          ClearMarks(s->m_ptTile, 1);
          if (!ConfirmTarget(t, s, nullptr, kActionPhysical)) return;
          TickStatus(s);
          break;
        case kCommandMagic:
          card = m_ring.m_pChosenMagic;
          if (!CanAffordCard(2, card, s)) return;
          ClearMarks(s->m_ptTile, LargestRange());
          if (!ConfirmTarget(t, s, card, kActionMagic)) return;
          TickStatus(s);
          kind = kActionMagic;
          break;
        case kCommandSpecial:
          card = s->m_pJobCard;
          if (!CanAffordCard(1, card, s)) return;
          ClearMarks(s->m_ptTile, LargestRange());
          if (!ConfirmTarget(t, s, card, kActionSpecial)) return;
          TickStatus(s);
          kind = kActionSpecial;
          break;
        default: return;
      }
      PerformAction(card, kind, t, s, true);
      if (g_pCurMap) g_pCurMap->MarkRange(targetTile, -1, 0, 0);
    }
  } else if (t->m_nSide == kSidePlayer) {
    if (t->m_bParticipate) {
      CRealMagic* card = m_ring.m_pChosenMagic;
      // Negative power marks a card that heals, the one kind allowed on the player's own side: -20
      // passes, while 0 and 20 are refused with a tip.
      if (s->m_nCommand != kCommandMagic || !card || card->m_nPower >= 0) {
        ShowTipAt(5, cell);
        return;
      }
      if (!CanAffordCard(2, card, s)) return;
      ClearMarks(s->m_ptTile, card->m_sReach);
      // The status ticks once the heal is confirmed: a refused preview
      // costs no tick.
      if (!ConfirmTarget(t, s, card, kActionMagic)) return;
      TickStatus(s);
      PerformAction(card, kActionMagic, t, s, false);
      if (g_pCurMap) g_pCurMap->MarkRange(targetTile, -1, 0, 0);
      CheckLevelUp(s);
    }
  } else {
    ShowTipAt(5, cell);
    return;
  }
  AfterAction(s);
}

void CMissionProc::AfterAction(CBattleUnit* s) {
  // Ends the actor's turn after an action, whether or not it survived.
  s->ExpireBuffs();
  bool actorDied = false;
  for (int i = 0; g_pGameWorld && i < g_pGameWorld->m_arUnits.GetSize();) {
    CBattleUnit* u = g_pGameWorld->m_arUnits[i];
    if (!u || !u->m_bOnMap || u->m_nHP >= 1) {
      ++i;
      continue;
    }
    const int before = int(g_pGameWorld->m_arUnits.GetSize());
    actorDied = actorDied || u == s;
    KillUnit(s, u);
    // KillUnit may take the unit out of the array. If the size drops from 5 to 4, the next unit
    // has moved into slot i, so the index stays; otherwise it must advance or the loop would not
    // end.
    if (int(g_pGameWorld->m_arUnits.GetSize()) == before) ++i;
  }
  m_bCommand = 0;
  m_ring.BuildCommandRing();
  ClearMarks(s->m_ptTile, LargestRange());
  // A dead actor only has its command state cleared; it is not marked as acted and gets no level
  // check.
  if (actorDied) {
    s->m_nCommand = kCommandNone;
    if (s->m_bArrived) m_ring.EnableMove(TRUE);
    m_pSelUnit = nullptr;
    return;
  }
  s->m_bActed = 1;
  s->m_nCommand = kCommandNone;
  if (s->m_bArrived) m_ring.EnableMove(TRUE);
  s->ResetSprite(1);
  if (s->m_bOnMap && s->m_bParticipate) {
    CheckLevelUp(s);
    const int career = s->m_nCareer;
    if ((career == 29 || career == 30 || career == 31) && s->m_strName == g_strCompanionName) AdvanceCompanionCareer();
  }
  m_pSelUnit = nullptr;
}

// Runs its own frame loop until the player answers, so OnUpdate does not run meanwhile. A left
// click returns true; a right click, a close request or the loss of the map returns false.
bool CMissionProc::ConfirmTarget(CBattleUnit* target, CBattleUnit* actor, CRealMagic* card, int kind) {
  (void)kind;
  if (!target || !actor || !g_pCurMap || !g_pInput) return false;
  actor->FaceTile(&target->m_ptTile);
  const POINT tile = target->m_ptTile;
  const int size = card ? card->m_sSize : 1;
  const int shape = PreviewShape(card, actor->m_sFacing);
  g_pCurMap->MarkRange(tile, size, 3, shape);
  bool confirmed = false;
  for (;;) {
    battle::DrawMapToBack();
    // Drawing may end the battle, and the map is used directly on the next line.
    if (!g_pCurMap) break;
    g_pCurMap->TickUnits();
    battle::UpdateBar();
    g_pInput->ShowMouseShape();
    battle::Present();
    g_pInput->Update();
    if (g_pInput->MouseLBUp()) {
      confirmed = true;
      break;
    }
    if (g_pInput->MouseRBUp()) {
      // The right click also cancels the command itself, so the caller returns with the ring
      // already restored.
      OnRButtonUp();
      break;
    }
    if (battle::CloseRequested()) break;
  }
  // The same tile, size and shape are passed again with 0 in place of 3 to take the preview off.
  if (g_pCurMap) g_pCurMap->MarkRange(tile, size, 0, shape);
  return confirmed;
}

// Steps back one level at a time: an open tip first, then a ring page, then the pending command.
void CMissionProc::OnRButtonUp() {
  if (!g_pInput) return;
  g_pInput->Update();
  if (m_bComputerPhase || (m_pSelUnit && m_pSelUnit->m_bWalking)) return;
  if (m_bTipShown) {
    m_tip.OnRButtonUp();
    m_bTipShown = 0;
    return;
  }
  CBattleUnit* s = m_pSelUnit;
  if (!s) return;
  int command = s->m_nCommand;
  if (command == kCommandNone) {
    const int mode = m_ring.m_nMode;
    if (mode == kRingMain) {
      m_bRingShown = 0;
      m_bCommand = 0;
      m_pSelUnit = nullptr;
      return;
    }
    if (mode == kRingMagic || mode == kRingItems || mode == kRingSpecial) {
      m_ring.OnRButtonUp();
      if (s->m_bArrived) {
        // Leaving a ring page after a walk restores the Move command, so the next right click can
        // still undo the walk.
        s->m_nCommand = kCommandMove;
        m_ring.EnableMove(FALSE);
      }
      m_bRingShown = 1;
      return;
    }
    command = kCommandMove;
  }
  switch (command) {
    case kCommandMove:
      // Before the walk there are only range marks to clear, and the ring returns at once. After
      // it the unit has to walk again, so the ring stays hidden.
      if (!s->m_bArrived) {
        ClearMarks(s->m_ptTile, s->m_nMove);
        m_bRingShown = 1;
      } else {
        m_bRingShown = 0;
        s->StartPathWalkForward();
      }
      s->m_bArrived = 0;
      s->m_nCommand = kCommandNone;
      m_ring.EnableMove(TRUE);
      return;
    case kCommandAttack:
      m_bRingShown = 1;
      // After a walk, cancelling the attack returns to the arrived Move state, not to an empty
      // command, so the walk can be undone next.
      if (s->m_bArrived) {
        s->m_nCommand = kCommandMove;
        m_ring.EnableMove(FALSE);
      } else {
        s->m_nCommand = kCommandNone;
      }
      ClearMarks(s->m_ptTile, LargestRange());
      return;
    case kCommandMagic:
      ClearMarks(s->m_ptTile, LargestRange());
      s->m_nCommand = kCommandNone;
      m_bRingShown = 1;
      return;
    case kCommandItem: m_ring.OnRButtonUp(); return;
    case kCommandSpecial:
      // With the ring shown the special is still being chosen and the ring handles the click; with
      // it hidden a target was awaited, so the marks are cleared.
      if (m_bRingShown) {
        m_ring.OnRButtonUp();
        return;
      }
      ClearMarks(s->m_ptTile, LargestRange());
      s->m_nCommand = s->m_bArrived ? kCommandMove : kCommandNone;
      m_bRingShown = 1;
      return;
    default: return;
  }
}

void CMissionProc::OnKeyDown() {
  // The key plays the tutorial at any time, without the g_nMusterTutorial test made when the
  // battle opens.
  if (g_pInput && g_pInput->IsKeyDown(kKeyF1)) PlayTutorialFlc(0, 0, kTutorialBattle);
}
