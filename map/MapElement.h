// The element sets a stage map is drawn from: terrain tile sets, objects
// (buildings, trees, decorations with shadow and animation) and animated
// tile sets. Each reads its own record of the map file.
#pragma once

#include "dx/dd7.h"
#include "mfc/mfc_coll.h"
#include "mfc/mfc_object.h"
#include "win32/win_types.h"

class CDibBmp;
class CGoxBmp;
class CPackedBmp;
class CMapFileReader;

// Groups a tile code can name; a tile of another group counts nowhere.
constexpr int kTileGroups = 13;

// One thing the map draws: an object instance, a unit or the marker.
struct MapDrawEntry {
  const int* pId = nullptr;  // the object's id or the unit's unit index
  int nAnchorX = 0;          // anchor cell; the depth order is by its row
  int nAnchorY = 0;
  int nKind = 0;  // kEntryObject, kEntryUnit, kEntryMarker
  int nScreenX = 0;
  int nScreenY = 0;
  int nClipState = 0;  // 0 whole, 1 clipped to the view, 2 partial copy
  RECT rcClip{};       // picture coordinates, when the clip state is not 0
};

enum MapEntryKind { kEntryObject = 0, kEntryUnit = 1, kEntryMarker = 2 };

// The 64x32 diamond: row r (0..31) covers columns start .. start + width - 1.
inline void DiamondRun(int r, int* start, int* width) {
  if (r < 16) {
    *start = 30 - 2 * r;
    *width = 4 + 4 * r;
  } else {
    *start = 2 * r - 32;
    *width = 4 + 4 * (31 - r);
  }
}

class C_MapElement : public CObject {
 public:
  virtual void AllocEntries() {}
  virtual void BuildGroupIndex() {}
  virtual void Draw(IDirectDrawSurface7* surface, int x, int y, int code);
  virtual int BlitDiamond(DDSURFACEDESC2* sd, int x, int y, int code);
  virtual int BlitDiamondClipped(DDSURFACEDESC2* sd, int x, int y, int code, RECT* clip);
};

// Counters per group and the entry a tile code addresses.
struct TileGroupIndex {
  WORD wCount[kTileGroups] = {};
  void Count(WORD group) {
    if ((group & 0xFF) < kTileGroups) ++wCount[group & 0xFF];
  }
  // Entry (count of lower groups) + k for code g | k << 8; -1 when the
  // code names no entry of a set of n.
  int Entry(int code, int n) const;
};

struct TerrainTile {
  CDibBmp* pBmp = nullptr;  // null for a slot without bitmap
  DDSURFACEDESC2 desc{};    // filled while the tile is locked
  WORD wGroup = 0;
};

class C_Terrain : public C_MapElement {
 public:
  C_Terrain() = default;
  ~C_Terrain() override;
  C_Terrain(const C_Terrain&) = delete;
  C_Terrain& operator=(const C_Terrain&) = delete;

  BOOL Read(CMapFileReader& in, const char* folder);
  void AllocEntries() override;
  void BuildGroupIndex() override;
  void Draw(IDirectDrawSurface7* surface, int x, int y, int code) override;
  int BlitDiamond(DDSURFACEDESC2* sd, int x, int y, int code) override;
  int BlitDiamondClipped(DDSURFACEDESC2* sd, int x, int y, int code, RECT* clip) override;
  BOOL LockTiles();
  void UnlockTiles();

  int m_nId = 0;
  char m_szName[32] = {};
  int m_nCount = 0;
  int m_nKept1 = 0;
  TerrainTile* m_pTiles = nullptr;  // m_nCount, owned
  int m_nKept2 = 0;
  TileGroupIndex m_Groups;
  int m_bLocked = 0;

 private:
  // The tile's locked pixels for a code; null when there are none.
  const TerrainTile* LockedTile(int code) const;
};

struct AniChipEntry {
  CGoxBmp* pAni = nullptr;  // owned
  WORD wGroup = 0;
};

