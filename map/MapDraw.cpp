// Composition of a map frame: the view surface with the ground, flat
// objects, range highlights and static objects baked in; the depth-ordered
// dynamic entries (animated objects and units) and the marker over it.
#include <algorithm>
#include <cstring>

#include "effects/BaseEffect.h"
#include "frame/SystemSurface.h"
#include "map/Grid.h"
#include "map/Map.h"
#include "mfc/mfc_file.h"
#include "vantrel/directdraw.h"

// Keeps a locked system-memory picture of the ground and still objects, and lays the moving things
// over a copy of it in each frame. Create makes and locks that surface, loads the map, then fills
// it through RebuildBackground; ResortDynamic orders the dynamic entries by row and ends in
// BuildFrameList, whose list Draw walks from head to tail. A change to the baked picture therefore
// needs RebuildBackground, and a change to the dynamic entries needs ResortDynamic. The frame list
// borrows the dynamic and marker entries, while its copies of static entries belong to
// m_vFrameCopies.
RECT g_rcMapView{0, 0, 640, 480};
WORD g_wRangeColours[4] = {};

namespace {

constexpr int kAnimatedBase = 30000;
constexpr int kSnapshotWidth = 640;
constexpr int kSnapshotHeight = 480;

// Two bytes a pixel and one pixel more: a 640 wide view gives 1282 bytes, which Draw halves to 641
// words and CopyShownView cuts to the surfaces.
int ViewRowBytes() { return int(g_rcMapView.right - g_rcMapView.left) * 2 + 2; }

WORD* PixelRow(const DDSURFACEDESC2& sd, int y) {
  // lPitch counts bytes, so the row offset is added before the cast to WORD.
  return reinterpret_cast<WORD*>(static_cast<BYTE*>(sd.lpSurface) + ptrdiff_t(y) * sd.lPitch);
}

// (3 x pixel + colour) / 4 per channel.
WORD BlendQuarter(WORD p, WORD c) {
  // The channels are unpacked first because three times a channel would spill into its neighbour.
  // A 5-bit 31 blended with 15 gives (93 + 15) / 4 = 27.
  if (g_b565) {
    const int r = (3 * (p >> 11) + (c >> 11)) / 4, g = (3 * ((p >> 5) & 63) + ((c >> 5) & 63)) / 4,
              b = (3 * (p & 31) + (c & 31)) / 4;
    return WORD(r << 11 | g << 5 | b);
  }
  const int r = (3 * ((p >> 10) & 31) + ((c >> 10) & 31)) / 4, g = (3 * ((p >> 5) & 31) + ((c >> 5) & 31)) / 4,
            b = (3 * (p & 31) + (c & 31)) / 4;
  return WORD(r << 10 | g << 5 | b);
}

// The upper limits are cols and rows themselves, not the last cell, because callers use the result
// as the open end of a loop as well as its start.
POINT ClampCell(POINT c, int cols, int rows) {
  return POINT{std::clamp(c.x, LONG(0), LONG(cols)), std::clamp(c.y, LONG(0), LONG(rows))};
}

}  // namespace

void BlendPixelRun16(WORD* pixels, WORD colour, int count) {
  if (!pixels) return;
  const WORD mask = g_b565 ? 0x7BEF : 0x3DEF;  // each channel shifted right by one
  const WORD half = WORD((colour >> 1) & mask);
  // Halving both sides before adding keeps a channel from carrying into the next: white over white
  // is 0x7BEF + 0x7BEF = 0xF7DE, at the cost of the lowest bit.
  for (int i = 0; i < count; ++i) pixels[i] = WORD(((pixels[i] >> 1) & mask) + half);
}

void FillPixelRun16(WORD* pixels, WORD colour, int count) {
  if (!pixels) return;
  for (int i = 0; i < count; ++i) pixels[i] = colour;
}

// ---- life ------------------------------------------------------------------

C_Map::C_Map() { m_nViewRowBytes = ViewRowBytes(); }

void C_Map::DetachUnits() {
  // The entries stay in m_lstDynamic and remain the map's to delete; the units just forget them.
  for (int i = 0; i < m_arUnits.GetSize(); ++i) m_arUnits[i]->SetDrawEntry(nullptr);
  m_arUnits.RemoveAll();
}

