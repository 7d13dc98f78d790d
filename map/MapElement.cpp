/*
 * Loads the pieces of a stage map (64x32 terrain diamonds, animated tiles, objects with shadow and
 * animation) and draws them. Each Read takes its record from the shared file cursor in field
 * order. Tile codes resolve through group counters, so BuildGroupIndex has to run between Read and
 * drawing, and the terrain's BlitDiamond calls also need LockTiles first. For objects, ClipTest
 * turns a cell position into a draw point and clip and leaves animation state for
 * DrawEntryClipped, while ClipEntry cuts one drawn entry to its overlap with another.
 */
#include "map/MapElement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/PathHelpers.h"
#include "graphics/GoxBmp.h"
#include "graphics/PackedBmp.h"
#include "map/MapFileReader.h"
#include "package/PackageBitmap.h"
#include "package/ZipPackage.h"
#include "vantrel/directdraw.h"
#include "win32/win_api.h"

namespace {

// Each tile record is at least its empty name line and its group word.
constexpr int kTileRecordMin = 3;

// snprintf returns the length it wanted to write, so MAX_PATH or more means a cut path, which
// could name another file and is refused.
bool PackageName(char* out, const char* folder, const char* name) {
  const int n = std::snprintf(out, MAX_PATH, "%s\\%s", folder, name);
  return n > 0 && n < MAX_PATH;
}

// Copies the diamond rows first..last-1 of a locked 16-bit tile, columns
// limited to [left, right), into the destination with the tile's top-left
// corner at (x, y); both surfaces bound every pixel.
void CopyDiamond(DDSURFACEDESC2* dst, int x, int y, const DDSURFACEDESC2& src, int first, int last, int left,
                 int right) {
  if (!dst || !dst->lpSurface || !src.lpSurface) return;
  const int dstW = int(dst->dwWidth), dstH = int(dst->dwHeight);
  const int srcW = int(src.dwWidth), srcH = int(src.dwHeight);
  first = std::max(first, 0);
  last = std::min({last, 32, srcH});
  for (int r = first; r < last; ++r) {
    const int dy = y + r;
    if (dy < 0 || dy >= dstH) continue;
    int start, width;
    DiamondRun(r, &start, &width);
    // Columns count from the tile's left edge, so the destination edges shift by x. Row 0 spans
    // columns 30 to 33; at x = -31 columns 31 to 33 are copied, to destination columns 0 to 2.
    int a = std::max({start, left, -x, 0});
    int b = std::min({start + width, right, dstW - x, srcW});
    if (a >= b) continue;
    const WORD* s = reinterpret_cast<const WORD*>(static_cast<const BYTE*>(src.lpSurface) + ptrdiff_t(r) * src.lPitch);
    WORD* d = reinterpret_cast<WORD*>(static_cast<BYTE*>(dst->lpSurface) + ptrdiff_t(dy) * dst->lPitch);
    std::memcpy(d + x + a, s + a, size_t(b - a) * sizeof(WORD));
  }
}

bool ReadChips(CMapFileReader& in, int n, AniChipEntry* chips) {
  for (int i = 0; i < n; ++i) {
    char name[MAX_PATH];
    if (!in.Text(name, MAX_PATH, true) || !in.Word(&chips[i].wGroup)) return false;
    if (!IsSafeMapFileName(name)) return false;
    chips[i].pAni = LoadMapAnimation(name);
  }
  return true;
}

}  // namespace

CPackedBmp* LoadMapPicture(const char* folder, const char* name) {
  char path[MAX_PATH];
  HGLOBAL h = nullptr;
  if (!name[0] || !PackageName(path, folder, name) || !g_pZipPackage || !g_pZipPackage->LoadDIB(path, &h))
    return nullptr;
  auto* pic = new CPackedBmp;
  const BOOL ok = pic->AttachDIB(g_b565, h);
  GlobalFree(h);
  if (ok) return pic;
  delete pic;
  return nullptr;
}

