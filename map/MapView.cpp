// The window over the map: scrolling, centring on a cell (a jump or a
// blocking one-second slide), the comfort test, and the minimap with its
// unit dots and view frame.
#include <algorithm>

#include "effects/EffectLoops.h"
#include "effects/LineLocus.h"
#include "frame/SystemSurface.h"
#include "map/Grid.h"
#include "map/Map.h"
#include "script/Trigger.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "win32/win_api.h"
#include "win32/win_gdi.h"
#include "world/GameWorld.h"

// In screen pixels. PtInRect leaves out the right and bottom edges, so x runs from 100 to 499 and
// y from 50 to 399.
RECT g_rcComfort{100, 50, 500, 400};
// Both minimap surfaces take their size from this rect, while DrawMinimap scales dots and frame by
// a fixed 160 by 120, so the two must change together.
RECT g_rcMinimap{0, 0, 160, 120};

namespace {

// Never below lo, even when hi is (a view wider than its map).
int Limit(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

int Width(const RECT& r) { return int(r.right - r.left); }
int Height(const RECT& r) { return int(r.bottom - r.top); }

// Takes the pointer by reference and clears it, so a second call does nothing and the null tests
// in DrawMinimap hold.
void Release(IDirectDrawSurface7*& s) {
  if (s) s->Release();
  s = nullptr;
}

CTrigger* LoadedScript() {
  if (!g_pGameWorld || !g_pGameWorld->m_pTriggleExecutor) return nullptr;
  return g_pGameWorld->m_pTriggleExecutor->m_pTrigger;
}

// One frame of the slide, straight to the screen.
void PresentMapFrame(C_Map* map) {
  if (!g_lpDD || !g_lpDD->m_lpDDSBack) return;
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  // The lock covers the map drawing alone; the effect bar and the copy to the screen come after
  // Unlock.
  if (g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) == DD_OK) {
    map->Draw(&sd);
    g_lpDD->m_lpDDSBack->Unlock(nullptr);
  }
  if (g_pfnEffectBarUpdate) g_pfnEffectBarUpdate();
  g_lpDD->UpdateFrontBuf(nullptr, nullptr);
}

}  // namespace

// Moves rc, then pushes it back inside bound without changing its size. Only the side it moved
// toward is tested: a rect from 90 to 110 moved by 20 against a right bound of 120 ends at 100 to
// 120. With a null bound it just moves.
void OffsetRectInside(RECT* rc, int dx, int dy, const RECT* bound) {
  OffsetRect(rc, dx, dy);
  if (!bound) return;
  const int w = Width(*rc), h = Height(*rc);
  if (dx > 0 && rc->right > bound->right) *rc = RECT{bound->right - w, rc->top, bound->right, rc->bottom};
  if (dx < 0 && rc->left < bound->left) *rc = RECT{bound->left, rc->top, bound->left + w, rc->bottom};
  if (dy > 0 && rc->bottom > bound->bottom) *rc = RECT{rc->left, bound->bottom - h, rc->right, bound->bottom};
  if (dy < 0 && rc->top < bound->top) *rc = RECT{rc->left, bound->top, rc->right, bound->top + h};
}

// Scroll and CenterOn call this once both view rects are set and before BuildFrameList, so the
// marker's entry has its new place when the list is built.
void C_Map::RefreshMarkerPosition() {
  if (!m_pMarker || !m_pMarkerEntry) return;
  const POINT cell{m_pMarkerEntry->nAnchorX, m_pMarkerEntry->nAnchorY};
  const POINT p = CellToScreen(&cell);
  m_pMarkerEntry->nScreenX = p.x + g_rcMapView.left + 32;
  m_pMarkerEntry->nScreenY = p.y + g_rcMapView.top + 16;
}