C_Map::~C_Map() {
  FreeMapData();
  // Must come before the dynamic entries are deleted below, or the units would keep pointers to
  // freed entries. The units themselves are not deleted here.
  DetachUnits();
  for (POSITION pos = m_lstDynamic.GetHeadPosition(); pos;)
    delete static_cast<MapDrawEntry*>(m_lstDynamic.GetNext(pos));
  m_lstDynamic.RemoveAll();
  delete m_pMarkerEntry;
  for (IDirectDrawSurface7* s : {m_pMinimap, m_pMinimapCache, m_pSnapshot})
    if (s) s->Release();
  if (m_pViewSurface) {
    // A non-null lpSurface stands for "locked" throughout, so the surface is unlocked just when a
    // lock is held.
    if (m_ViewDesc.lpSurface) m_pViewSurface->Unlock(nullptr);
    m_pViewSurface->Release();
  }
  if (g_pCurMap == this) g_pCurMap = nullptr;
}

void C_Map::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << DWORD(0);
  } else {
    DWORD ignored;
    ar >> ignored;
  }
}

BOOL C_Map::Create(const char* path) {
  m_arItems.RemoveAll();
  ClearMarkerEntry();
  const int W = int(g_rcMapView.right - g_rcMapView.left), H = int(g_rcMapView.bottom - g_rcMapView.top);
  // Whole columns and rows that cover the window, plus two spare. For 640 x 480 that is 9 + 2 + 1
  // = 12 columns and 15 + 2 = 17 rows, a view of 816 x 544 pixels.
  const int viewCols = W / 68 + 2 + (W % 68 ? 1 : 0), viewRows = H / 32 + 2 + (H % 32 ? 1 : 0);
  m_rcView = RECT{0, 0, viewCols * 68, viewRows * 32};
  // The shown part starts 32 pixels in and 16 down, the same margin by which everything is offset
  // when it is drawn into the view.
  m_rcShown = RECT{32, 16, W + 32, H + 16};
  if (!g_lpDD || !g_lpDD->m_lpDD) return FALSE;
  if (m_pViewSurface) {
    if (m_ViewDesc.lpSurface) m_pViewSurface->Unlock(nullptr);
    m_pViewSurface->Release();
    m_pViewSurface = nullptr;
  }
  m_ViewDesc = DDSURFACEDESC2{};
  m_pViewSurface = CreateSystemSurface(int(m_rcView.right), int(m_rcView.bottom));
  if (!m_pViewSurface) return FALSE;
  // DirectDraw requires dwSize to be set before Lock. The lock is then held for as long as the
  // surface is in use, so drawing code can write through m_ViewDesc directly.
  m_ViewDesc.dwSize = sizeof m_ViewDesc;
  if (m_pViewSurface->Lock(nullptr, &m_ViewDesc, 0, nullptr) != DD_OK) {
    // Keeps the rule that a null lpSurface means not locked, on which the drawing methods and the
    // destructor rely.
    m_ViewDesc.lpSurface = nullptr;
    return FALSE;
  }
  const int level = StageTavernLevel();
  // Levels 0 and 255 both give 0; any other level gives 1.
  m_bTavernShown = BYTE(level != 255 && level != 0);
  if (!LoadMapFile(path)) return FALSE;
  // Has to precede RebuildBackground, since diamonds of unlocked terrain sets draw nothing.
  for (int i = 0; i < m_arTerrains.GetSize(); ++i)
    if (!m_arTerrains[i]->LockTiles()) return FALSE;
  // With no cell marked, the rebuild below needs no range colours, which are converted at the end.
  for (MapCell& c : m_arCells) c.nHighlight = 0;
  BuildMinimap();
  RebuildBackground();
  ResortDynamic();
  static const COLORREF kColours[4] = {0xFFD200, 0xFF5E00, 0xD736FD, 0x00C0FF};
  for (int i = 0; i < 4; ++i) g_wRangeColours[i] = RGB2WORD(kColours[i]);
  return TRUE;
}

void C_Map::CopyShownView(DDSURFACEDESC2* dst, POINT to, int rows, int words) const {
  // Cut to both surfaces.
  const int sx = int(m_rcShown.left), sy = int(m_rcShown.top), dx = int(to.x), dy = int(to.y);
  // A start beyond either surface makes the count negative, and then nothing is copied. A negative
  // start on either side also skips the whole copy instead of shifting it.
  rows = std::min({rows, int(m_ViewDesc.dwHeight) - sy, int(dst->dwHeight) - dy});
  words = std::min({words, int(m_ViewDesc.dwWidth) - sx, int(dst->dwWidth) - dx});
  if (sx >= 0 && sy >= 0 && dx >= 0 && dy >= 0 && words > 0)
    for (int r = 0; r < rows; ++r)
      std::memcpy(PixelRow(*dst, dy + r) + dx, PixelRow(m_ViewDesc, sy + r) + sx, size_t(words) * sizeof(WORD));
}

