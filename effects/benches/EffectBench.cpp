/*
 * Builds tables of effect prototypes, steps a selection through them and plays a chosen one.
 * BeginWith takes over a table and resets the selection; NextEffect and PrevEffect move it, and
 * Selected turns it into a pointer for the status line. The picture and the text both go to the
 * back surface, so the picture must be drawn first. PlayWithManager creates and plays a clone, so
 * the prototype stays in the table for the next play.
 */
#include "effects/benches/EffectBench.h"

#include <cstdio>
#include <cstring>

#include "effects/EffectClasses.h"
#include "effects/EffectManager.h"
#include "effects/benches/EffectBenchTexts.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "win32/win_gdi.h"

namespace {

EffectElement Successor(EffectElement e) { return EffectElement((int(e) + 1) % kElementCount); }
// Adding the count less one keeps the dividend from going negative: with six elements, 0 becomes 5
// % 6 = 5.
EffectElement Predecessor(EffectElement e) { return EffectElement((int(e) + kElementCount - 1) % kElementCount); }

constexpr POINT kManagerTarget{150, 160};
constexpr RECT kScreen{0, 0, 640, 480};

}  // namespace

EffectRows BuildShortEffectSet() {
  // Sized up front because the rows are filled by element index; whoever takes the result owns the
  // raw pointers.
  EffectRows rows(kElementCount);
  rows[kElementFire] = {new CFireLevel1, new CFireLevel2, new CFireLevel4};
  rows[kElementWind] = {new CWindLevel1, new CWindLevel2, new CWindLevel3, new CDanceOfWind};
  rows[kElementDark] = {new CDarkLevel1, new CDarkLevel2};
  rows[kElementEarth] = {new CEarthThorn, new CEarthStatue, new CEarthStonelize, new CMeteorolite};
  rows[kElementIce] = {new CIceEffect2, new CIceEffect3, new CWaterDragon};
  for (int level = 0; level <= 4; ++level) rows[kElementLight].push_back(new CLightLevel(level));
  return rows;
}

EffectRows BuildLongEffectSet() {
  EffectRows rows(kElementCount);
  rows[kElementFire] = {new CFireLevel1, new CFireLevel2, new CFireLevel5, new CFireLevel6};
  rows[kElementWind] = {new CWindLevel1, new CWindLevel2, new CWindLevel3, new CWindLevel4};
  rows[kElementDark] = {new CDarkLevel1, new CDarkLevel2, new CDarkLevel3, new CDarkLevel4,
                        new CDarkLevel5, new CDarkLevel6, new CBlackAvi};
  rows[kElementEarth] = {new CEarthThorn, new CEarthStatue, new CEarthStonelize};
  rows[kElementIce] = {new CIceEffect1, new CIceEffect2, new CIceEffect3, new CIceEffect4};
  for (int level = 0; level <= 4; ++level) rows[kElementLight].push_back(new CLightLevel(level));
  // The list needs one element type, hence the casts to the base class.
  for (CBaseEffect* e : {static_cast<CBaseEffect*>(new CLightLevel2), static_cast<CBaseEffect*>(new CLightLevel3),
                         static_cast<CBaseEffect*>(new CLightLevel4), static_cast<CBaseEffect*>(new CWhiteAvi)})
    rows[kElementLight].push_back(e);
  return rows;
}

CEffectBench::~CEffectBench() {
  FreeTable();
  delete m_pBack;
  delete m_pSecond;
}

void CEffectBench::FreeTable() {
  for (auto& row : m_vecEffects)
    for (CBaseEffect* e : row) delete e;
  // Emptied after the deletes, so that Selected yields null and not a freed prototype.
  m_vecEffects.clear();
}

void CEffectBench::BeginWith(EffectRows rows) {
  if (g_lpDD) g_lpDD->FillBackBuf(nullptr, 0);
  // The old prototypes go before the new table moves in; the selection restarts because the old
  // index may lie past the end of a new row.
  FreeTable();
  m_vecEffects = std::move(rows);
  m_eElement = kElementFire;
  m_nIndex = 0;
}

void CEffectBench::LoadPictures(const std::string& back, const std::string& second) {
  auto load = [](CDibBmp*& slot, const std::string& path) {
    delete slot;
    slot = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
    if (!path.empty()) slot->Attach(path.c_str(), 1);
  };
  load(m_pBack, back);
  if (!second.empty()) load(m_pSecond, second);
}