// Splits the position in two: m_rcView moves in whole steps of 68 by 32, and m_rcShown takes the
// rest as an offset inside it, never under the 32 by 16 margin. With the view at 68 and shown at
// 40, dx 30 gives ax 106: the view stays and shown becomes 70. Another 30 gives 136: the view
// moves to 136 and shown returns to 32.
void C_Map::Scroll(int dx, int dy) {
  const int vw = Width(m_rcView), vh = Height(m_rcView);
  const int sw = Width(g_rcMapView), sh = Height(g_rcMapView);
  // A map smaller than the view has no room to move: its upper limit is 0.
  const int maxLeft = std::max(0, (int(m_sizeMap.cx) - vw) / 68 * 68);
  const int maxTop = std::max(0, (int(m_sizeMap.cy) - vh) / 32 * 32);
  const int ax = int(m_rcView.left + m_rcShown.left) - 32 + dx;
  const int ay = int(m_rcView.top + m_rcShown.top) - 16 + dy;
  const int left = Limit(ax / 68 * 68, 0, maxLeft), top = Limit(ay / 32 * 32, 0, maxTop);
  const bool viewChanged = left != m_rcView.left || top != m_rcView.top;
  const int sl = Limit(ax - left + 32, 32, vw - sw - 32), st = Limit(ay - top + 16, 16, vh - sh - 16);
  const bool shownChanged = sl != m_rcShown.left || st != m_rcShown.top;
  m_rcView = RECT{left, top, left + vw, top + vh};
  m_rcShown = RECT{sl, st, sl + sw, st + sh};
  RefreshMarkerPosition();
  // The background depends on the coarse view step, so small moves inside the margin skip its
  // rebuild and renew only the frame list.
  if (viewChanged) RebuildBackground();
  if (viewChanged || shownChanged) BuildFrameList();
  DrawMinimap();
}

// Mode 0 jumps, mode 1 slides and returns only when the slide is over; other modes do nothing. t
// is the wanted top left of the shown rect in map pixels, with the cell near its middle, held
// inside the map before a window is looked for.
void C_Map::CenterOn(POINT cell, int mode) {
  if (mode != 0 && mode != 1) return;
  const int vw = Width(m_rcView), vh = Height(m_rcView);
  const int sw = Width(g_rcMapView), sh = Height(g_rcMapView);
  const int mapW = int(m_sizeMap.cx), mapH = int(m_sizeMap.cy);
  const POINT p = CellToPixel(&cell);
  POINT t{p.x + 68 - sw / 2, p.y + 32 - sh / 2};
  // Matches the right edge of the last candidate window: a map 1000 wide gives 950, and t.x stops
  // at 949, which that window still holds.
  const int xmax = (mapW - 32) / 68 * 68 - 2;
  if (t.x < 32) t.x = 32;
  if (t.x >= xmax) t.x = xmax - 1;
  if (t.y < 16) t.y = 16;
  if (t.y >= mapH) t.y = mapH - 1;
  // Candidate windows column by column, top to bottom; the first holding t wins.
  RECT r{32, 16, 134, 48};
  for (;;) {
    if (PtInRect(&r, t)) break;
    if (r.bottom <= mapH) {
      r.top += 32;
      r.bottom += 32;
      continue;
    }
    r = RECT{r.left + 68, 16, r.right + 68, 48};
    // Reached when no window holds t, as on a map under 100 pixels wide; the view then stays as it
    // was.
    if (r.right > xmax) return;
  }
  // Taking the margins off leaves a multiple of 68 by 32, where the view can start. For t at 748,
  // 392 the window starts at 712, 368, so o is 680, 352 and the shown rect lies 68, 40 inside the
  // view.
  const POINT o{r.left - 32, r.top - 16};
  if (mode == 0) {
    const int maxLeft = std::max(0, (mapW - vw) / 68 * 68), maxTop = std::max(0, (mapH - vh) / 32 * 32);
    const int left = Limit(o.x / 68 * 68, 0, maxLeft), top = Limit(o.y / 32 * 32, 0, maxTop);
    const int sx = Limit(t.x - left, 32, vw - sw - 32), sy = Limit(t.y - top, 16, vh - sh - 16);
    const SIZE size = GetMapSize();
    // Cells close to a map edge put the shown rect hard against that side of the view instead of
    // centring.
    const int sl = cell.x < 5 ? 32 : cell.x > size.cx - 5 ? vw - sw - 32 : sx;
    const int st = cell.y < 15 ? 16 : cell.y > size.cy - 15 ? vh - sh - 16 : sy;
    m_rcView = RECT{left, top, left + vw, top + vh};
    m_rcShown = RECT{sl, st, sl + sw, st + sh};
    RebuildBackground();
    RefreshMarkerPosition();
    BuildFrameList();
    DrawMinimap();
    return;
  }
  // The slide's goal is rounded down to steps of 8 by 4 from o: 748, 392 becomes 744, 392.
  const POINT d{o.x + (t.x - o.x) / 8 * 8, o.y + (t.y - o.y) / 4 * 4};
  const POINT c{m_rcView.left + m_rcShown.left, m_rcView.top + m_rcShown.top};
  C_LineLocus path;
  path.Create(c.x, c.y, d.x, d.y, 4);
  const int n = path.m_arPoints.GetSize();
  // Over 1000 points the step would round to 0 ms.
  const DWORD stepMs = DWORD(std::max(1, 1000 / std::max(1, n)));
  CTrigger* script = LoadedScript();
  // Input and script are held for the slide, as this loop blocks. Both flags are set to 1
  // afterwards, whatever they held before.
  if (g_pInput) g_pInput->m_bEnable = 0;
  if (script) script->m_bEnabled = 0;
  DWORD last = GetTickCount();
  for (int i = 0; i < n - 1;) {
    const DWORD now = GetTickCount();
    // Points due since the last frame: with 500 points a step is 2 ms, so a 16 ms frame takes 8.
    // The loop below also raises a q of 0 to at least 1, so the slide ends even when the clock has
    // not moved.
    int q = std::min(int((now - last) / stepMs), n - 1 - i);
    last = now;
    while (i + q < n - 1 && path.m_arPoints[i + q] == path.m_arPoints[i]) ++q;
    const CPoint from = path.m_arPoints[i], to = path.m_arPoints[i + q];
    i += q;
    Scroll(to.x - from.x, to.y - from.y);
    PresentMapFrame(this);
  }
  if (g_pInput) g_pInput->m_bEnable = 1;
  if (script) script->m_bEnabled = 1;
}