void C_Map::UnlockTerrainTiles() {
  for (int i = 0; i < m_arTerrains.GetSize(); ++i) m_arTerrains[i]->UnlockTiles();
}

BOOL C_Map::TakeSnapshot() {
  ReleaseSnapshot();
  if (!m_ViewDesc.lpSurface) return FALSE;
  m_pSnapshot = CreateSystemSurface(kSnapshotWidth, kSnapshotHeight);
  if (!m_pSnapshot) return FALSE;
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  if (m_pSnapshot->Lock(nullptr, &sd, 0, nullptr) != DD_OK) {
    // Leaves m_pSnapshot null, so a failed attempt cannot be taken for a picture.
    ReleaseSnapshot();
    return FALSE;
  }
  // The source is the view surface, so units, animated objects and the marker are not in the
  // snapshot.
  CopyShownView(&sd, POINT{0, 0}, kSnapshotHeight, kSnapshotWidth);
  m_pSnapshot->Unlock(nullptr);
  return TRUE;
}

void C_Map::ReleaseSnapshot() {
  if (m_pSnapshot) m_pSnapshot->Release();
  m_pSnapshot = nullptr;
}

// ---- geometry --------------------------------------------------------------

POINT C_Map::CellToScreen(const POINT* cell) const {
  const POINT p = CellToPixel(cell);
  // The 32 and 16 cancel the margin in m_rcShown: with the view at (0, 0) and the shown part at
  // (32, 16), map pixel (0, 0) lands on the corner of g_rcMapView.
  return POINT{p.x + g_rcMapView.left - m_rcView.left - m_rcShown.left + 32,
               p.y + g_rcMapView.top - m_rcView.top - m_rcShown.top + 16};
}

// Takes off the offsets CellToScreen adds and works in place. The result is not clamped, so
// callers must expect cells off the map.
void C_Map::ScreenToCell(POINT* point) const {
  POINT p{point->x + m_rcView.left + m_rcShown.left - g_rcMapView.left - 32,
          point->y + m_rcView.top + m_rcShown.top - g_rcMapView.top - 16};
  *point = PixelToCell(&p);
}

// ---- entries ---------------------------------------------------------------

C_Article* C_Map::ArticleOf(const MapDrawEntry* e) const {
  if (!e || e->nKind != kEntryObject || !e->pId) return nullptr;
  return FindArticle(*e->pId);
}

C_MapUnit* C_Map::UnitOf(const MapDrawEntry* e) const {
  if (!e || e->nKind != kEntryUnit || !e->pId) return nullptr;
  // Matched by index value among the units now on the map, so an entry whose unit has left the
  // list yields null and is passed over.
  for (int i = 0; i < m_arUnits.GetSize(); ++i)
    if (*m_arUnits[i]->GetUnitIndexPtr() == *e->pId) return m_arUnits[i];
  return nullptr;
}

bool C_Map::IsFlat(const MapDrawEntry* e) const {
  // Units and markers have no article, so they are never flat.
  const C_Article* a = ArticleOf(e);
  return a && a->m_nLayer == 1;
}

bool C_Map::PlaceOnScreen(MapDrawEntry* e, C_Article* a, const RECT* bounds, POINT at) {
  RECT* clip = &e->rcClip;
  // ClipTest gets the address of the pointer and may null it; a null afterwards means the entry is
  // drawn whole, and nClipState records that for the later draw. When the test fails, the old
  // screen position stays in the entry.
  if (!a->ClipTest(bounds, &at, &clip)) return false;
  e->nScreenX = at.x;
  e->nScreenY = at.y;
  e->nClipState = clip ? 1 : 0;
  return true;
}

