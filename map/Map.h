// The tile map of a stage: the grid of cells read from its map file, the
// element sets that draw it, the units standing on it, a pre-rendered view
// surface of the visible window and the depth-ordered draw lists that one
// frame composes over it, with one marker effect shown on a cell.
#pragma once

#include <vector>

#include "dx/dd7.h"
#include "map/MapElement.h"
#include "map/MapUnit.h"
#include "mfc/mfc_coll.h"
#include "mfc/mfc_object.h"
#include "win32/win_types.h"

class CBaseEffect;
class CDibBmp;
class CMapFileReader;

// One cell of the grid.
struct MapCell {
  int nElementId;  // 10000 + 16 x terrain set, or 30000 + 16 x animated set
  int nTileCode;
  int nFlags;      // bit 0: passable
  int nHighlight;  // 0 none, 1..3 the range kind marked on the cell
};

constexpr int kCellPassable = 1;
// The path search's limit on either side of a map.
constexpr int kMaxMapSide = 128;

// An item lying on a battle map.
struct SlgItem {
  int nItem;
  int nX;
  int nY;
};

using MarkerEndFn = void (*)(DWORD arg);

class C_Map : public CObject {
 public:
  C_Map();
  ~C_Map() override;
  C_Map(const C_Map&) = delete;
  C_Map& operator=(const C_Map&) = delete;

  // Stores one DWORD 0; loading reads and ignores one.
  void Serialize(CArchive& ar) override;
  virtual BOOL Create(const char* path);
  virtual void OnMapLoaded() {}
  virtual C_MapUnit* UnitFromPoint(POINT) { return nullptr; }
  virtual void OnMinimapClick(POINT) {}
  virtual void TickUnits() {}
  // The current stage's tavern level when this map shows the stage's
  // tavern; 255 (no tavern handling) on every map but the walked one.
  virtual int StageTavernLevel() const { return 255; }

  // Reads the map file; FALSE (and nothing of it kept) when it is missing
  // or damaged. Called by Create once the view surface exists.
  BOOL LoadMapFile(const char* path);
  // The same from the file's bytes.
  BOOL LoadMapBytes(const BYTE* data, size_t size);

  void RebuildBackground();
  void BuildFrameList();
  void ResortDynamic();
  // Composes one frame into a locked destination.
  void Draw(DDSURFACEDESC2* dst);

  POINT CellToScreen(const POINT* cell) const;
  void ScreenToCell(POINT* point) const;

  void AddUnit(C_MapUnit* unit);
  // Every unit lets go of its draw entry and leaves the map's list: a map
  // retired at a pop may be freed after the units it showed.
  void DetachUnits();
  void RemoveUnit(int unitIndex, BOOL redraw);

  void SetMarker(CBaseEffect* effect, POINT cell, MarkerEndFn onEnd, DWORD arg);
  void ClearMarker();

  C_MapElement* FindElement(int elementId) const;
  C_Article* FindArticle(int objectId) const;
  C_Article* FindArticleByName(const char* name) const;

  // Editing, which no screen of the game does; each rebuilds the view. Names
  // as FindArticleByName takes them. FALSE (nothing changed) when the name
  // or the cell is not on the map.
  // The named object anchored on the cell as a static entry; the cell is no
  // longer passable.
  BOOL AddArticleByName(POINT cell, const char* name);
  // The object entry shows the named object instead.
  BOOL ChangeArticleByName(MapDrawEntry* entry, const char* name);
  // The named object's static entry anchored on the cell goes; the cell is
  // passable again.
  BOOL RemoveArticleByName(POINT cell, const char* name);

  // The shown part of the view copied into a new 640 x 480 system-memory
  // surface, m_pSnapshot; FALSE (and no snapshot) when it cannot be made.
  BOOL TakeSnapshot();
  void ReleaseSnapshot();
  // The terrain sets' tiles unlocked; their diamonds draw nothing until
  // locked again.
  void UnlockTerrainTiles();

  // The view window over the map and the minimap.
  void Scroll(int dx, int dy);
  // Mode 0 jumps, mode 1 slides for about a second (blocking); others do nothing.
  void CenterOn(POINT cell, int mode);
  BOOL IsViewComfortable(POINT cell) const;
  // Centres at once on the cell under a point of the minimap.
  void CenterOnMinimapPoint(POINT point);
  void BuildMinimap();
  void DrawMinimap();

  // Range marking: kind 0 clears, 1 movement, 2 attack, 3 card area; one at a time.
  void MarkRange(POINT centre, int range, int kind, int shape);
  // 0 outside the map.
  int GetHighlight(POINT cell) const;
  // The same for a cell the caller knows to lie on the map: no test.
  int HighlightAt(POINT cell) const;
  BOOL IsUnitAdjacent(const POINT* cell) const;
  // A free cell near *cell searched in a diagonal direction; FALSE once the
  // search leaves the map.
  BOOL FindFreeCell(POINT* cell, int direction) const;
  // The same, keeping away from cells next to units.
  BOOL FindFreeCellApart(POINT* cell, int direction) const;
  // The units an attacker on cell can reach by moving at most move steps;
  // *count is the room in units on entry and the number found on return.
  // Returns 0 or 1 for that many, 2 for more.
  int FindReachableUnits(POINT cell, int move, int reach, C_MapUnit** units, int* count) const;
  // Shows a hidden tavern at the next level.
  void UpgradeTavern();

