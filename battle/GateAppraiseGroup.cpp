/*
 * Shows the battle's results and counts bonus experience into the party's units. The group is
 * created first, then gets its units, and AwardKillBonus starts the count on the rows with the
 * most kills. From then on each Draw of a counting row moves it one step, pausing while a level-up
 * animation plays. A row keeps its own running total and writes it to the unit at a level-up or in
 * Finish, so FinishAll has to run before the panel goes away or the points since the last level-up
 * are lost.
 */
#include "battle/GateAppraiseGroup.h"

#include <algorithm>
#include <cstdio>

#include "frame/PathHelpers.h"
#include "graphics/GoxBmp.h"
#include "package/PackageBitmap.h"
#include "package/ZipPackage.h"
#include "vantrel/directdraw.h"
#include "world/BattleUnit.h"

namespace {

constexpr COLORREF kTextColour = 0xFEFEFE;
constexpr int kBarHeight = 9;
constexpr int kLevelPoints = 100;

void SetNumber(CEmployeeInfoCtrl* panel, int slot, int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", v);
  panel->SetText(slot, text, TRUE);
}

bool Playable(const CGoxBmp* g) { return g && g->m_nState != 0 && g->GetFrameCount() > 0; }

}  // namespace

CBattleUnitInfoCtrl::CBattleUnitInfoCtrl() : CEmployeeInfoCtrl(3) {
  m_pBar = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  LoadPackageBitmap(m_pBar, "MainUI\\ZD704.bmp", 1);
}

CBattleUnitInfoCtrl::~CBattleUnitInfoCtrl() {
  delete m_pBar;
  delete m_pLevelUp;
}

void CBattleUnitInfoCtrl::SetUnit(CBattleUnit* unit) {
  m_pUnit = unit;
  if (!unit) return;
  SetText(0, unit->m_strName.GetString(), FALSE);
  SetNumber(this, 1, unit->m_nExp);
  // A damaged save can hold a negative count, which would never run out.
  if (m_nKillsLeft == -1) m_nKillsLeft = std::max(0, unit->m_nKills);
  SetNumber(this, 2, m_nKillsLeft);
  m_nShown = unit->m_nExp;
  SetBar();
}

// 40 points give 40 * 145 / 100 = 58 pixels.
void CBattleUnitInfoCtrl::SetBar() { m_nBarWidth = m_nShown * 145 / kLevelPoints; }

void CBattleUnitInfoCtrl::StartCount(int bonusPerKill) {
  m_nBonus = bonusPerKill;
  m_bCounting = 1;
  // Made once and kept, which also keeps the delay from being multiplied again by a later call.
  if (!m_pLevelUp) {
    m_pLevelUp = new CGoxBmp;
    char path[kPathBufferSize];
    if (MakeFullPath(path, "%s", "MainUI\\zd.flc")) m_pLevelUp->LoadFlc(path, g_b565, nullptr);
    m_pLevelUp->m_bLoop = FALSE;
    m_pLevelUp->m_nDelay *= 4;
  }
  // Loads the first kill's bonus into m_nPending; a row with no kills is finished at once.
  NextKill();
}

// Moves one kill from the displayed count into m_nPending, where Step turns it into experience.
// With no kill left it ends the count instead.
void CBattleUnitInfoCtrl::NextKill() {
  if (m_nKillsLeft != 0) {
    --m_nKillsLeft;
    m_nPending = m_nBonus;
    SetNumber(this, 2, m_nKillsLeft);
  } else {
    m_bFinished = 1;
  }
}

void CBattleUnitInfoCtrl::Step(int amount) {
  // The comparison is strict, so a bonus that is used up exactly stays at 0 pending until the next
  // step, which adds nothing and takes the next kill. With steps of 1, a bonus of 40 therefore
  // takes 41 steps.
  if (amount > m_nPending) {
    m_nShown += m_nPending;
    m_nPending = 0;
    SetNumber(this, 1, m_nShown);
    if (m_nShown >= kLevelPoints) LevelUpFx();
    NextKill();
  } else {
    m_nShown += amount;
    m_nPending -= amount;
    SetNumber(this, 1, m_nShown);
    if (m_nShown >= kLevelPoints) LevelUpFx();
  }
  SetBar();
}

// Rewinds the animation and raises the flag that stops Draw from counting. The flag is set even
// when there is no animation, because Draw is where the level is given and the 100 points come
// off.
void CBattleUnitInfoCtrl::LevelUpFx() {
  m_bLevelUp = 1;
  if (!m_pLevelUp) return;
  m_pLevelUp->m_posCur = m_pLevelUp->m_FrameList.GetHeadPosition();
  m_pLevelUp->m_nCurIndex = 0;
  m_pLevelUp->m_nState = 1;
}

void CBattleUnitInfoCtrl::Finish() {
  if (m_pUnit) {
    // Adds up what the count had still to do: 2 kills left at 40 each, 15 pending and 60 shown
    // make 155.
    m_pUnit->m_nExp = m_nKillsLeft * m_nBonus + m_nPending + m_nShown;
    m_pUnit->PromoteLevel();
  }
  m_bFinished = 1;
}