CGoxBmp* LoadMapAnimation(const char* name) {
  if (!IsSafeMapFileName(name)) return nullptr;
  auto* ani = new CGoxBmp;
  char path[kPathBufferSize];
  // The load result is not passed on: a path that does not fit or a file that fails still gives an
  // object, which the caller owns.
  if (MakeFullPath(path, "MapSection\\%s.flc", name)) ani->LoadFlc(path, g_b565, nullptr);
  return ani;
}

// ---- groups ------------------------------------------------------------

int TileGroupIndex::Entry(int code, int n) const {
  // The low byte is the group, the rest the position in it. With counts 5 and 3, code 0x0201 is
  // group 1, position 2: entry 5 + 2 = 7. Records must therefore be stored by ascending group.
  const int g = code & 0xFF;
  if (g >= kTileGroups) return -1;
  // The unsigned shift keeps the position from going negative when the top bit of code is set.
  long long entry = int(uint32_t(code) >> 8);
  for (int i = 0; i < g; ++i) entry += wCount[i];
  return entry < n ? int(entry) : -1;
}

// ---- base ----------------------------------------------------------------

void C_MapElement::Draw(IDirectDrawSurface7*, int, int, int) {}
int C_MapElement::BlitDiamond(DDSURFACEDESC2*, int, int, int) { return 0; }
int C_MapElement::BlitDiamondClipped(DDSURFACEDESC2*, int, int, int, RECT*) { return 0; }

// ---- terrain -------------------------------------------------------------

C_Terrain::~C_Terrain() {
  // Unlocking goes through the bitmaps' surfaces, so it has to come before they are deleted.
  UnlockTiles();
  if (m_pTiles)
    for (int i = 0; i < m_nCount; ++i) delete m_pTiles[i].pBmp;
  delete[] m_pTiles;
}

void C_Terrain::AllocEntries() {
  delete[] m_pTiles;
  m_pTiles = m_nCount > 0 ? new TerrainTile[size_t(m_nCount)] : nullptr;
}

// Adds to the counts already there, so it may run only once per set.
void C_Terrain::BuildGroupIndex() {
  for (int i = 0; i < m_nCount; ++i) m_Groups.Count(m_pTiles[i].wGroup);
}

BOOL C_Terrain::Read(CMapFileReader& in, const char* folder) {
  int count;
  if (!in.Int(&m_nId) || !in.Int(&count) || !in.Text(m_szName, sizeof m_szName, false)) return FALSE;
  // Checked before allocating: a count of 1000 is refused unless at least 3000 bytes remain.
  if (count < 0 || !in.CanHold(uint64_t(count), kTileRecordMin)) return FALSE;
  m_nCount = count;
  AllocEntries();
  for (int i = 0; i < m_nCount; ++i) {
    char name[MAX_PATH];
    char path[MAX_PATH];
    if (!in.Text(name, MAX_PATH, true) || !in.Word(&m_pTiles[i].wGroup)) return FALSE;
    // A slot without a usable name stays, without bitmap; dropping it would shift the entries that
    // later tile codes name.
    if (!name[0] || !PackageName(path, folder, name)) continue;
    auto* bmp = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
    if (LoadPackageBitmap(bmp, path, 0)) {
      POINT key{0, 0};
      bmp->SetTransColor(&key);
      m_pTiles[i].pBmp = bmp;
    } else {
      delete bmp;
    }
  }
  return in.Int(&m_nKept1) && in.Int(&m_nKept2);
}

BOOL C_Terrain::LockTiles() {
  if (m_bLocked) return TRUE;
  for (int i = 0; i < m_nCount; ++i) {
    TerrainTile& t = m_pTiles[i];
    if (!t.pBmp || !t.pBmp->m_lpDDS) continue;
    t.desc = DDSURFACEDESC2{};
    t.desc.dwSize = sizeof t.desc;
    if (t.pBmp->m_lpDDS->Lock(nullptr, &t.desc, 0, nullptr) != DD_OK) {
      // LockedTile and UnlockTiles go by this pointer, so a failed tile must not look locked.
      // Tiles locked earlier keep theirs, and UnlockTiles can still release them.
      t.desc.lpSurface = nullptr;
      m_bLocked = 0;
      return FALSE;
    }
  }
  m_bLocked = 1;
  return TRUE;
}

