/*
 * Numbers, bars and text are painted into the overlay's own pictures, which are then copied to the
 * back surface. A panel is rendered once when a unit or pair is shown, and later frames only copy
 * it, so the single panel and the pair share the slot pictures and the last render wins. The
 * banner and the rising numbers run their own frame loops instead: they write digits into a strip
 * or banner, draw map, picture and bar until their time is up, then reload the picture to wipe the
 * digits. OnBeginProc must run first, since it loads every picture.
 */
#include "battle/TipProc.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "battle/BattleFrame.h"
#include "frame/PathHelpers.h"
#include "frame/SoundFx.h"
#include "graphics/GoxBmp.h"
#include "graphics/UnitSize.h"
#include "map/Map.h"
#include "vantrel/directdraw.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

using battle::Back;
using battle::DrawPicture;
using battle::DrawPicturePart;
using battle::FreePicture;
using battle::HasSurface;
using battle::LoadPicture;
using battle::ReloadPicture;

namespace {

constexpr POINT kLeftPanel{0, 328};
constexpr POINT kRightPanel{342, 328};
// BarLength scales to this width and clamps to it, so it has to match the bar artwork.
constexpr int kBarStrip = 154;  // pixels of a full bar
constexpr int kBarHeight = 9;
constexpr DWORD kRiseMs = 1500;
constexpr DWORD kHoldMs = 1001;
// The time a banner needs from just off the left edge to the centre; BannerClock derives its speed
// from it.
constexpr DWORD kSlideMs = 300;

// The order follows the slot numbers. DrawPanel uses the same table to reload a slot before
// painting it again.
const char* const kPanelFiles[kPanelSlots] = {"MainUI\\xtg15.bmp", "MainUI\\xtg16.bmp", "MainUI\\xtg17.bmp",
                                              "MainUI\\xtg18.bmp"};
const char* const kBannerFiles[2] = {"MainUI\\zd501.bmp", "MainUI\\zd502.bmp"};
// The two row strips have names because they are loaded a second time, after digits were drawn
// into them.
constexpr const char* kGainRows = "MainUI\\mun1.bmp";
constexpr const char* kDamageRows = "MainUI\\mun3.bmp";

// Icons xtg19.. by what they show.
enum { kIconActed = 0, kIconReady, kIconPoison, kIconHidden, kIconPetrify, kIconCurse, kIconNone };

// The status is compared as a whole, not bit by bit: a value such as 3 falls through to kIconNone.
int StatusIcon(int status) {
  switch (status) {
    case 1: return kIconPoison;
    case 2: return kIconPetrify;
    case 4: return kIconCurse;
    case 8: return kIconHidden;
    default: return kIconNone;
  }
}

// 154 / (maximum / value) in floating point, truncated, kept on the strip.
int BarLength(int value, int maximum) {
  // Leaves before the divisions when there is nothing to show or the maximum is zero. Otherwise 50
  // of 200 gives 154 / 4 = 38.5, cut to 38, and 300 of 200 gives 231, held at 154.
  if (maximum == 0 || value <= 0) return 0;
  const double len = double(kBarStrip) / (double(maximum) / double(value));
  if (len < 1.0) return 0;
  return std::min(int(len), kBarStrip);
}

IDirectDrawSurface7* SurfaceOf(CDibBmp* pic) { return HasSurface(pic) ? pic->m_lpDDS : nullptr; }

// A third of the unit size above the point, rounded as the game divides.
int RiseTarget(int y) { return y + (-g_nUnitSize * 64) / 192; }

// The current sprite is tested for null first, or a unit without one would match a hurt sprite
// that is null too.
bool IsHurtSprite(const CBattleUnit* u) {
  const CCareerAni* ani = u->m_pCareerAni.get();
  return ani && u->m_pCurSprite && (u->m_pCurSprite == ani->m_pHurtBack || u->m_pCurSprite == ani->m_pHurtFront);
}

}  // namespace

CTipProc::CTipProc() = default;

CTipProc::~CTipProc() { FreePictures(); }

