/*
 * Lets the player change five settings on copies held in m_nValues and puts them into the globals
 * and the registry only on OK. The constructor turns the globals into row values, OnBeginProc
 * builds the controls, and a click on an enabled arrow goes through Press to UpdateControls, which
 * recomputes the bar widths that OnUpdate draws. The constructor and ApplyAndStore hold matching
 * conversions for the music and for the lowest values, so the two have to change together.
 */
#include "system/Option.h"

#include "frame/BasicApp.h"
#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/PlayWnd.h"
#include "frame/Registry.h"
#include "graphics/UnitSize.h"
#include "package/PackageBitmap.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

struct Row {
  int lo, hi, step;
  bool slowerLeft;  // the left arrow raises the value and the bar shrinks as it grows
};

// Message speed, move speed, unit size, sound, music, top to bottom.
constexpr Row kRows[5] = {
    {0, 10000, 1000, true}, {0, 100, 10, true}, {52, 192, 14, false}, {0, 100, 10, false}, {0, 10000, 1000, false},
};

constexpr int kBarMax = 175;

int RowY(int row) { return 104 + 58 * row; }

IDirectDraw7* DirectDraw() { return g_lpDD ? g_lpDD->m_lpDD : nullptr; }

}  // namespace

COption::COption() {
  // Row value 0 stands for the lowest setting: 1000 or less shows as 0 here, and ApplyAndStore
  // turns 0 back into 1000. Sound does the same with 10.
  m_nValues[0] = g_nShowDlgSpeed > 1000 ? g_nShowDlgSpeed : 0;
  m_nValues[1] = (6 - g_nMoveStep) * 20;
  m_nValues[2] = g_nUnitSize;
  m_nValues[3] = g_nSoundVolume > 10 ? g_nSoundVolume : 0;
  // Music uses only the upper half of its range: 5000..10000 maps to 0..10000, so 7500 shows as
  // 5000 and ApplyAndStore gives 5000 / 2 + 5000 = 7500.
  if (g_nMusicVolume < 5000) g_nMusicVolume = 5000;
  m_nValues[4] = 2 * g_nMusicVolume - 10000;
}

COption::~COption() {
  m_group.RemoveAll();
  delete m_pBackground;
  for (CSingleTextView* l : m_pLabels) delete l;
  for (CDibBmp* b : m_pBars) delete b;
  if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(false);
}

void COption::OnBeginProc() {
  for (int row = 0; row < 5; ++row) {
    CreatePackageButton(&m_pArrows[row][0], "MainUI\\xt701.bmp", 179, RowY(row));
    m_group.Add(m_pArrows[row][0]);
    CreatePackageButton(&m_pArrows[row][1], "MainUI\\xt702.bmp", 408, RowY(row));
    m_group.Add(m_pArrows[row][1]);
  }
  CreatePackageButton(&m_pOk, "MainUI\\b1.bmp", 546, 397);
  m_group.Add(m_pOk);
  CreatePackageButton(&m_pCancel, "MainUI\\b2.bmp", 473, 397);
  m_group.Add(m_pCancel);

  m_pBackground = new CDibBmp(DirectDraw());
  LoadPackageBitmap(m_pBackground, "MainUI\\xt700.bmp", 1);
  m_group.DrawTo(m_pBackground->m_lpDDS);

  for (CDibBmp*& bar : m_pBars) {
    bar = new CDibBmp(DirectDraw());
    LoadPackageBitmap(bar, "MainUI\\xt703.bmp", 1);
    POINT key{0, 0};
    bar->SetTransColor(&key);
  }
  UpdateControls();
  for (int row = 0; row < 5; ++row) {
    m_pLabels[row] = new CSingleTextView;
    m_pLabels[row]->Create(RECT{257, 117 + 58 * row, 433, 137 + 58 * row}, 0, 1, m_dwTextColor);
    m_pLabels[row]->AddString(g_strSettingLabels[row]);
  }
}

