#include "effects/benches/QovTestProc.h"

#include "effects/benches/UnitBenchTexts.h"
#include "frame/DeferDelete.h"
#include "frame/LoadingScreen.h"
#include "frame/PathHelpers.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "map/BattleMap.h"
#include "map/Map.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "vantrel/input.h"
#include "world/BattleUnit.h"
#include "world/CardDB.h"
#include "world/GameWorld.h"
#include "world/GiveCards.h"
#include "world/GoxUnit.h"

namespace {

constexpr int kKeySpace = 57, kKeyLeft = 203, kKeyRight = 205;
constexpr int kFirstCareer = 0, kLastCareer = 60;

// Phases of the sequence; the attack box's texts follow the same order
// after the idle one.
enum Phase { kWalk = 0, kPoseIn = 1, kAttack = 2, kPoseOut = 3 };
constexpr int kIdleText = 0;

bool BenchCareer(int id) { return id <= 26 || (id >= 29 && id <= 34) || id >= 40; }

// The unit database holds the career: its name leads to a record. Ids past
// it would set units up from records that do not exist.
bool DatabaseHolds(const CGoxUnit& db, int id) { return db.FindDataByName(db.GetName(id)) != nullptr; }

bool Mirrored(int facing) { return facing == 3 || facing == 9; }

int FacingTextIndex(int facing) {
  switch (facing) {
    case 1: return 0;
    case 7: return 1;
    case 9: return 2;
    case 3: return 3;
    default: return -1;
  }
}

// A sprite that can reach its end: loaded, with frames. One without frames
// never reports its end to the plain draw.
bool Playable(const CGoxBmp* g) { return g && g->m_nState != 0 && g->GetFrameCount() > 0; }

// The phase's sprite made current, playing once: a looping one would never
// end its phase.
void TakePhaseSprite(CBattleUnit* u, int column) {
  u->SetSprite(u->ColumnSprite(column));
  if (u->m_pCurSprite) u->m_pCurSprite->m_bLoop = FALSE;
}

IDirectDrawSurface7* Back() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }

}  // namespace

CQovTestProc::~CQovTestProc() {
  if (!m_bTornDown) OnTeardown();
  delete m_pNameText;
  delete m_pDirText;
  delete m_pAttackText;
  delete m_pTestGox;
  delete m_pTestGoxSwapped;
  delete m_pTestAlpha;
}

void CQovTestProc::OnBeginProc() {
  char path[kPathBufferSize];
  m_pTestGox = new CGoxBmp;
  if (MakeDirPath(path, "ROLE\\R21AT1A0.FLC")) m_pTestGox->LoadFlc(path, g_b565, nullptr);
  m_pTestGoxSwapped = new CGoxBmp;
  m_pTestGoxSwapped->CopySwapRedBlue(*m_pTestGox);
  m_pTestAlpha = new CGoxAlpha;
  if (MakeDirPath(path, "ROLE\\R16m1a1.flc")) m_pTestAlpha->LoadFlc(path, g_b565, nullptr);

  // The bench's own game state and battle map, in place of any left over.
  ReplaceWithNewGame();
  DeferSafeDelete(g_pCurMap);
  g_pCurMap = new CBattleMap;
  g_pGameWorld->LoadStageScript();
  BeginLoadingScreen();
  g_pGameWorld->LoadStageMap();

  CSLGCardDB cards;
  if (MakeFullPath(path, "data\\nc.crd")) cards.Load(path);
  CGoxUnit units;
  if (MakeFullPath(path, "data\\unit.gox")) units.Load(path);
  for (int id = kFirstCareer; id <= kLastCareer; ++id) {
    if (!BenchCareer(id) || !DatabaseHolds(units, id)) continue;
    auto* u = new CBattleUnit;
    u->Create(id, -1, kSidePlayer);
    u->m_pJobCard = CreateJobCard(&cards, id);
    m_lstUnits.AddTail(u);
  }

  m_pNameText = new CSingleTextView;
  m_pDirText = new CSingleTextView;
  m_pAttackText = new CSingleTextView;
  m_pNameText->Create(RECT{300, 0, 400, 40}, 0x24, 0, 0xFFFFFF);
  m_pDirText->Create(RECT{250, 30, 350, 70}, 0x24, 0, 0xFFFFFF);
  m_pAttackText->Create(RECT{350, 30, 500, 70}, 0x24, 0, 0xFFFFFF);

  m_posCurUnit = m_lstUnits.GetHeadPosition();
  ShowCareerName();
  m_pDirText->AddString(g_strQovFacingTexts[0]);
  ShowAttackText(kIdleText);
  m_tipProc.OnBeginProc();
}

void CQovTestProc::OnTeardown() {
  if (m_bTornDown) return;
  m_bTornDown = true;
  DeleteUnits();
  RetireGameWorld();
  if (g_pCurMap) g_pCurMap->DetachUnits();
  DeferSafeDelete(g_pCurMap);
}

void CQovTestProc::DeleteUnits() {
  m_posCurUnit = nullptr;
  while (!m_lstUnits.IsEmpty()) delete m_lstUnits.RemoveHead();
}