void C_Terrain::UnlockTiles() {
  for (int i = 0; i < m_nCount; ++i) {
    TerrainTile& t = m_pTiles[i];
    if (t.pBmp && t.pBmp->m_lpDDS && t.desc.lpSurface) t.pBmp->m_lpDDS->Unlock(nullptr);
    t.desc.lpSurface = nullptr;
  }
  m_bLocked = 0;
}

const TerrainTile* C_Terrain::LockedTile(int code) const {
  const int i = m_Groups.Entry(code, m_nCount);
  if (i < 0 || !m_pTiles[i].desc.lpSurface) return nullptr;
  return &m_pTiles[i];
}

void C_Terrain::Draw(IDirectDrawSurface7* surface, int x, int y, int code) {
  const int i = m_Groups.Entry(code, m_nCount);
  if (i >= 0 && m_pTiles[i].pBmp && surface) m_pTiles[i].pBmp->DrawTrans(x, y, surface);
}

int C_Terrain::BlitDiamond(DDSURFACEDESC2* sd, int x, int y, int code) {
  if (const TerrainTile* t = LockedTile(code)) CopyDiamond(sd, x, y, t->desc, 0, 32, 0, 64);
  // A code without a locked tile still reports 32 rows; the clipped form reports 0.
  return 32;
}

int C_Terrain::BlitDiamondClipped(DDSURFACEDESC2* sd, int x, int y, int code, RECT* clip) {
  // clip is in tile coordinates: top 8 and bottom 20 select rows 8 to 19 and return 12.
  const TerrainTile* t = LockedTile(code);
  if (!t || !clip) return 0;
  CopyDiamond(sd, x, y, t->desc, clip->top, clip->bottom, clip->left, clip->right);
  return clip->bottom - clip->top;
}

// ---- animated tiles ------------------------------------------------------

C_AniChip::~C_AniChip() {
  if (m_pChips)
    for (int i = 0; i < m_nCount; ++i) delete m_pChips[i].pAni;
  delete[] m_pChips;
}

void C_AniChip::AllocEntries() {
  delete[] m_pChips;
  m_pChips = m_nCount > 0 ? new AniChipEntry[size_t(m_nCount)] : nullptr;
}

void C_AniChip::BuildGroupIndex() {
  for (int i = 0; i < m_nCount; ++i) m_Groups.Count(m_pChips[i].wGroup);
}

BOOL C_AniChip::Read(CMapFileReader& in, const char*) {
  int count;
  if (!in.Int(&m_nId) || !in.Int(&count) || !in.Text(m_szName, sizeof m_szName, false)) return FALSE;
  if (count < 0 || !in.CanHold(uint64_t(count), kTileRecordMin)) return FALSE;
  m_nCount = count;
  AllocEntries();
  return ReadChips(in, m_nCount, m_pChips) && in.Int(&m_nKept) && in.Skip(4);
}

int C_AniChip::BlitDiamond(DDSURFACEDESC2* sd, int x, int y, int code) {
  const int i = m_Groups.Entry(code, m_nCount);
  if (i >= 0 && m_pChips[i].pAni) m_pChips[i].pAni->Draw(sd, x, y);
  return 32;
}

int C_AniChip::BlitDiamondClipped(DDSURFACEDESC2* sd, int x, int y, int code, RECT* clip) {
  const int i = m_Groups.Entry(code, m_nCount);
  if (i < 0 || !m_pChips[i].pAni || !clip) return 0;
  POINT dest{x, y};
  m_pChips[i].pAni->DrawClip(sd, clip, &dest);
  return clip->bottom - clip->top;
}

// ---- objects -------------------------------------------------------------

C_Article::~C_Article() {
  delete m_pPicture;
  delete m_pShadow;
  delete m_pAni;
}