BOOL COption::OnUpdate() {
  IDirectDrawSurface7* back = g_lpDD ? g_lpDD->m_lpDDSBack : nullptr;
  if (back && m_pBackground) m_pBackground->DrawFast(0, 0, back);
  m_group.Draw();
  for (int row = 0; row < 5; ++row) {
    if (back && m_pBars[row] && m_nWidths[row] > 0) m_pBars[row]->DrawTrans(228, 115 + 58 * row, back);
    if (m_pLabels[row]) m_pLabels[row]->Show();
  }
  return TRUE;
}

int COption::BarWidth(int row) const { return m_nWidths[row]; }

void COption::UpdateControls() {
  for (int row = 0; row < 5; ++row) {
    const Row& r = kRows[row];
    const int v = m_nValues[row];
    // On a slowerLeft row the left arrow raises the value, so it is the one to stop at hi. Arrows
    // are only disabled here; Press enables the opposite one again.
    CBtn3State* towardHi = m_pArrows[row][r.slowerLeft ? 0 : 1];
    CBtn3State* towardLo = m_pArrows[row][r.slowerLeft ? 1 : 0];
    if (towardHi && v >= r.hi) towardHi->m_bEnabled = FALSE;
    if (towardLo && v <= r.lo) towardLo->m_bEnabled = FALSE;

    // Unit size 122 gives 70 / 140 * 175 = 87.5, cut to 87. Message speed 3000 gives a share of
    // 52.5 and, as a slowerLeft row, a bar of 122.
    const double share = double(v - r.lo) / double(r.hi - r.lo) * kBarMax;
    double w = r.slowerLeft ? kBarMax - share : share;
    // A stored value outside the row's range must not invert the rectangle.
    if (w < 0) w = 0;
    if (w > kBarMax) w = kBarMax;
    m_nWidths[row] = int(w);
    if (m_pBars[row]) {
      RECT src{0, 0, m_nWidths[row], 19};
      m_pBars[row]->SetSrc(&src);
    }
  }
}

void COption::Press(int row, int right) {
  const Row& r = kRows[row];
  // The left arrow of row 0 counts up, that of row 2 down. The clamps below matter for a start
  // value off the step grid: unit size 185 plus 14 is 199 and becomes 192.
  const bool up = (right == 0) == r.slowerLeft;
  int& v = m_nValues[row];
  v += up ? r.step : -r.step;
  if (v > r.hi) v = r.hi;
  if (v < r.lo) v = r.lo;
  if (CBtn3State* other = m_pArrows[row][1 - right]) other->m_bEnabled = TRUE;
  UpdateControls();
}

void COption::OnLButtonUp() {
  if (!g_pInput) return;
  POINT pt = g_pInput->m_ptMouse;
  CCtrl* hit = m_group.HitTest(&pt);
  if (!hit) return;
  for (int row = 0; row < 5; ++row)
    for (int right = 0; right < 2; ++right)
      if (hit == m_pArrows[row][right]) {
        if (m_pArrows[row][right]->m_bEnabled) Press(row, right);
        return;
      }
  CPlayWnd* wnd = AppPlayWnd();
  if (hit == m_pCancel) {
    if (wnd) wnd->PopProc();
  } else if (hit == m_pOk) {
    ApplyAndStore();
    if (wnd) wnd->PopProc();
  }
}

void COption::ApplyAndStore() {
  SetShowDlgSpeed(m_nValues[0] ? m_nValues[0] : 1000);
  SetMoveSpeed(m_nValues[1] ? m_nValues[1] : 10);
  SetSoundVolume(m_nValues[3] ? m_nValues[3] : 10);
  g_nMusicVolume = m_nValues[4] / 2 + 5000;
  SetMusicVolume(g_nMusicVolume);
  if (m_nValues[2] != g_nUnitSize) {
    g_nUnitSize = m_nValues[2];
    if (g_pGameWorld) g_pGameWorld->ReloadCareerAnis();
  }
  // The setters have run by now, so the registry gets the globals as they left them and not the
  // row values.
  WriteRegDword("", "UnitSize", DWORD(g_nUnitSize));
  WriteRegDword("", "MoveSpeed", DWORD(g_nMoveSpeed));
  WriteRegDword("", "ShowDlgSpeed", DWORD(g_nShowDlgSpeed));
  WriteRegDword("", "SoundVolumn", DWORD(g_nSoundVolume));
  WriteRegDword("", "MusicVolumn", DWORD(g_nMusicVolume));
}