BOOL CQovTestProc::OnUpdate() {
  if (IDirectDrawSurface7* back = Back()) {
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    if (back->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) == DD_OK) {
      if (g_pCurMap) g_pCurMap->Draw(&sd);
      if (m_pTestGox) m_pTestGox->Draw(&sd, 0, 50);
      if (m_pTestGoxSwapped) m_pTestGoxSwapped->Draw(&sd, 150, 50);
      if (m_pTestAlpha) m_pTestAlpha->DrawPlain(&sd, 300, 50);
      back->Unlock(nullptr);
    }
  }
  ShowTextBoxes();
  const POINT m = g_pInput->m_ptMouse;
  const int dx = m.x <= 5 ? -16 : m.x >= 636 ? 16 : 0;
  const int dy = m.y <= 5 ? -16 : m.y >= 476 ? 16 : 0;
  if (g_pCurMap) g_pCurMap->Scroll(dx, dy);
  return TRUE;
}

void CQovTestProc::OnLButtonUp() {
  if (CBattleUnit* u = SelectedUnit()) PlayAttackSequence(u);
  g_pInput->Update();
}

void CQovTestProc::OnRButtonUp() {
  if (CBattleUnit* u = SelectedUnit()) {
    int16_t& f = u->m_sFacing;
    switch (f) {
      case 1: f = 7; break;
      case 7: f = 9; break;
      case 9: f = 3; break;
      case 3: f = 1; break;
      default: break;
    }
    m_pDirText->Clear();
    if (const int t = FacingTextIndex(f); t >= 0) m_pDirText->AddString(g_strQovFacingTexts[t]);
  }
  g_pInput->Update();
}

void CQovTestProc::OnKeyDown() {
  if (g_pInput->IsKeyPressed(kKeyRight)) {
    if (!m_posCurUnit) {
      m_posCurUnit = m_lstUnits.GetHeadPosition();
    } else {
      // Right stops at the last unit (as Left stops at the first): going on
      // would leave no unit selected.
      POSITION next = m_posCurUnit;
      m_lstUnits.GetNext(next);
      if (next) m_posCurUnit = next;
    }
    ShowCareerName();
  } else if (g_pInput->IsKeyPressed(kKeyLeft)) {
    if (!m_posCurUnit || m_posCurUnit == m_lstUnits.GetHeadPosition()) return;
    m_lstUnits.GetPrev(m_posCurUnit);
    ShowCareerName();
  } else if (g_pInput->IsKeyPressed(kKeySpace)) {
    m_bMagic = !m_bMagic;
    ShowAttackText(kIdleText);
  }
  g_pInput->Update();
}

void CQovTestProc::ShowCareerName() {
  if (!m_pNameText) return;
  m_pNameText->Clear();
  if (const CBattleUnit* u = SelectedUnit()) m_pNameText->AddString(u->m_szCareerName);
}

void CQovTestProc::ShowAttackText(int text) {
  if (m_pAttackText) m_pAttackText->AddString(g_strQovAttackTexts[m_bMagic ? 1 : 0][text]);
}

void CQovTestProc::ShowTextBoxes() {
  for (CSingleTextView* box : {m_pNameText, m_pDirText, m_pAttackText})
    if (box) box->Show();
}

bool CQovTestProc::DrawSequencePass(CBattleUnit* u) {
  IDirectDrawSurface7* back = Back();
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  if (!back || back->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) != DD_OK) return false;
  if (g_pCurMap) g_pCurMap->Draw(&sd);
  if (Mirrored(u->m_sFacing))
    u->m_pCurSprite->DrawMirror(&sd, kUnitX, kUnitY);
  else
    u->m_pCurSprite->Draw(&sd, kUnitX, kUnitY);
  if (u->m_pOverlay) u->m_pOverlay->Draw(&sd, kUnitX, kUnitY);
  if (m_pTestGox) m_pTestGox->Draw(&sd, 0, 50);
  back->Unlock(nullptr);
  ShowTextBoxes();
  g_lpDD->UpdateFrontBuf(nullptr, nullptr);
  return true;
}

void CQovTestProc::PlayAttackSequence(CBattleUnit* u) {
  if (!u) return;
  u->SetCareerAni(u->m_nCareer, -1, kSidePlayer);
  TakePhaseSprite(u, 0);
  u->m_pOverlay = nullptr;
  int phase = kWalk;
  int passes = 0;
  ShowAttackText(1 + phase);
  // A missing phase sprite shows for one pass; a null one ends the sequence.
  while (u->m_pCurSprite) {
    if (!DrawSequencePass(u)) break;
    CGoxBmp* s = u->m_pCurSprite;
    if (s->m_nState != 3 && Playable(s) && ++passes < kMaxPhasePasses) continue;
    passes = 0;
    if (Playable(s)) s->RewindCursor();
    if (u->m_pOverlay && u->m_pOverlay->m_pGox) u->m_pOverlay->m_pGox->RewindCursor();
    if (phase == kPoseOut) break;
    ++phase;
    ShowAttackText(1 + phase);
    switch (phase) {
      case kPoseIn:
        TakePhaseSprite(u, 1);
        u->m_pOverlay = nullptr;
        break;
      case kAttack: {
        // Overlay slots by facing: 1 and 7 the front and back files plain,
        // 3 and 9 the same files mirrored; each loaded on first use by the
        // battle's own loader, at the unit size like the sprite it goes with.
        const int column = m_bMagic ? 3 : 2;
        TakePhaseSprite(u, column);
        u->m_pOverlay = u->ColumnOverlay(column);
        break;
      }
      default:
        TakePhaseSprite(u, 5);
        u->m_pOverlay = nullptr;
        break;
    }
  }
  ShowAttackText(kIdleText);
}