namespace {

RECT Union(const RECT& a, const RECT& b) {
  // An empty rectangle must not take part: the {0, 0, 0, 0} of a missing shadow would stretch {10,
  // 20, 50, 60} to the origin.
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return RECT{0, 0, 0, 0};
  return r;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The chip records of an object: 24 bytes each at least.
bool ReadAtcChips(CMapFileReader& in, CArray<_tagAtcChipInfo, _tagAtcChipInfo&>& chips) {
  int c;
  if (!in.Int(&c) || c < 0 || !in.CanHold(uint64_t(c), 24)) return false;
  for (int i = 0; i < c; ++i) {
    _tagAtcChipInfo info;
    int flag;
    if (!in.Int(&info.nType) || !in.Skip(4) || !in.Int(&flag) || !in.Skip(4) || !in.Int(&info.nValue) || !in.Skip(4))
      return false;
    // The texts of a type 0 record are dropped but must still be read, or the next record would
    // start at the wrong byte.
    if (info.nType == 0) {
      char dropped[MAX_PATH];
      if (!in.Text(dropped, MAX_PATH, false) || !in.Int(&info.nExtra[0]) || !in.Int(&info.nExtra[1])) return false;
      if (flag != 0 && !in.Text(dropped, MAX_PATH, false)) return false;
    }
    chips.Add(info);
  }
  return true;
}

}  // namespace

void C_Article::UpdateBounds() {
  // The animation counts only without a picture; with neither, the bounds stay as they were.
  if (m_pPicture) {
    m_rcBounds = Union(m_pPicture->m_rcBounds, m_pShadow ? m_pShadow->m_rcBounds : RECT{0, 0, 0, 0});
  } else if (m_pAni) {
    m_rcBounds = m_pAni->m_rcBounds;
  }
}

BOOL C_Article::Read(CMapFileReader& in, const char* folder) {
  if (!in.Int(&m_nId) || !in.Text(m_szName, sizeof m_szName, false) || !in.Text(m_szPicture, MAX_PATH, true))
    return FALSE;
  // An empty picture name marks the short record: only an animation name and the layer follow.
  if (!m_szPicture[0]) {
    char flc[MAX_PATH];
    if (!in.Text(flc, MAX_PATH, true) || !in.Int(&m_nLayer) || !IsSafeMapFileName(flc)) return FALSE;
    m_pAni = LoadMapAnimation(flc);
    UpdateBounds();
    return TRUE;
  }
  // A picture that cannot be loaded does not fail the record: the pointer stays null and drawing
  // falls back to the animation, if there is one.
  m_pPicture = LoadMapPicture(folder, m_szPicture);
  if (!in.Int(&m_nAniFlag)) return FALSE;
  // With -1 the file holds neither an animation name nor the six pair values.
  if (m_nAniFlag != -1) {
    char flc[MAX_PATH];
    if (!in.Text(flc, MAX_PATH, true) || !IsSafeMapFileName(flc)) return FALSE;
    for (int& v : m_nPairs)
      if (!in.Int(&v)) return FALSE;
    m_pAni = LoadMapAnimation(flc);
  }
  if (!in.Text(m_szShadow, MAX_PATH, true)) return FALSE;
  if (m_szShadow[0]) m_pShadow = LoadMapPicture(folder, m_szShadow);
  if (!in.Int(&m_nKept1) || !in.Int(&m_nLayer) || !ReadAtcChips(in, m_arChips)) return FALSE;
  if (!in.Int(&m_nKept2) || !in.Int(&m_nAnchorOffsetX) || !in.Int(&m_nAnchorOffsetY) || !in.Skip(4)) return FALSE;
  UpdateBounds();
  return TRUE;
}

BOOL C_Article::ClipTest(const RECT* bounds, POINT* p, RECT** ppClip) {
  RECT* out = ppClip ? *ppClip : nullptr;
  if (!out) out = &m_rcWork;
  if (!m_pPicture) {
    if (!m_pAni) return FALSE;
    const int w = m_pAni->m_Header.maxX + 1, h = m_pAni->m_Header.maxY + 1;
    p->x += bounds->left - w / 2 + 32;
    p->y += bounds->top - h / 2 + 32;
    if (!(p->x + w > bounds->left && p->y + h > bounds->top && p->x < bounds->right && p->y < bounds->bottom))
      return FALSE;
    *out = RECT{0, 0, w, h};
    RECT b = *bounds;
    Clip(p, out, &b);
    if (out->right - out->left < w) return TRUE;
    if (out->bottom - out->top >= h && ppClip) *ppClip = nullptr;
    return TRUE;
  }
  const int w = m_pPicture->m_nMaxX + 1, h = m_pPicture->m_nMaxY + 1;
  // Moves p from the cell's box to the picture's top-left corner. From (100, 100), with offsets 40
  // and 10 and h = 80, it becomes (92, 62), so the picture ends at y = 142, 10 below the 32-row
  // box.
  p->x += 32 - m_nAnchorOffsetX;
  p->y += m_nAnchorOffsetY - h + 32;
  if (!(p->x + w > bounds->left && p->y + h > bounds->top && p->x < bounds->right && p->y < bounds->bottom))
    return FALSE;
  // The animation is placed from the unclipped picture corner, so this comes before Clip, which
  // receives p by pointer.
  if (m_pAni) m_ptAni = POINT{p->x + m_nPairs[2], p->y + m_nPairs[3]};
  *out = RECT{0, 0, w, h};
  RECT b = *bounds;
  if (!Clip(p, out, &b)) return FALSE;
  if (Same(*out, RECT{0, 0, w, h})) {
    if (ppClip) *ppClip = nullptr;
    return TRUE;
  }
  // The state tells DrawEntryClipped what to do with the animation: 0 skips it, 1 draws it whole,
  // 2 draws only m_rcAniClip.
  if (m_pAni) {
    const RECT whole{0, 0, m_pAni->m_Header.maxX + 1, m_pAni->m_Header.maxY + 1};
    m_rcAniClip = whole;
    if (!Clip(&m_ptAni, &m_rcAniClip, &b))
      m_nAniClipState = 0;
    else if (Same(m_rcAniClip, whole))
      m_nAniClipState = 1;
    else
      m_nAniClipState = Empty(Intersect(*out, m_pPicture->m_rcBounds)) ? 0 : 2;
  }
  // The cut may leave only a margin outside the picture's m_rcBounds, which counts as nothing to
  // show.
  return Empty(Intersect(*out, m_pPicture->m_rcBounds)) ? FALSE : TRUE;
}

void C_Article::DrawEntry(DDSURFACEDESC2* sd, POINT p) {
  if (!m_pPicture) {
    if (m_pAni) m_pAni->Draw(sd, p.x, p.y);
    return;
  }
  // The order is the layering: shadow lowest, then the animation, the picture on top.
  if (m_pShadow) m_pShadow->DrawHalf(sd, p.x, p.y);
  if (m_pAni) m_pAni->Draw(sd, p.x + m_nPairs[2], p.y + m_nPairs[3]);
  m_pPicture->Draw(sd, p.x, p.y);
}

void C_Article::DrawEntryClipped(DDSURFACEDESC2* sd, POINT p, RECT* clip) {
  if (!clip) {
    DrawEntry(sd, p);
    return;
  }
  if (!m_pPicture) {
    if (m_pAni) m_pAni->DrawClip(sd, clip, &p);
    return;
  }
  if (m_pShadow) m_pShadow->DrawHalfClip(sd, clip, &p);
  // The animation's point and clip come from this object's last ClipTest and not from p, so that
  // call must have been for the same position.
  if (m_pAni) {
    if (m_nAniClipState == 1)
      m_pAni->Draw(sd, m_ptAni.x, m_ptAni.y);
    else if (m_nAniClipState == 2)
      m_pAni->DrawClip(sd, &m_rcAniClip, &m_ptAni);
  }
  m_pPicture->DrawClip(sd, *clip, &p);
}

bool MapEntryRect(const RECT& bounds, MapDrawEntry* e, RECT* out) {
  if (e->nClipState == 0) {
    *out = RECT{bounds.left + e->nScreenX, bounds.top + e->nScreenY, bounds.right + e->nScreenX,
                bounds.bottom + e->nScreenY};
    return true;
  }
  if (e->nClipState != 1) return false;
  // Cuts the entry itself and moves its screen point along. Bounds from 10 to 50 and a clip from 0
  // to 30 drawn at x = 100 become a clip from 10 to 30 at x = 110.
  const RECT old = e->rcClip;
  const RECT i = Intersect(bounds, old);
  e->rcClip = i;
  if (i.left == bounds.left) e->nScreenX += bounds.left - old.left;
  if (i.top == bounds.top) e->nScreenY += bounds.top - old.top;
  *out = RECT{e->nScreenX, e->nScreenY, e->nScreenX + (i.right - i.left), e->nScreenY + (i.bottom - i.top)};
  return true;
}

BOOL C_Article::ClipEntry(MapDrawEntry* e, CObject* obj, MapDrawEntry* c) {
  auto* other = dynamic_cast<C_Article*>(obj);
  if (!e || !other || !c) return FALSE;
  RECT re, rc;
  // This can trim e as well as c. ClipEntryRects relies on it, as c's clip corner must match the
  // corner of rc.
  if (!MapEntryRect(m_rcBounds, e, &re) || !MapEntryRect(other->m_rcBounds, c, &rc)) return FALSE;
  return ClipEntryRects(re, c, rc);
}

// A smaller anchor row is further back; on equal rows neither entry is behind.
BOOL C_Article::IsBehind(MapDrawEntry* e, void*, MapDrawEntry* s) {
  return e && s && e->nAnchorY < s->nAnchorY ? TRUE : FALSE;
}

BOOL ClipEntryRects(const RECT& re, MapDrawEntry* c, const RECT& rc) {
  const RECT x = Intersect(re, rc);
  if (Empty(x)) return FALSE;
  // The copy lies wholly inside re, so it already is the overlap.
  if (Same(x, rc)) return TRUE;
  // Both branches turn the screen overlap into picture coordinates. With a clip, its corner moves
  // by the offset inside rc: 10 + (115 - 110) = 15. Without one, the draw point is the picture's
  // origin: 115 - 100 = 15.
  if (c->nClipState != 0) {
    const LONG l = c->rcClip.left + (x.left - rc.left), t = c->rcClip.top + (x.top - rc.top);
    c->rcClip = RECT{l, t, l + (x.right - x.left), t + (x.bottom - x.top)};
  } else {
    c->rcClip = RECT{x.left - c->nScreenX, x.top - c->nScreenY, x.right - c->nScreenX, x.bottom - c->nScreenY};
  }
  c->nClipState = 2;
  // Set last, because the subtraction above needs the old screen point.
  c->nScreenX = x.left;
  c->nScreenY = x.top;
  return TRUE;
}

// Levels 1 and 2 use numbered pictures, 3 and up the names from the map file; below 1 nothing
// changes.
void C_Article::SetTavernLevel(const char* folder, int level) {
  if (level < 1) return;
  delete m_pPicture;
  delete m_pShadow;
  m_pPicture = m_pShadow = nullptr;
  char name[MAX_PATH];
  if (level >= 3) {
    m_pPicture = LoadMapPicture(folder, m_szPicture);
    if (m_szShadow[0]) m_pShadow = LoadMapPicture(folder, m_szShadow);
    return;
  }
  // The level goes before the extension and before the shadow's "_s.bmp";
  // a name too short for its ending is taken whole.
  const size_t pl = std::strlen(m_szPicture), sl = std::strlen(m_szShadow);
  // At level 2, inn.bmp becomes inn_02.bmp. Read stripped the LF, so the last four characters are
  // the extension.
  std::snprintf(name, sizeof name, "%.*s_%02d.bmp", int(pl >= 4 ? pl - 4 : pl), m_szPicture, level);
  m_pPicture = LoadMapPicture(folder, name);
  if (m_szShadow[0]) {
    // At level 2, inn_s.bmp becomes inn_02_s.bmp.
    std::snprintf(name, sizeof name, "%.*s_%02d_s.bmp", int(sl >= 6 ? sl - 6 : sl), m_szShadow, level);
    m_pShadow = LoadMapPicture(folder, name);
  }
}