void CTipProc::FreePictures() {
  for (CDibBmp*& p : m_pTips) FreePicture(p);
  for (CDibBmp*& p : m_pPanels) FreePicture(p);
  for (CDibBmp*& p : m_pIcons) FreePicture(p);
  for (CDibBmp*& p : m_pBanners) FreePicture(p);
  // The list holds the addresses of the members, so FreePicture is handed the members themselves
  // and not copies.
  for (CDibBmp** p : {&m_pBarHP, &m_pBarMP, &m_pBarExp, &m_pDigits, &m_pSlash, &m_pTurnDigits, &m_pGainRows,
                      &m_pGainDigits, &m_pDamageRows, &m_pDamageDigits})
    FreePicture(*p);
}

void CTipProc::LoadPictures() {
  // Lets OnBeginProc run again without leaking the pictures of the previous run.
  FreePictures();
  char name[64];
  for (int k = 0; k < kTipKinds; ++k) {
    std::snprintf(name, sizeof name, "MainUI\\zd%d.bmp", 201 + k);
    m_pTips[k] = LoadPicture(name);
  }
  for (int s = 0; s < kPanelSlots; ++s) m_pPanels[s] = LoadPicture(kPanelFiles[s]);
  m_pBarHP = LoadPicture("MainUI\\zd302.bmp");
  m_pBarMP = LoadPicture("MainUI\\zd303.bmp");
  m_pBarExp = LoadPicture("MainUI\\zd304.bmp");
  m_pDigits = LoadPicture("MainUI\\number.bmp");
  m_pSlash = LoadPicture("MainUI\\number1.bmp");
  for (int b = 0; b < 2; ++b) m_pBanners[b] = LoadPicture(kBannerFiles[b]);
  m_pTurnDigits = LoadPicture("MainUI\\zd.bmp");
  m_pGainRows = LoadPicture(kGainRows);
  m_pGainDigits = LoadPicture("MainUI\\mun2.bmp");
  m_pDamageRows = LoadPicture(kDamageRows);
  m_pDamageDigits = LoadPicture("MainUI\\mun4.bmp");
  // The index is the kIcon value: kIconPoison, 2, is xtg21, and kIconNone, 6, is xtg25.
  for (int i = 0; i < 7; ++i) {
    std::snprintf(name, sizeof name, "MainUI\\xtg%d.bmp", 19 + i);
    m_pIcons[i] = LoadPicture(name);
  }
}

void CTipProc::OnBeginProc() {
  LoadPictures();
  // Both rectangles are relative to the panel picture, not the screen, because DrawPanel sends the
  // text to the panel's surface.
  m_name.Create(RECT{9, 39, 60, 68}, 0, 0, m_crText);
  m_career.Create(RECT{79, 39, 121, 68}, 0, 0, m_crText);
}

BOOL CTipProc::OnUpdate() {
  IDirectDrawSurface7* back = Back();
  if (m_bPanelShown) DrawPicture(m_pPanels[m_nPanelSlot], m_ptPanel.x, m_ptPanel.y, back, true);
  // Drawn after the panel, so the box lies on top. The kind is checked here because SetTipPosition
  // stores it unchecked.
  if (m_bTipShown && m_nTipKind >= 0 && m_nTipKind < kTipKinds)
    DrawPicture(m_pTips[m_nTipKind], m_ptTip.x, m_ptTip.y, back, true);
  return TRUE;
}

void CTipProc::OnLButtonUp() {
  m_bTipShown = 0;
  m_bPanelShown = 0;
}

void CTipProc::OnRButtonUp() { m_bTipShown = 0; }

void CTipProc::SetTipPosition(int kind, int x, int y, BOOL show) {
  m_nTipKind = kind;
  // The box counts as 277 by 203 pixels. At x = 362 it ends at 639 and stays; at 363 it would
  // reach 640 and is put at 350.
  if (x + 277 >= 640) x = 350;
  if (y + 203 >= 480) y = 270;
  m_ptTip = POINT{x, y};
  m_bTipShown = show;
}

void CTipProc::ShowUnitPanel(CBattleUnit* unit, BOOL show) {
  if (!unit) {
    m_bPanelShown = 0;
    return;
  }
  const bool player = unit->m_nSide == kSidePlayer;
  m_ptPanel = player ? kLeftPanel : kRightPanel;
  m_nPanelSlot = player ? 0 : 1;
  // Rendered even when show is false. Later changes to the unit do not appear until this is called
  // again.
  DrawPanel(unit, m_nPanelSlot);
  m_bPanelShown = show;
}