// Draws an overlay or static entry into the view surface.
void C_Map::DrawIntoView(MapDrawEntry* e) {
  C_Article* a = ArticleOf(e);
  if (!a) return;
  const POINT c{e->nAnchorX, e->nAnchorY};
  const POINT p = CellToPixel(&c);
  // Bounds are in view-surface pixels and end on the last one: 815 and 543 for a view of 816 x
  // 544.
  const RECT bounds{0, 0, m_rcView.right - m_rcView.left - 1, m_rcView.bottom - m_rcView.top - 1};
  if (!PlaceOnScreen(e, a, &bounds, POINT{p.x + 32 - m_rcView.left, p.y + 16 - m_rcView.top})) return;
  const POINT at{e->nScreenX, e->nScreenY};
  if (e->nClipState)
    a->DrawEntryClipped(&m_ViewDesc, at, &e->rcClip);
  else
    a->DrawEntry(&m_ViewDesc, at);
}

// Blends with what the view already holds, so the ground must be drawn first, and a second pass
// without redrawing it would tint the cell more strongly. Rows and pixels off the surface are
// skipped one by one, as diamonds may hang over its border.
void C_Map::DrawHighlight(int x, int y, WORD fill) {
  const WORD edge = g_wRangeColours[0];
  const int w = int(m_ViewDesc.dwWidth), h = int(m_ViewDesc.dwHeight);
  for (int r = 0; r < 32; ++r) {
    if (y + r < 0 || y + r >= h) continue;
    int start, width;
    DiamondRun(r, &start, &width);
    WORD* row = PixelRow(m_ViewDesc, y + r);
    for (int i = 0; i < width; ++i) {
      const int px = x + start + i;
      if (px < 0 || px >= w) continue;
      // Two pixels at either end of a run form the outline; a run of four or fewer is all outline.
      row[px] = (i < 2 || i >= width - 2) ? edge : BlendQuarter(row[px], fill);
    }
  }
}

// The order decides what covers what: ground, flat overlays, highlights, then static objects, so a
// range mark tints the floor but not the things standing on it.
void C_Map::RebuildBackground() {
  if (!m_ViewDesc.lpSurface) return;
  const POINT v0{m_rcView.left, m_rcView.top}, v1{m_rcView.right, m_rcView.bottom};
  const POINT c0 = ClampCell(PixelToCell(&v0), m_nColumns, m_nRows);
  const POINT c1 = ClampCell(PixelToCell(&v1), m_nColumns, m_nRows);
  if (m_pBackground) {
    // The old form's ground is one picture, cut to what it holds.
    IDirectDrawSurface7* pic = m_pBackground->m_lpDDS;
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    if (pic && pic->Lock(nullptr, &sd, 0, nullptr) == DD_OK) {
      // Limited by the view less one spare column and by what is left of the picture to the right
      // of the view's corner.
      const int w = std::min<int>(m_rcView.right - m_rcView.left - 68, int(sd.dwWidth) - m_rcView.left);
      const int h = std::min<int>(m_rcView.bottom - m_rcView.top - 32, int(sd.dwHeight) - m_rcView.top);
      const int vw = std::min<int>(w, int(m_ViewDesc.dwWidth) - 32);
      for (int r = 0; r < h && 16 + r < int(m_ViewDesc.dwHeight) && vw > 0 && m_rcView.left >= 0 && m_rcView.top >= 0;
           ++r)
        std::memcpy(PixelRow(m_ViewDesc, 16 + r) + 32, PixelRow(sd, m_rcView.top + r) + m_rcView.left,
                    size_t(vw) * sizeof(WORD));
      pic->Unlock(nullptr);
    }
  } else {
    for (int x = c0.x; x < c1.x; ++x)
      for (int y = c0.y; y < c1.y - 1; ++y) {
        const MapCell& cell = m_arCells[size_t(x) * size_t(m_nRows) + size_t(y)];
        if (C_MapElement* el = FindElement(cell.nElementId)) {
          const POINT p = CellToPixelXY(x - c0.x, y - c0.y);
          el->BlitDiamond(&m_ViewDesc, p.x + 32, p.y + 16, cell.nTileCode);
        }
      }
    for (POSITION pos = m_lstOverlay.GetHeadPosition(); pos;)
      DrawIntoView(static_cast<MapDrawEntry*>(m_lstOverlay.GetNext(pos)));
  }
  for (int x = c0.x; x < c1.x - 1; ++x)
    for (int y = c0.y; y < c1.y - 2; ++y) {
      const int k = m_arCells[size_t(x) * size_t(m_nRows) + size_t(y)].nHighlight;
      // Index 0 of the colour table is the outline, so just 1 to 3 may select a fill.
      if (k <= 0 || k > 3) continue;
      const POINT p = CellToPixelXY(x - c0.x, y - c0.y);
      DrawHighlight(p.x + 32, p.y + 16, g_wRangeColours[k]);
    }
  for (POSITION pos = m_lstStatic.GetHeadPosition(); pos;)
    DrawIntoView(static_cast<MapDrawEntry*>(m_lstStatic.GetNext(pos)));
}