// A cell outside the comfort rect still passes if it lies at a map edge and the view already
// stands against that edge, since scrolling could not bring it further in. One such axis is
// enough.
BOOL C_Map::IsViewComfortable(POINT cell) const {
  if (PtInRect(&g_rcComfort, CellToScreen(&cell))) return TRUE;
  const SIZE size = GetMapSize();
  const int vw = Width(m_rcView), vh = Height(m_rcView);
  if (cell.x > size.cx - 2) {
    if (m_rcView.right == m_sizeMap.cx && m_rcShown.right == vw - 32) return TRUE;
  } else if (cell.x < 2) {
    if (m_rcView.left == 0 && m_rcShown.left == 32) return TRUE;
  }
  if (cell.y > size.cy - 2) {
    if (m_rcView.bottom == m_sizeMap.cy && m_rcShown.bottom == vh - 16) return TRUE;
  } else if (cell.y < 2) {
    if (m_rcView.top == 0 && m_rcShown.top == 16) return TRUE;
  }
  return FALSE;
}

// Draws the whole map at full size on a temporary surface and shrinks it into the cache. The old
// surfaces go first, so after an early return both are null and DrawMinimap draws nothing.
void C_Map::BuildMinimap() {
  Release(m_pMinimap);
  Release(m_pMinimapCache);
  const int mapW = int(m_sizeMap.cx), mapH = int(m_sizeMap.cy);
  if (mapW <= 0 || mapH <= 0) return;
  // A stored size may be smaller than the grid it holds; the picture takes both.
  const int w = std::max(mapW, m_nColumns * 68 + 34), h = std::max(mapH, m_nRows * 16 + 16);
  IDirectDrawSurface7* t = CreateSystemSurface(w + 68, h + 32);
  if (!t) return;
  m_pMinimapCache = CreateSystemSurface(Width(g_rcMinimap), Height(g_rcMinimap));
  m_pMinimap = CreateSystemSurface(Width(g_rcMinimap), Height(g_rcMinimap));
  if (!m_pMinimapCache || !m_pMinimap) {
    Release(m_pMinimap);
    Release(m_pMinimapCache);
    Release(t);
    return;
  }
  if (m_pBackground && m_pBackground->m_lpDDS) t->BltFast(34, 16, m_pBackground->m_lpDDS, nullptr, DDBLTFAST_WAIT);
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  if (t->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) == DD_OK) {
    if (!m_pBackground)
      for (int x = 0; x < m_nColumns; ++x)
        for (int y = 0; y < m_nRows; ++y) {
          // Cells are stored column by column: with 50 rows, cell 2, 3 is at index 103.
          const MapCell& cell = m_arCells[size_t(x) * size_t(m_nRows) + size_t(y)];
          if (C_MapElement* el = FindElement(cell.nElementId)) {
            const POINT p = CellToPixelXY(x, y);
            el->BlitDiamond(&sd, p.x + 32, p.y + 16, cell.nTileCode);
          }
        }
    const RECT bounds{32, 16, mapW + 32, mapH + 16};
    auto drawObject = [&](const MapDrawEntry* e) {
      C_Article* a = ArticleOf(e);
      if (!a) return;
      // A copy: the entry's own screen place belongs to the frame list.
      MapDrawEntry placed = *e;
      const POINT cell{e->nAnchorX, e->nAnchorY};
      const POINT p = CellToPixel(&cell);
      if (!PlaceOnScreen(&placed, a, &bounds, POINT{p.x + 32, p.y + 16})) return;
      const POINT at{placed.nScreenX, placed.nScreenY};
      if (placed.nClipState)
        a->DrawEntryClipped(&sd, at, &placed.rcClip);
      else
        a->DrawEntry(&sd, at);
    };
    for (POSITION pos = m_lstStatic.GetHeadPosition(); pos;)
      drawObject(static_cast<MapDrawEntry*>(m_lstStatic.GetNext(pos)));
    for (POSITION pos = m_lstDynamic.GetHeadPosition(); pos;)
      drawObject(static_cast<MapDrawEntry*>(m_lstDynamic.GetNext(pos)));
    t->Unlock(nullptr);
  }
  // Cuts off the margin and the ragged border; the null target rect makes Blt stretch the rest
  // over the whole cache.
  RECT src{34, 16, mapW - 34, mapH - 16};
  m_pMinimapCache->Blt(nullptr, t, &src, DDBLT_WAIT, nullptr);
  m_pMinimap->BltFast(0, 0, m_pMinimapCache, nullptr, DDBLTFAST_WAIT);
  Release(t);
}