// Picks two different slots so that neither unit overwrites the other: player and non-player take
// 0 and 1 in either order, two players 0 and 2, two non-players 1 and 3. With a null unit the
// previous pair and mode stay.
void CTipProc::ShowUnitPair(CBattleUnit* a, CBattleUnit* b) {
  if (!a || !b) return;
  const bool aPlayer = a->m_nSide == kSidePlayer, bPlayer = b->m_nSide == kSidePlayer;
  if (aPlayer) {
    DrawPanel(a, 0);
    DrawPanel(b, bPlayer ? 2 : 1);
    m_nPairMode = bPlayer ? 1 : 0;
  } else {
    DrawPanel(a, 1);
    DrawPanel(b, bPlayer ? 0 : 3);
    m_nPairMode = bPlayer ? 0 : 2;
  }
}

// Only copies what ShowUnitPair rendered, so that has to be called first. OnUpdate does not draw
// the pair; the caller asks for it in each frame.
void CTipProc::DrawUnitPanels() {
  IDirectDrawSurface7* back = Back();
  switch (m_nPairMode) {
    case 0:
      DrawPicture(m_pPanels[0], kLeftPanel.x, kLeftPanel.y, back, true);
      DrawPicture(m_pPanels[1], kRightPanel.x, kRightPanel.y, back, true);
      break;
    case 1:
      DrawPicture(m_pPanels[0], kLeftPanel.x, kLeftPanel.y, back, true);
      DrawPicture(m_pPanels[2], kRightPanel.x, kRightPanel.y, back, true);
      break;
    case 2:
      DrawPicture(m_pPanels[1], kRightPanel.x, kRightPanel.y, back, true);
      DrawPicture(m_pPanels[3], kLeftPanel.x, kLeftPanel.y, back, true);
      break;
    default: break;
  }
}

// The digit strip is vertical, digit d starting at ch * d. Values must stay below 10000, as the
// thousands place is not reduced to one digit. Zero and negative values draw a single 0.
void CTipProc::DrawDigitsInto(CDibBmp* dst, CDibBmp* digits, int value, int x, int y, int cw, int ch, int dx) {
  IDirectDrawSurface7* to = SurfaceOf(dst);
  if (value <= 0) {
    DrawPicturePart(digits, RECT{0, 0, cw, ch}, x, y, to, true);
    return;
  }
  const int places[4] = {value / 1000, value / 100 % 10, value / 10 % 10, value % 10};
  int drawn = 0;
  bool started = false;
  for (int i = 0; i < 4; ++i) {
    // Once a digit has been drawn, later zeros count: 205 splits into 0, 2, 0, 5, skips the first
    // and draws 2, 0, 5 at x, x + dx and x + 2 * dx.
    started = started || places[i] != 0 || i == 3;
    if (!started) continue;
    const int d = places[i];
    DrawPicturePart(digits, RECT{0, ch * d, cw, ch * d + ch}, x + dx * drawn, y, to, true);
    ++drawn;
  }
}

int CTipProc::DrawNumber(int value, CDibBmp* surface, POINT pt) {
  DrawDigitsInto(surface, m_pDigits, value, pt.x, pt.y, 6, 8, 8);
  if (value <= 0) return 0;
  return value >= 1000 ? 3 : value >= 100 ? 2 : value >= 10 ? 1 : 0;
}