BOOL CBattleUnitInfoCtrl::Draw() {
  if (m_bCounting && !m_bFinished && !m_bLevelUp) Step(1);
  if (!CEmployeeInfoCtrl::Draw()) return FALSE;
  IDirectDrawSurface7* back = g_lpDD ? g_lpDD->m_lpDDSBack : nullptr;
  // Drawn before the back surface is locked, because DirectDraw refuses a blit to a locked
  // surface.
  DrawBar(back);
  if (!m_bLevelUp) return TRUE;
  DDSURFACEDESC2 sd;
  if (Playable(m_pLevelUp) && LockBackSurface(&sd)) {
    m_pLevelUp->Draw(&sd, m_nX + 214, m_nY + 1);
    UnlockBackSurface();
  }
  // A missing animation counts as played, or the count would stall.
  if (!Playable(m_pLevelUp) || m_pLevelUp->m_nState == 3) {
    m_bLevelUp = 0;
    if (m_pUnit) {
      // The unit gets the total before the 100 points come off the row. From 95 shown with 40
      // pending, five steps reach 100; the unit is promoted with 100, and the row goes on from 0
      // with 35 pending.
      m_pUnit->m_nExp = m_nShown;
      m_pUnit->PromoteLevel();
    }
    m_nShown -= kLevelPoints;
    SetBar();
  }
  return TRUE;
}

BOOL CBattleUnitInfoCtrl::DrawTo(IDirectDrawSurface7* surface) {
  if (!CEmployeeInfoCtrl::DrawTo(surface)) return FALSE;
  DrawBar(surface);
  return TRUE;
}

void CBattleUnitInfoCtrl::DrawBar(IDirectDrawSurface7* surface) {
  if (!surface || !m_pBar || !m_pBar->m_lpDDS || m_nBarWidth <= 0) return;
  // Past 100 the bar would run beyond its picture: the picture bounds it.
  RECT src{0, 0, std::min<LONG>(m_nBarWidth, m_pBar->m_nWidth), std::min<LONG>(kBarHeight, m_pBar->m_nHeight)};
  LONG x = m_nX + 121, y = m_nY + 9;
  RECT screen{0, 0, 640, 480};
  // BltFast does no clipping of its own and fails when the rectangle leaves the surface, so
  // position and source are cut to the screen first.
  if (src.right > 0 && src.bottom > 0 && Clip(&x, &y, &src, &screen))
    surface->BltFast(x, y, m_pBar->m_lpDDS, &src, DDBLTFAST_WAIT);
}

CGateAppraiseGroup::CGateAppraiseGroup(int id) : C_GroupCtrl(id) {}

// The group frees the rows and the background.
CGateAppraiseGroup::~CGateAppraiseGroup() = default;

BOOL CGateAppraiseGroup::Create(POINT* origin, int turn, int gold) {
  // The origin has to be stored first, because the background, the line and the later rows are
  // placed from m_nX and m_nY. A null origin keeps the current values.
  if (origin) {
    m_nX = origin->x;
    m_nY = origin->y;
  }
  auto* background = new CStaticCtrl;
  HGLOBAL dib = nullptr;
  if (g_pZipPackage && g_pZipPackage->LoadDIB("MainUI\\zd703.bmp", &dib))
    background->CreateFromDIB(dib, m_nX, m_nY, TRUE, DWORD(-1));
  Add(background);
  auto* line = new CEmployeeInfoCtrl(2);
  SIZE size{360, 25};
  POINT at{m_nX + 118, m_nY + 53};
  line->Create(&size, &at, kTextColour);
  line->SetTextPos(0, 16, 4, FALSE);
  line->SetTextPos(1, 244, 4, FALSE);
  SetNumber(line, 0, turn);
  SetNumber(line, 1, gold);
  Add(line);
  return TRUE;
}

void CGateAppraiseGroup::AddUnit(CBattleUnit* unit) {
  int i = 0;
  while (i < kAppraiseRows && m_pUnits[i]) ++i;
  // Units the script spawned can make more than the panel's eight rows.
  if (i == kAppraiseRows || !unit) return;
  // Slots fill from the front without gaps; the loops over the units rely on this and stop at the
  // first null.
  m_pUnits[i] = unit;
  auto* row = new CBattleUnitInfoCtrl;
  SIZE size{460, 25};
  POINT at{m_nX + 20, m_nY + 110 + 28 * i};
  row->Create(&size, &at, kTextColour);
  row->SetTextPos(0, 34, 7, FALSE);
  row->SetTextPos(1, 283, 7, FALSE);
  row->SetTextPos(2, 389, 7, FALSE);
  m_pRows[i] = row;
  Add(row);
  row->SetUnit(unit);
}

// Finds the highest kill count in one pass, restarting the list whenever a higher one turns up.
// Kills of 3, 5 and 5 leave the last two rows listed, and a tie pays 20 per kill, so 100 points
// each; a single leader with 5 kills would earn 200. If nobody has a kill, every row ties at 0 and
// finishes without a bonus.
void CGateAppraiseGroup::AwardKillBonus() {
  int listed[kAppraiseRows];
  int count = 0;
  int most = 0;
  for (int i = 0; i < kAppraiseRows && m_pUnits[i]; ++i) {
    const int kills = m_pUnits[i]->m_nKills;
    if (kills > most) {
      most = kills;
      count = 0;
    }
    if (kills == most) listed[count++] = i;
  }
  const int bonus = count == 1 ? 40 : 20;
  for (int k = 0; k < count; ++k) m_pRows[listed[k]]->StartCount(bonus);
}

// Completes the counting rows at once; units without a bonus are left as they are.
void CGateAppraiseGroup::FinishAll() {
  for (int i = 0; i < kAppraiseRows && m_pUnits[i]; ++i)
    if (m_pRows[i]->m_bCounting) m_pRows[i]->Finish();
}