// ---- draw lists ------------------------------------------------------------

void C_Map::FreeFrameCopies() {
  // The frame list still holds these pointers afterwards, so it must be emptied before anyone
  // walks it, as BuildFrameList does at once.
  for (MapDrawEntry* c : m_vFrameCopies) delete c;
  m_vFrameCopies.clear();
}

// An insertion sort by anchor row into a temporary list, nearer rows later so that they are drawn
// over farther ones. The lists hold plain pointers, so emptying m_lstDynamic frees no entry.
void C_Map::ResortDynamic() {
  CPtrList sorted;
  for (POSITION pos = m_lstDynamic.GetHeadPosition(); pos;) {
    auto* e = static_cast<MapDrawEntry*>(m_lstDynamic.GetNext(pos));
    POSITION start = nullptr;
    bool atHead = false;
    if (!IsFlat(e)) {
      start = sorted.GetTailPosition();
      atHead = start == nullptr;
    } else {
      // Stays true while the sorted list holds no unit and no object off the flat layer; the flat
      // object then goes to the head.
      atHead = true;
      for (POSITION s = sorted.GetHeadPosition(); s;) {
        POSITION cur = s;
        auto* f = static_cast<MapDrawEntry*>(sorted.GetNext(s));
        if (f->nKind == kEntryUnit) {
          atHead = s == nullptr;
          start = s;
          break;
        }
        if (f->nKind == kEntryObject && !IsFlat(f)) {
          atHead = s == nullptr;
          start = cur;
          break;
        }
      }
    }
    if (atHead) {
      sorted.AddHead(e);
      continue;
    }
    bool placed = false;
    for (POSITION s = start; s && !placed;) {
      POSITION cur = s;
      // Searching back from the tail, the entry goes behind the first one whose row is not
      // greater. With rows 3 and 5 filed, row 4 passes 5 and lands after 3; a second 5 goes after
      // the first, so equal rows keep their order.
      if (static_cast<MapDrawEntry*>(sorted.GetPrev(s))->nAnchorY <= e->nAnchorY) {
        sorted.InsertAfter(cur, e);
        placed = true;
      }
    }
    if (!placed) sorted.AddHead(e);
  }
  m_lstDynamic.RemoveAll();
  for (POSITION pos = sorted.GetHeadPosition(); pos;) m_lstDynamic.AddTail(sorted.GetNext(pos));
  // The frame list follows the order of the dynamic entries, so it is rebuilt with every sort.
  BuildFrameList();
}