void CTipProc::DrawPanel(CBattleUnit* unit, int slot) {
  if (!unit || slot < 0 || slot >= kPanelSlots) return;
  CDibBmp* pic = m_pPanels[slot];
  m_name.Clear();
  m_career.Clear();
  // Starts from the bare artwork, or the new digits and text would land on those of the last unit.
  // The surface is fetched only after this.
  ReloadPicture(pic, kPanelFiles[slot]);
  IDirectDrawSurface7* to = SurfaceOf(pic);
  if (!to) return;
  m_name.AddString(unit->m_strName.GetString());
  m_career.AddString(unit->m_szCareerName);
  m_name.UpdateTo(to);
  m_career.UpdateTo(to);

  DrawPicture(m_pIcons[unit->m_bActed ? kIconActed : kIconReady], 220, 39, to, true);
  DrawPicture(m_pIcons[StatusIcon(unit->m_nStatus)], 245, 127, to, true);

  DrawPicturePart(m_pBarHP, RECT{0, 0, BarLength(unit->m_nHP, unit->m_nMaxHP), kBarHeight}, 59, 63, to, false);
  DrawPicturePart(m_pBarMP, RECT{0, 0, BarLength(unit->m_nMP, unit->m_nMaxMP), kBarHeight}, 59, 85, to, false);
  DrawPicturePart(m_pBarExp, RECT{0, 0, BarLength(unit->m_nExp, 100), kBarHeight}, 59, 107, to, false);

  DrawNumber(unit->m_nLevel, pic, POINT{183, 44});
  const struct {
    int value, maximum, y;
  } rows[3] = {{unit->m_nHP, unit->m_nMaxHP, 63}, {unit->m_nMP, unit->m_nMaxMP, 85}, {unit->m_nExp, 100, 107}};
  for (const auto& r : rows) {
    const int d = DrawNumber(r.value, pic, POINT{220, r.y});
    // The slash and the maximum move right with the length of the value: 150 returns index 2, so
    // the slash stands at 244 and the maximum at 250.
    DrawPicture(m_pSlash, 232 + 6 * d, r.y, to, true);
    DrawNumber(r.maximum, pic, POINT{238 + 6 * d, r.y});
  }
  DrawNumber(unit->m_nAttack, pic, POINT{44, 129});
  DrawNumber(unit->m_nDefence, pic, POINT{122, 129});
  DrawNumber(unit->m_nMove, pic, POINT{200, 129});
}

void CTipProc::BannerClock::Start(int width, DWORD now) {
  w = width;
  c = (640 - w) / 2;
  phase = 0;
  t0 = now;
  // One pixel of the banner is already on the screen at the start.
  x = 1 - w;
}

void CTipProc::BannerClock::Step(DWORD now) {
  // Pixels per kSlideMs, one more than the way from 1 - w to the centre. For w = 240 the speed is
  // 440 and c is 200: at 299 ms x is 199, at 300 ms it is 201 and snaps to 200.
  const int64_t speed = w / 2 + 320;
  // The DWORD subtraction stays right when the tick count wraps, and 64 bits keep the product with
  // the speed from overflowing after a long stall.
  const int64_t dt = int64_t(DWORD(now - t0));
  switch (phase) {
    case 0:
      x = int(speed * dt / int64_t(kSlideMs) - w + 1);
      if (x > c) {
        x = c;
        t0 = now;
        phase = 1;
      }
      break;
    case 1:
      if (dt >= int64_t(kHoldMs)) {
        t0 = now;
        phase = 2;
      }
      break;
    case 2:
      x = int(speed * dt / int64_t(kSlideMs) + c);
      // With w = 240 the end is x = 879, reached 463 ms into this phase.
      if (x >= w + 639) phase = 3;
      break;
    default: break;
  }
}

void CTipProc::ShowTurnBanner(int side) {
  CDibBmp* banner = m_pBanners[side == 0 ? 0 : 1];
  const int turn = g_pGameWorld ? g_pGameWorld->m_nTurn : 0;
  IDirectDrawSurface7* to = SurfaceOf(banner);
  const auto digit = [&](int d, int x) {
    DrawPicturePart(m_pTurnDigits, RECT{0, 18 * d, 14, 18 * d + 18}, x, 113, to, true);
  };
  // There are two places, enough for turns up to 99; a single digit is centred between them.
  if (turn >= 10) {
    digit(turn / 10, 103);
    digit(turn % 10, 121);
  } else {
    digit(std::max(turn, 0), 113);
  }

  // The units before the first player unit count down their bonuses in
  // the player phase; the leader comes first, so this passes none.
  if (g_pGameWorld) {
    for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i) {
      CBattleUnit* u = g_pGameWorld->m_arUnits[i];
      if (!u) continue;
      if (u->m_nSide == kSidePlayer) break;
      if (side == 0 && u->m_bOnMap) u->ExpireBuffs();
    }
  }

  const SIZE size = battle::PictureSize(banner);
  const int y = (480 - size.cy) / 2;
  BannerClock clock;
  clock.Start(size.cx, GetTickCount());
  RECT screen{0, 0, 640, 480};
  // Nothing returns to the caller until the banner is done, so each pass draws the whole frame
  // itself. A close request ends the loop early, and the reload below still runs.
  while (clock.phase != 3) {
    battle::DrawMapToBack();
    if (HasSurface(banner) && Back()) banner->DrawClip(clock.x, y, Back(), &screen, TRUE);
    battle::UpdateBar();
    battle::Present();
    if (battle::CloseRequested()) break;
    clock.Step(GetTickCount());
  }
  for (int b = 0; b < 2; ++b) ReloadPicture(m_pBanners[b], kBannerFiles[b]);
}