class C_AniChip : public C_MapElement {
 public:
  C_AniChip() = default;
  ~C_AniChip() override;
  C_AniChip(const C_AniChip&) = delete;
  C_AniChip& operator=(const C_AniChip&) = delete;

  BOOL Read(CMapFileReader& in, const char* folder);
  void AllocEntries() override;
  void BuildGroupIndex() override;
  int BlitDiamond(DDSURFACEDESC2* sd, int x, int y, int code) override;
  int BlitDiamondClipped(DDSURFACEDESC2* sd, int x, int y, int code, RECT* clip) override;

  int m_nId = 0;
  char m_szName[32] = {};
  int m_nCount = 0;
  int m_nKept = 0;
  AniChipEntry* m_pChips = nullptr;  // m_nCount, owned
  TileGroupIndex m_Groups;
};

struct _tagAtcChipInfo {
  int nType = 0;
  int nValue = 0;
  int nExtra[2] = {};  // read for type 0
};

class C_Article : public C_MapElement {
 public:
  C_Article() = default;
  ~C_Article() override;
  C_Article(const C_Article&) = delete;
  C_Article& operator=(const C_Article&) = delete;

  // Reads the object's record; FALSE when the record is damaged or cut.
  BOOL Read(CMapFileReader& in, const char* folder);
  BOOL LockTiles() { return TRUE; }
  void UnlockTiles() {}

  // Where and how the object shows when its anchor cell's box is at *p
  // inside bounds: *p becomes the draw point, *ppClip the clip rectangle
  // or null for a whole draw. FALSE when nothing shows.
  BOOL ClipTest(const RECT* bounds, POINT* p, RECT** ppClip);
  void DrawEntry(DDSURFACEDESC2* sd, POINT p);
  void DrawEntryClipped(DDSURFACEDESC2* sd, POINT p, RECT* clip);
  // Overlap of this object's entry e with another object's entry, c being
  // a copy of the other entry cut to the overlap. FALSE without overlap.
  virtual BOOL ClipEntry(MapDrawEntry* e, CObject* other, MapDrawEntry* c);
  virtual BOOL IsBehind(MapDrawEntry* e, void* ignored, MapDrawEntry* s);
  void SetTavernLevel(const char* folder, int level);

  int m_nId = 0;
  char m_szName[32] = {};
  int m_nKept1 = 0;
  int m_nKept2 = 0;
  RECT m_rcBounds{};
  int m_nAnchorOffsetX = 0;
  int m_nAnchorOffsetY = 0;
  CArray<_tagAtcChipInfo, _tagAtcChipInfo&> m_arChips;
  CPackedBmp* m_pPicture = nullptr;
  CPackedBmp* m_pShadow = nullptr;
  CGoxBmp* m_pAni = nullptr;
  POINT m_ptAni{};
  RECT m_rcAniClip{};
  int m_nAniClipState = 0;
  int m_nPairs[6] = {};  // the second pair offsets the animation from the picture
  int m_nAniFlag = -1;
  int m_nLayer = 0;  // 1: flat, drawn before everything else of its cell
  char m_szPicture[260] = {};
  char m_szShadow[260] = {};

 private:
  RECT m_rcWork{};  // the clip rectangle ClipTest hands out
  void UpdateBounds();
};

// Steps shared by the overlap tests of objects and units: the screen
// rectangle of an entry in state 0 or 1 (a state-1 entry is cut to bounds
// first; false for a partial copy), and the cut of the copy c, covering rc,
// to its overlap with re (FALSE without overlap).
bool MapEntryRect(const RECT& bounds, MapDrawEntry* e, RECT* out);
BOOL ClipEntryRects(const RECT& re, MapDrawEntry* c, const RECT& rc);

// The package picture folder\name as a run-length still; null when missing.
CPackedBmp* LoadMapPicture(const char* folder, const char* name);
// MapSection\name.flc for the display layout; null when the name is unsafe,
// an empty animation when the file is missing.
CGoxBmp* LoadMapAnimation(const char* name);
