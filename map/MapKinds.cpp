// The battle map and the field map.
#include "map/FieldMap.h"
#include "plat/crt.h"
#include "win32/win_api.h"
#include "world/CardDB.h"
#include "world/GameWorld.h"

DWORD g_dwBattleTick = 0;
DWORD g_dwFieldTick = 0;

namespace {

// The maps' screen rectangle is one pixel short of the screen.
void SetMapView(C_Map* map, int battle) {
  g_rcMapView = RECT{0, 0, 639, 479};
  map->m_bBattle = battle;
  map->m_nViewRowBytes = int(g_rcMapView.right - g_rcMapView.left) * 2 + 2;
}

// Visits the units from the last, once every 10 ms of *tick; a unit taken
// off the map ends the pass, so none is visited twice or skipped.
template <class Step>
void TickMapUnits(C_Map* map, DWORD* tick, Step step) {
  const DWORD now = GetTickCount();
  if (now - *tick < 10) return;
  *tick = now;
  for (int i = map->m_arUnits.GetSize() - 1; i >= 0; --i) {
    // A unit's step can end the stage and free this map.
    if (g_pCurMap != map) return;
    if (map->m_nRemovedUnit != -1) {
      map->m_nRemovedUnit = -1;
      return;
    }
    if (i < map->m_arUnits.GetSize()) step(map->m_arUnits[i]);
  }
}

}  // namespace

void C_Map::CenterOnMinimapPoint(POINT point) {
  const int w = int(g_rcMinimap.right - g_rcMinimap.left), h = int(g_rcMinimap.bottom - g_rcMinimap.top);
  CenterOn(POINT{m_nColumns * point.x / w, m_nRows * point.y / h}, 0);
}

CBattleMap::CBattleMap() { SetMapView(this, 1); }

BOOL CBattleMap::Create(const char* path) {
  if (!C_Map::Create(path)) return FALSE;
  OnMapLoaded();
  return TRUE;
}

void CBattleMap::OnMapLoaded() {
  m_arItems.RemoveAll();
  const int n = plat::rand() % 3;
  const int cells = m_nColumns * m_nRows;
  if (n == 0 || cells <= 0) return;
  int passable = 0;
  for (const MapCell& c : m_arCells) passable += c.nFlags & kCellPassable;
  if (passable == 0) return;
  // Draws are bounded so a rand seam that never finds the few passable
  // cells still ends.
  const long maxDraws = 16L * cells;
  for (int k = 0; k <= n; ++k) {
    int r = -1;
    for (long d = 0; d < maxDraws && r < 0; ++d) {
      const int c = plat::rand() % cells;
      if (m_arCells[size_t(c / m_nRows) * size_t(m_nRows) + size_t(c % m_nRows)].nFlags & kCellPassable) r = c;
    }
    if (r < 0) return;
    const int item = GetRandomItemIndex();
    if (item < 0) continue;
    SlgItem s{item, r / m_nRows, r % m_nRows};
    m_arItems.Add(s);
  }
}

void CBattleMap::TickUnits() {
  TickMapUnits(this, &g_dwBattleTick, [](C_MapUnit* u) { u->UpdateWalk(); });
}

CFieldMap::CFieldMap() { SetMapView(this, 0); }

C_MapUnit* CFieldMap::UnitFromPoint(POINT point) {
  for (int i = m_arUnits.GetSize() - 1; i >= 0; --i)
    if (m_arUnits[i]->HitTest(point)) return m_arUnits[i];
  return nullptr;
}

void CFieldMap::TickUnits() {
  TickMapUnits(this, &g_dwFieldTick, [](C_MapUnit* u) { u->UpdateAutoWalk(); });
}

int CFieldMap::StageTavernLevel() const {
  if (!g_pGameWorld || g_pGameWorld->m_nStage < 1 || g_pGameWorld->m_nStage > kStageCount) return 255;
  return g_pGameWorld->m_nTavernLevel[g_pGameWorld->m_nStage - 1];
}

void C_Map::UpgradeTavern() {
  // Only a hidden tavern has a place to go back to.
  if (!m_pTavernEntry || m_bTavernShown || m_lstStatic.Find(m_pTavernEntry)) return;
  if (g_posTavernSlot)
    m_lstStatic.InsertAfter(g_posTavernSlot, m_pTavernEntry);
  else
    m_lstStatic.AddHead(m_pTavernEntry);
  m_bTavernShown = 1;
  int level = 1;
  if (g_pGameWorld && g_pGameWorld->m_nStage >= 1 && g_pGameWorld->m_nStage <= kStageCount)
    level = ++g_pGameWorld->m_nTavernLevel[g_pGameWorld->m_nStage - 1];
  if (C_Article* a = m_pTavernEntry->pId ? FindArticle(*m_pTavernEntry->pId) : nullptr)
    a->SetTavernLevel(m_szTileFolder, level);
  BuildMinimap();
  RebuildBackground();
  BuildFrameList();
  DrawMinimap();
}