void CEffectBench::NextEffect() {
  // Before BeginWith the table is empty, and indexing it by element would run off its end.
  if (m_vecEffects.size() != size_t(kElementCount)) return;
  ++m_nIndex;
  if (m_nIndex >= int(m_vecEffects[m_eElement].size())) {
    m_nIndex = 0;
    m_eElement = Successor(m_eElement);
  }
}

void CEffectBench::PrevEffect() {
  if (m_vecEffects.size() != size_t(kElementCount)) return;
  --m_nIndex;
  if (m_nIndex < 0) {
    // The element changes first, since the index comes from the length of the row being entered:
    // the short set's five Light prototypes give index 4.
    m_eElement = Predecessor(m_eElement);
    m_nIndex = int16_t(int(m_vecEffects[m_eElement].size()) - 1);
  }
}

const char* CEffectBench::GetElementName(EffectElement e) {
  return e >= 0 && e < kElementCount ? g_szBenchElementNames[e] : "";
}

CBaseEffect* CEffectBench::Selected() const {
  if (m_eElement < 0 || size_t(m_eElement) >= m_vecEffects.size()) return nullptr;
  const auto& row = m_vecEffects[m_eElement];
  return m_nIndex >= 0 && size_t(m_nIndex) < row.size() ? row[size_t(m_nIndex)] : nullptr;
}

std::string CEffectBench::StatusLine() const {
  CBaseEffect* e = Selected();
  if (!e) return std::string();
  const int length = int(m_vecEffects[m_eElement].size());
  char line[128];
  std::snprintf(line, sizeof line, g_szBenchStatusFormat, m_nIndex + 1, length, GetElementName(m_eElement),
                g_szBenchIdLabel, e->GetMagicID(), e->GetClassName());
  return line;
}

void CEffectBench::DrawSurfaceText(IDirectDrawSurface7* surface, int x, int y, const char* text, COLORREF colour) {
  HDC dc = nullptr;
  // A GetDC that succeeds must be paired with ReleaseDC, as the surface stays locked in between;
  // this return is taken only where no DC was got.
  if (!surface || !text || surface->GetDC(&dc) != DD_OK) return;
  const COLORREF old = SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, x, y, text, int(std::strlen(text)));
  SetTextColor(dc, old);
  surface->ReleaseDC(dc);
}

void CEffectBench::DrawStatusLine() const {
  const std::string line = StatusLine();
  if (!line.empty() && g_lpDD) DrawSurfaceText(g_lpDD->m_lpDDSBack, 10, 15, line.c_str(), 0xFFFFFF);
}

void CEffectBench::DrawBackPicture() const {
  if (!g_lpDD || !g_lpDD->m_lpDDSBack || !m_pBack || !m_pBack->m_lpDDS) return;
  RECT src{0, 0, m_pBack->m_nWidth, m_pBack->m_nHeight};
  LONG x = 0, y = 0;
  RECT screen = kScreen;
  // BltFast does not clip, so the source is cut to the screen beforehand.
  if (Clip(&x, &y, &src, &screen)) g_lpDD->m_lpDDSBack->BltFast(x, y, m_pBack->m_lpDDS, &src, DDBLTFAST_NOCOLORKEY);
}

void CEffectBench::StepByLeftOrRight() {
  if (!g_pInput) return;
  if (g_pInput->IsKeyPressed(kKeyLeft))
    PrevEffect();
  else if (g_pInput->IsKeyPressed(kKeyRight))
    NextEffect();
}

void CEffectBench::PlayWithManager(CBaseEffect* prototype) {
  if (!prototype || !g_lpDD || !g_lpDD->m_lpDDSBack) return;
  CEffectManager manager;
  COffScSurface work(g_lpDD->m_lpDD);
  if (!work.Create(SIZE{640, 480}) || !work.m_lpDDS) return;
  RECT r = kScreen;
  // The back surface is copied once into the work surface and from there into the manager's
  // background, so both start from the same picture.
  work.m_lpDDS->Blt(&r, g_lpDD->m_lpDDSBack, &r, DDBLT_WAIT, nullptr);
  if (manager.m_pBackground && manager.m_pBackground->m_lpDDS)
    manager.m_pBackground->m_lpDDS->Blt(&r, work.m_lpDDS, &r, DDBLT_WAIT, nullptr);
  CBaseEffect* clone = prototype->Clone();
  if (!clone) return;
  clone->Create();
  clone->m_ptTarget = kManagerTarget;
  manager.m_pEffect = clone;
  manager.m_lpWork = work.m_lpDDS;
  manager.PlayEffect();
  // The manager is destroyed after the clone, so it must not keep the pointer past the delete.
  manager.m_pEffect = nullptr;
  delete clone;
}