void CTipProc::RiseLoop(CDibBmp* strip, RECT src, int x, int targetY, CBattleUnit* hurt, bool reportLock) {
  const DWORD start = GetTickCount();
  // Starts 32 pixels low and climbs 8 a frame, so it lands exactly on targetY after four drawn
  // frames and rests there until the time is up.
  int y = targetY + 32;
  while (GetTickCount() - start < kRiseMs) {
    HRESULT hr = DD_OK;
    if (!battle::DrawMapToBack(&hr) && reportLock) {
      ReportDDError("void CTipProc::ShowItem(ITEMTYPE item,int AddValue,CPoint ptShow)", hr);
      if (battle::CloseRequested()) break;
      // Skips the frame without moving the number. The clock runs on, so repeated failures still
      // end after kRiseMs.
      continue;
    }
    if (y > targetY) y -= 8;
    DrawPicturePart(strip, src, x, y, Back(), true);
    // The caller is blocked, so a hurt animation that reaches state 3 is finished here. The sprite
    // is first rewound to its opening frame and state 1, ready for the next hit, and then the unit
    // is told.
    if (hurt && IsHurtSprite(hurt) && hurt->m_pCurSprite->m_nState == 3) {
      CGoxBmp* s = hurt->m_pCurSprite;
      s->m_posCur = s->m_FrameList.GetHeadPosition();
      s->m_nCurIndex = 0;
      s->m_nState = 1;
      hurt->EndHurtAnim();
    }
    battle::UpdateBar();
    battle::Present();
    if (battle::CloseRequested()) break;
  }
}

void CTipProc::ShowItem(ITEMTYPE item, int addValue, POINT ptShow) {
  const int row = int(item);
  const RECT src{0, 12 * row, 90, 12 * row + 12};
  // The number goes into the strip's own row, one pixel below its top: for kItemExp, row 11, the
  // row starts at 132 and the digits at 133. A negative value leaves the row without a number.
  if (addValue >= 0 && !(row >= 6 && row <= 10))
    DrawDigitsInto(m_pGainRows, m_pGainDigits, addValue, 32, 12 * row + 1, 7, 10, 7);
  CDS_Buffer* sound = nullptr;
  char path[kPathBufferSize];
  if ((row == 0 || row == 1) && MakeFullPath(path, "slg_sound\\p06.wav")) sound = PlaySoundFx(path, FALSE);
  RiseLoop(m_pGainRows, src, ptShow.x, RiseTarget(ptShow.y), nullptr, true);
  // Released only after the loop, so the sound can play while the number rises.
  ReleaseSoundFx(&sound);
  ReloadPicture(m_pGainRows, kGainRows);
}

void CTipProc::ShowDamage(int row, int value, CBattleUnit* unit) {
  if (!unit || !g_pCurMap) return;
  const POINT p = g_pCurMap->CellToScreen(&unit->m_ptTile);
  const RECT src{0, 16 * row, 100, 16 * row + 16};
  if (value >= 0) DrawDigitsInto(m_pDamageRows, m_pDamageDigits, value, 28, 16 * row + 3, 7, 10, 7);
  // A miss passes no unit, so the loop leaves its animation alone.
  RiseLoop(m_pDamageRows, src, p.x + 18, RiseTarget(p.y), row == kDamageMiss ? nullptr : unit, false);
  ReloadPicture(m_pDamageRows, kDamageRows);
}