// Starts from the cached picture each time, which wipes the old dots and frame, then adds the
// units and the outline of the shown rect.
void C_Map::DrawMinimap() {
  if (!m_pMinimap || !m_pMinimapCache) return;
  m_pMinimap->BltFast(0, 0, m_pMinimapCache, nullptr, DDBLTFAST_WAIT);
  const int mapW = int(m_sizeMap.cx), mapH = int(m_sizeMap.cy);
  int cols = m_nColumns, rows = m_nRows;
  if (m_pBackground) {
    const POINT edge{(mapW - 32) / 68 * 68 - 2, mapH / 32 * 32};
    const POINT c = PixelToCell(&edge);
    cols = c.x;
    rows = c.y;
  }
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  if (cols > 0 && rows > 0 && m_pMinimap->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) == DD_OK) {
    // Indexed by GetSide. COLORREF keeps red in the low byte, so these are red, blue and magenta.
    static const COLORREF kSideColours[3] = {0x0000FF, 0xFF0000, 0xFF00FF};
    const int w = int(sd.dwWidth), h = int(sd.dwHeight);
    for (POSITION pos = m_lstDynamic.GetHeadPosition(); pos;) {
      const C_MapUnit* u = UnitOf(static_cast<MapDrawEntry*>(m_lstDynamic.GetNext(pos)));
      if (!u) continue;
      const int side = u->GetSide();
      if (side < 0 || side > 2) continue;
      const WORD colour = RGB2WORD(kSideColours[side]);
      const POINT tile = u->GetTile();
      // The limits keep the five-pixel dot inside the width: column 10 of 40 gives 40 and fills 38
      // to 42.
      const int dx = Limit(int(tile.x) * 160 / cols, 2, 157), dy = int(tile.y) * 120 / rows;
      const int y0 = dy - 2 < 0 ? 0 : dy - 2, y1 = dy - 2 < 0 ? 2 : std::min(dy + 2, 119);
      for (int y = y0; y <= y1 && y < h; ++y) {
        WORD* row = reinterpret_cast<WORD*>(static_cast<BYTE*>(sd.lpSurface) + ptrdiff_t(y) * sd.lPitch);
        for (int x = dx - 2; x <= dx + 2; ++x)
          if (x >= 0 && x < w) row[x] = colour;
      }
    }
    m_pMinimap->Unlock(nullptr);
  }
  HDC dc = nullptr;
  // The size test also guards the divisions below. GetDC comes after Unlock because DirectDraw
  // gives no DC for a locked surface.
  if (mapW <= 0 || mapH <= 0 || m_pMinimap->GetDC(&dc) != DD_OK) return;
  const double fx = 160.0 / mapW, fy = 120.0 / mapH;
  const int left = int((m_rcView.left + m_rcShown.left - 32) * fx);
  const int top = int((m_rcView.top + m_rcShown.top - 16) * fy);
  const int right = int(Width(g_rcMapView) * fx + left), bottom = int(Height(g_rcMapView) * fy + top);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  HPEN oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, left, top, right, bottom);
  // The old objects go back first, as GDI must not delete a pen still selected into a DC.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  m_pMinimap->ReleaseDC(dc);
}