  // Usable columns and rows; the path search and the units keep to it.
  SIZE GetMapSize() const;
  // A unit stands on the cell.
  BOOL IsUnitAt(const POINT* cell) const;
  // Inside the map, no unit on the cell, passable.
  BOOL CanEnter(const POINT* cell) const;
  BOOL CanEnterAt(int x, int y) const;
  // Inside the map and passable, units ignored.
  BOOL IsWalkable(const POINT* cell) const;

  MapCell* CellAt(int x, int y);

  int m_nColumns = 0;
  int m_nRows = 0;
  int m_nRemovedUnit = -1;
  int m_nTerrainKind = 4;
  int m_bBattle = 0;
  CDibBmp* m_pBackground = nullptr;
  MapDrawEntry* m_pMarkerEntry = nullptr;
  CBaseEffect* m_pMarker = nullptr;
  MarkerEndFn m_pfnMarkerEnd = nullptr;
  DWORD m_dwMarkerArg = 0;
  IDirectDrawSurface7* m_pMinimap = nullptr;
  IDirectDrawSurface7* m_pMinimapCache = nullptr;
  IDirectDrawSurface7* m_pSnapshot = nullptr;
  POINT m_ptRangeCentre{};
  int m_nRange = 0;
  char m_szTileFolder[MAX_PATH] = {};
  CArray<C_Terrain*, C_Terrain*> m_arTerrains;
  CArray<C_Article*, C_Article*> m_arArticles;
  CArray<C_AniChip*, C_AniChip*> m_arAniChips;
  CArray<C_MapUnit*, C_MapUnit*> m_arUnits;
  SIZE m_sizeMap{};
  RECT m_rcShown{};  // S: the part of the view surface on screen
  RECT m_rcView{};   // V: the map pixels the view surface covers
  IDirectDrawSurface7* m_pViewSurface = nullptr;
  DDSURFACEDESC2 m_ViewDesc{};
  char m_szMapName[MAX_PATH] = {};
  int m_nTrailer[6] = {};
  // columns x rows cells, cell (x, y) at index x * rows + y.
  std::vector<MapCell> m_arCells;
  CPtrList m_lstStatic{10};
  CPtrList m_lstOverlay{10};
  CPtrList m_lstDynamic{10};
  CPtrList m_lstFrame{10};
  int m_nViewRowBytes = 0;
  BYTE m_bTavernShown = 0;
  MapDrawEntry* m_pTavernEntry = nullptr;
  CArray<SlgItem, SlgItem&> m_arItems;
  // Tiles of units that stand on the map without being map units (the path
  // search's tests place them so).
  std::vector<POINT> m_arUnitTiles;

 private:
  struct Instance {
    const int* pId;
    int x, y;
  };
  // Files one object slot of a cell into its draw list.
  void PlaceArticle(int cellElementId, C_Article* article, int ax, int ay, const Instance* prev);
  void FreeMapData();
  // Frees the marker's entry, taking it out of the frame list.
  void ClearMarkerEntry();
  void FreeFrameCopies();
  C_Article* ArticleOf(const MapDrawEntry* e) const;
  C_MapUnit* UnitOf(const MapDrawEntry* e) const;
  bool IsFlat(const MapDrawEntry* e) const;
  // The entry's screen position and clip state against bounds; false when it does not show.
  bool PlaceOnScreen(MapDrawEntry* e, C_Article* a, const RECT* bounds, POINT at);
  void DrawIntoView(MapDrawEntry* e);
  // rows x words pixels of the view from the shown rectangle's corner to
  // the point of dst.
  void CopyShownView(DDSURFACEDESC2* dst, POINT to, int rows, int words) const;
  void DrawHighlight(int x, int y, WORD fill);
  void RefreshMarkerPosition();
  BOOL FindFreeCellBy(POINT* cell, int direction, bool apart) const;
  void RangeFill(bool walk, POINT origin, int steps, POINT cell, int remaining, int value, int direction);
  void FillNeighbours(bool walk, POINT origin, int steps, POINT cell, int remaining, int value);
  void MarkUnitsOfShape(int shape, int value);
  void ApplyShape(int kind, int shape, POINT centre, int range, int value);

  std::vector<MapDrawEntry*> m_vFrameCopies;  // owned copies in the frame list
};

// The map of the stage being played; null on the world map and in town.
extern C_Map* g_pCurMap;
// The screen rectangle the map is drawn into.
extern RECT g_rcMapView;
// Display colours of the range highlights: 0 the edge, 1..3 the range kinds.
extern WORD g_wRangeColours[4];
// Where a hidden tavern entry goes back into the static list.
extern POSITION g_posTavernSlot;

// The comfortable part of the screen and the minimap's size.
extern RECT g_rcComfort;
extern RECT g_rcMinimap;
// The marking on the map: its kind (0 none) and shape (9 none).
extern int g_nRangeMode;
extern int g_nRangeShape;

// *rc moved by (dx, dy). With a bound, a move past one of its edges sets the
// rectangle back against that edge, its size kept; without one (null) it is
// a plain offset.
void OffsetRectInside(RECT* rc, int dx, int dy, const RECT* bound);

// Per channel (pixel >> 1) + (colour >> 1), in the display layout.
void BlendPixelRun16(WORD* pixels, WORD colour, int count);
void FillPixelRun16(WORD* pixels, WORD colour, int count);
