// A unit stand-in for the map's tests and benchmark: it answers the map's
// draw calls with a plain coloured box.
#pragma once

#include <algorithm>

#include "map/Map.h"
#include "vantrel/directdraw.h"

// A w x h box standing with its bottom centre on the tile's diamond centre.
class BoxUnit : public C_MapUnit {
 public:
  BoxUnit(int index, POINT tile, WORD colour, int w = 24, int h = 48)
      : m_nIndex(index), m_ptTile(tile), m_wColour(colour), m_nW(w), m_nH(h) {}
  const int* GetUnitIndexPtr() const override { return &m_nIndex; }
  POINT GetTile() const override { return m_ptTile; }
  void ReloadCareerAni() override { ++m_nReloads; }
  void SetDrawEntry(MapDrawEntry* e) override { m_pEntry = e; }
  // The box is placed from the centre of the tile's 64 x 32 diamond: the default 24 x 48 box
  // starts at s.x + 20, s.y - 32. Clip then trims p and src together; FALSE means that no part of
  // the box is in view.
  BOOL UpdateDrawEntry(MapDrawEntry* e) override {
    e->nAnchorX = m_ptTile.x;
    e->nAnchorY = m_ptTile.y;
    const POINT s = g_pCurMap ? g_pCurMap->CellToScreen(&m_ptTile) : POINT{0, 0};
    POINT p{s.x + 32 - m_nW / 2, s.y + 16 - m_nH};
    RECT src{0, 0, m_nW, m_nH};
    RECT view = g_rcMapView;
    if (!Clip(&p, &src, &view)) return FALSE;
    e->nScreenX = p.x;
    e->nScreenY = p.y;
    // 0 stands for a whole box and 1 for one cut by the view's edge; rcClip is in the box's own
    // pixels.
    e->nClipState = (src.right - src.left == m_nW && src.bottom - src.top == m_nH) ? 0 : 1;
    e->rcClip = src;
    return TRUE;
  }
  void FinishSprite() override { ++m_nFinished; }
  // Cuts copy, the entry of an object, to the part it shares with this box. Anything but a
  // C_Article gives FALSE.
  BOOL ClipEntry(MapDrawEntry* own, CObject* other, MapDrawEntry* copy) override {
    auto* a = dynamic_cast<C_Article*>(other);
    if (!a) return FALSE;
    RECT re, rc;
    const RECT mine{0, 0, m_nW, m_nH};
    if (!MapEntryRect(mine, own, &re) || !MapEntryRect(a->m_rcBounds, copy, &rc)) return FALSE;
    return ClipEntryRects(re, copy, rc);
  }
  // Equal rows give FALSE both ways, so neither counts as behind the other.
  BOOL IsBehind(MapDrawEntry* own, void*, MapDrawEntry* entry) override {
    return own->nAnchorY < entry->nAnchorY ? TRUE : FALSE;
  }
  void Draw(DDSURFACEDESC2* sd, int x, int y) override {
    RECT clip{0, 0, m_nW, m_nH};
    POINT at{x, y};
    DrawClip(sd, &clip, &at);
  }
  void DrawClip(DDSURFACEDESC2* sd, RECT* clip, POINT* pos) override {
    ++m_nDraws;
    const int x0 = std::max(0, int(pos->x)), x1 = std::min(int(sd->dwWidth), int(pos->x + clip->right - clip->left));
    const int y0 = std::max(0, int(pos->y)), y1 = std::min(int(sd->dwHeight), int(pos->y + clip->bottom - clip->top));
    for (int y = y0; y < y1; ++y) {
      // lPitch counts bytes, so the row is found before the cast to WORD.
      WORD* row = reinterpret_cast<WORD*>(static_cast<BYTE*>(sd->lpSurface) + ptrdiff_t(y) * sd->lPitch);
      // For a box wholly off one side x1 falls below x0; the max turns that into an empty run
      // instead of a reversed one.
      std::fill(row + x0, row + std::max(x0, x1), m_wColour);
    }
  }

  int m_nIndex;
  POINT m_ptTile;
  WORD m_wColour;
  int m_nW, m_nH;
  MapDrawEntry* m_pEntry = nullptr;
  int m_nReloads = 0, m_nFinished = 0, m_nDraws = 0;
};