// Static objects are already baked into the view, so anything drawn over it would hide them. Those
// that overlap a dynamic entry are therefore filed again as copies, before or after it by depth.
// An entry in front of A and behind B yields A's copy, the entry, B's copy.
void C_Map::BuildFrameList() {
  FreeFrameCopies();
  m_lstFrame.RemoveAll();
  // The static entries that show on screen, worked out once: they do not
  // depend on the dynamic entry they are tested against.
  std::vector<std::pair<MapDrawEntry*, C_Article*>> shown;
  for (POSITION pos = m_lstStatic.GetHeadPosition(); pos;) {
    auto* s = static_cast<MapDrawEntry*>(m_lstStatic.GetNext(pos));
    C_Article* sa = ArticleOf(s);
    const POINT cell{s->nAnchorX, s->nAnchorY};
    if (sa && PlaceOnScreen(s, sa, &g_rcMapView, CellToScreen(&cell))) shown.push_back({s, sa});
  }
  for (POSITION pos = m_lstDynamic.GetHeadPosition(); pos;) {
    auto* e = static_cast<MapDrawEntry*>(m_lstDynamic.GetNext(pos));
    C_Article* a = nullptr;
    C_MapUnit* u = nullptr;
    if (e->nKind == kEntryObject) {
      a = ArticleOf(e);
      const POINT cell{e->nAnchorX, e->nAnchorY};
      if (!a || !PlaceOnScreen(e, a, &g_rcMapView, CellToScreen(&cell))) continue;
    } else if (e->nKind == kEntryUnit) {
      u = UnitOf(e);
      if (!u) continue;
      if (!u->UpdateDrawEntry(e)) {
        u->FinishSprite();
        continue;
      }
    } else {
      continue;
    }
    const bool flat = a && a->m_nLayer == 1;
    bool inFrame = false;
    for (auto& [s, sa] : shown) {
      // Each pair gets a copy of its own, so ClipEntry works on that and not on the shared static
      // entry, which may overlap several dynamic ones.
      auto* c = new MapDrawEntry(*s);
      const BOOL overlap = a ? a->ClipEntry(e, sa, c) : u->ClipEntry(e, sa, c);
      if (!overlap) {
        delete c;
        continue;
      }
      if (!inFrame) {
        // At the head it is drawn before all that is already filed, and so lies under it.
        if (flat) {
          m_lstFrame.AddHead(e);
          inFrame = true;
        } else if (a ? a->IsBehind(e, sa, s) : u->IsBehind(e, sa, s)) {
          m_lstFrame.AddTail(e);
          inFrame = true;
        }
      }
      m_lstFrame.AddTail(c);
      m_vFrameCopies.push_back(c);
    }
    // No overlapping static object had to come after the entry, so it is still unfiled and is
    // drawn over the copies just added.
    if (!inFrame) {
      if (flat)
        m_lstFrame.AddHead(e);
      else
        m_lstFrame.AddTail(e);
    }
  }
  if (m_pMarker && m_pMarkerEntry) {
    // The marker goes after the last entry whose row is not greater than its own, or to the head
    // when there is none. The list does not own it.
    for (POSITION pos = m_lstFrame.GetTailPosition(); pos;) {
      POSITION cur = pos;
      if (static_cast<MapDrawEntry*>(m_lstFrame.GetPrev(pos))->nAnchorY <= m_pMarkerEntry->nAnchorY) {
        m_lstFrame.InsertAfter(cur, m_pMarkerEntry);
        return;
      }
    }
    m_lstFrame.AddHead(m_pMarkerEntry);
  }
}

// ---- the frame -------------------------------------------------------------

void C_Map::Draw(DDSURFACEDESC2* dst) {
  if (!dst || !dst->lpSurface || !m_ViewDesc.lpSurface) return;
  // Animated ground is drawn into the view again in each frame, before the copy, and just for the
  // cells in the shown part.
  if (!m_pBackground && !m_arAniChips.IsEmpty()) {
    const POINT a{m_rcView.left + m_rcShown.left - 32, m_rcView.top + m_rcShown.top - 16};
    const POINT b{m_rcView.left + m_rcShown.right - 32, m_rcView.top + m_rcShown.bottom - 16};
    const POINT c0 = ClampCell(PixelToCell(&a), m_nColumns, m_nRows);
    const POINT c1 = ClampCell(PixelToCell(&b), m_nColumns, m_nRows);
    for (int x = c0.x; x < c1.x; ++x)
      for (int y = c0.y; y < c1.y - 1; ++y) {
        const MapCell& cell = m_arCells[size_t(x) * size_t(m_nRows) + size_t(y)];
        if (cell.nElementId < kAnimatedBase) continue;
        if (C_MapElement* el = FindElement(cell.nElementId)) {
          const POINT p = CellToPixelXY(x, y);
          el->BlitDiamond(&m_ViewDesc, p.x - m_rcView.left + 32, p.y - m_rcView.top + 16, cell.nTileCode);
        }
      }
  }
  CopyShownView(dst, POINT{g_rcMapView.left, g_rcMapView.top}, int(g_rcMapView.bottom - g_rcMapView.top) + 1,
                m_nViewRowBytes / 2);
  bool markerDone = false;
  // Drawn before the list, so this part of the effect lies beneath every object and unit; the rest
  // comes at the marker's own place in the order.
  if (m_pMarker && m_pMarkerEntry) m_pMarker->DrawUnder(dst, m_pMarkerEntry->nScreenX, m_pMarkerEntry->nScreenY);
  for (POSITION pos = m_lstFrame.GetHeadPosition(); pos;) {
    auto* e = static_cast<MapDrawEntry*>(m_lstFrame.GetNext(pos));
    POINT at{e->nScreenX, e->nScreenY};
    if (e->nKind == kEntryObject) {
      if (C_Article* a = ArticleOf(e)) {
        if (e->nClipState)
          a->DrawEntryClipped(dst, at, &e->rcClip);
        else
          a->DrawEntry(dst, at);
      }
    } else if (e->nKind == kEntryUnit) {
      if (C_MapUnit* u = UnitOf(e)) {
        if (e->nClipState)
          u->DrawClip(dst, &e->rcClip, &at);
        else
          u->Draw(dst, at.x, at.y);
      }
    } else if (e == m_pMarkerEntry && m_pMarker) {
      m_pMarker->Draw(dst, at.x, at.y);
      markerDone = m_pMarker->m_nState == kEffectFinished;
    }
  }
  // The callback normally clears the marker, which rebuilds the frame list:
  // it runs once the list is drawn, on every frame until the marker goes.
  if (markerDone && m_pfnMarkerEnd) m_pfnMarkerEnd(m_dwMarkerArg);
}

// ---- units and marker --------------------------------------------------------

void C_Map::AddUnit(C_MapUnit* unit) {
  if (!unit) return;
  unit->ReloadCareerAni();
  auto* e = new MapDrawEntry;
  // The entry points to the unit's index and does not copy it, so the unit must stay alive while
  // the entry can still be looked up. The entry belongs to the map; the unit just borrows it.
  e->pId = unit->GetUnitIndexPtr();
  const POINT t = unit->GetTile();
  e->nAnchorX = t.x;
  e->nAnchorY = t.y;
  e->nKind = kEntryUnit;
  unit->SetDrawEntry(e);
  m_lstDynamic.AddTail(e);
  // The unit must be in the array before ResortDynamic, because BuildFrameList finds it there
  // through UnitOf and would otherwise leave it out.
  m_arUnits.Add(unit);
  DrawMinimap();
  ResortDynamic();
}

void C_Map::RemoveUnit(int unitIndex, BOOL redraw) {
  for (POSITION pos = m_lstDynamic.GetTailPosition(); pos;) {
    POSITION cur = pos;
    auto* e = static_cast<MapDrawEntry*>(m_lstDynamic.GetPrev(pos));
    if (e->nKind == kEntryUnit && e->pId && *e->pId == unitIndex) {
      m_lstDynamic.RemoveAt(cur);
      // The frame list may still name it until the next rebuild.
      if (POSITION f = m_lstFrame.Find(e)) m_lstFrame.RemoveAt(f);
      delete e;
      break;
    }
  }
  for (int i = m_arUnits.GetSize() - 1; i >= 0; --i) {
    if (*m_arUnits[i]->GetUnitIndexPtr() != unitIndex) continue;
    m_arUnits[i]->SetDrawEntry(nullptr);
    m_arUnits.RemoveAt(i);
    // Keeps the position the unit had in the array, from which later units have now moved down by
    // one; it is unchanged when no unit matched.
    m_nRemovedUnit = i;
    break;
  }
  if (redraw) {
    RebuildBackground();
    ResortDynamic();
  }
}

void C_Map::SetMarker(CBaseEffect* effect, POINT cell, MarkerEndFn onEnd, DWORD arg) {
  m_pMarker = effect;
  m_pfnMarkerEnd = onEnd;
  m_dwMarkerArg = arg;
  // The old entry leaves the frame list and is freed before the pointer is replaced. The effect
  // itself is neither copied nor deleted here.
  ClearMarkerEntry();
  m_pMarkerEntry = new MapDrawEntry;
  m_pMarkerEntry->nKind = kEntryMarker;
  m_pMarkerEntry->nAnchorX = cell.x;
  m_pMarkerEntry->nAnchorY = cell.y;
  const POINT p = CellToScreen(&cell);
  m_pMarkerEntry->nScreenX = p.x + g_rcMapView.left + 32;
  m_pMarkerEntry->nScreenY = p.y + g_rcMapView.top + 16;
  BuildFrameList();
}

void C_Map::ClearMarkerEntry() {
  // Taken out of the list before the delete, or the next Draw would follow a freed pointer. With
  // no marker set, the whole method does nothing, so Create can call it at any time.
  if (POSITION f = m_pMarkerEntry ? m_lstFrame.Find(m_pMarkerEntry) : nullptr) m_lstFrame.RemoveAt(f);
  delete m_pMarkerEntry;
  m_pMarkerEntry = nullptr;
}

// The callback and its argument are left in place, but Draw cannot reach them while m_pMarker is
// null.
void C_Map::ClearMarker() {
  m_pMarker = nullptr;
  ClearMarkerEntry();
  BuildFrameList();
}
