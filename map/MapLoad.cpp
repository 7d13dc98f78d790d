// The stage map file (.krm) and the filing of its object instances into the
// draw lists. The file is outside data: every count and size is bounded by
// the bytes that remain, and a damaged file leaves nothing of itself behind.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/LoadingScreen.h"
#include "map/Map.h"
#include "map/MapFileReader.h"
#include "package/PackageBitmap.h"
#include "plat/crt.h"
#include "vantrel/directdraw.h"

POSITION g_posTavernSlot = nullptr;

namespace {

constexpr DWORD kFormOld = 0;
constexpr DWORD kFormMap = 0x0050414D;  // "MAP\0"
constexpr int kAnimatedBase = 30000;
constexpr int kArticleBase = 20000;
constexpr int kSlots = 10;
// Smallest records: a terrain set (with the skip before it), an object in
// its short form, an animated set, a cell.
constexpr int kTerrainMin = 21;
constexpr int kArticleMin = 11;
constexpr int kAniChipMin = 17;
constexpr int kCellBytes = 96;
// Far above any real map; bounds the read of a file that is not one.
constexpr long kMaxMapFile = 64L << 20;
// Far above the pixels of the largest grid.
constexpr int kMaxMapPixels = 16384;

const unsigned char kTavernName[4] = {0xB0, 0x73, 0xA9, 0xB1};

int TerrainKindOfFolder(const char* folder) {
  char up[MAX_PATH];
  size_t i = 0;
  for (; folder[i] && i + 1 < sizeof up; ++i) up[i] = char(std::toupper(static_cast<unsigned char>(folder[i])));
  up[i] = '\0';
  static const char* const kinds[] = {"HAITAN", "SAMO", "XUEDI", "CAODI"};
  for (int k = 0; k < 4; ++k)
    if (std::strcmp(up, kinds[k]) == 0) return k;
  return 4;
}

// Characters 6 and 7 of the background name as a number, when there are any.
int TerrainKindOfBackground(const char* name) {
  if (std::strlen(name) <= 6) return 3;
  char digits[3] = {name[6], name[6] ? name[7] : '\0', '\0'};
  return std::atoi(digits) == 2 ? 2 : 3;
}

bool SameInstance(const MapDrawEntry* e, const int* id, int x, int y) {
  return e->nKind == kEntryObject && e->pId == id && e->nAnchorX == x && e->nAnchorY == y;
}

POSITION FindInstance(const CPtrList& list, const int* id, int x, int y) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION cur = pos;
    if (SameInstance(static_cast<MapDrawEntry*>(list.GetNext(pos)), id, x, y)) return cur;
  }
  return nullptr;
}

// From start toward the head: after the first entry whose anchor row is at
// most the new entry's; at the head when there is none.
void InsertByRow(CPtrList& list, POSITION start, MapDrawEntry* e) {
  for (POSITION pos = start; pos;) {
    POSITION cur = pos;
    if (static_cast<MapDrawEntry*>(list.GetPrev(pos))->nAnchorY <= e->nAnchorY) {
      list.InsertAfter(cur, e);
      return;
    }
  }
  list.AddHead(e);
}

// count sets of at least minRecord bytes each, every one after skip bytes:
// each reads its record and counts its groups, and the loading bar moves on.
template <class T>
bool ReadElementSets(CMapFileReader& in, int count, int minRecord, size_t skip, const char* folder,
                     CArray<T*, T*>& sets) {
  if (count < 0 || !in.CanHold(uint64_t(count), uint64_t(minRecord))) return false;
  for (int i = 0; i < count; ++i) {
    auto* set = new T;
    if (!in.Skip(skip) || !set->Read(in, folder)) {
      delete set;
      return false;
    }
    set->BuildGroupIndex();
    sets.Add(set);
    AdvanceLoadingBar(5, FALSE);
  }
  return true;
}

}  // namespace

BOOL C_Map::LoadMapFile(const char* path) {
  FILE* f = path ? plat_fopen(path, "rb") : nullptr;
  if (!f) return FALSE;
  std::vector<BYTE> bytes;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0 && size <= kMaxMapFile && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(size_t(size));
    ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  }
  std::fclose(f);
  if (!ok) {
    FreeMapData();
    return FALSE;
  }
  return LoadMapBytes(bytes.data(), bytes.size());
}

BOOL C_Map::LoadMapBytes(const BYTE* data, size_t size) {
  FreeMapData();
  CMapFileReader in(data, size);
  DWORD form;
  bool ok = in.Dword(&form) && in.Skip(8);
  if (ok && form == kFormOld) {
    char name[64];
    char path[MAX_PATH];
    ok = in.Text(name, sizeof name, true);
    if (ok) {
      m_pBackground = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
      if (std::snprintf(path, sizeof path, "frightgrd\\%s", name) < int(sizeof path))
        LoadPackageBitmap(m_pBackground, path, 0);
      m_nTerrainKind = TerrainKindOfBackground(name);
    }
  }
  int count = 0;
  ok = ok && in.Int(&count) && in.Text(m_szTileFolder, sizeof m_szTileFolder, true);
  if (ok && form != kFormOld) m_nTerrainKind = TerrainKindOfFolder(m_szTileFolder);
  ok = ok && ReadElementSets(in, count, kTerrainMin, 4, m_szTileFolder, m_arTerrains);
  ok = ok && in.Int(&count) && ReadElementSets(in, count, kArticleMin, 0, m_szTileFolder, m_arArticles);
  ok = ok && in.Int(&count) && ReadElementSets(in, count, kAniChipMin, 0, m_szTileFolder, m_arAniChips);
  int w = 0, h = 0, cols = 0, rows = 0;
  ok = ok && in.Skip(4) && in.Int(&w) && in.Int(&h) && in.Int(&cols) && in.Int(&rows) &&
       in.Text(m_szMapName, sizeof m_szMapName, true);
  for (int& v : m_nTrailer) ok = ok && in.Int(&v);
  // Zero sides would divide later; larger ones pass the path search's limit.
  ok = ok && cols > 0 && rows > 0 && cols <= kMaxMapSide && rows <= kMaxMapSide &&
       in.CanHold(uint64_t(cols) * uint64_t(rows), kCellBytes);
  if (!ok) {
    FreeMapData();
    return FALSE;
  }
  if (form == kFormMap) {
    w = cols * 68;
    h = rows / 2 * 32;
  }
  // The view works out its limits from the stored size; the minimap leaves
  // out a map of no size.
  if (w < 0 || h < 0 || w > kMaxMapPixels || h > kMaxMapPixels) {
    FreeMapData();
    return FALSE;
  }
  m_sizeMap = SIZE{w, h};
  m_nColumns = cols;
  m_nRows = rows;
  m_arCells.assign(size_t(cols) * size_t(rows), MapCell{0, 0, 0, 0});
  for (size_t i = 0; i < m_arCells.size(); ++i) {
    MapCell& cell = m_arCells[i];
    DWORD slots[kSlots][2];
    in.Int(&cell.nElementId);
    in.Int(&cell.nTileCode);
    for (auto& s : slots) in.Dword(&s[0]), in.Dword(&s[1]);
    in.Skip(4);
    in.Int(&cell.nFlags);
    Instance prev{nullptr, 0, 0};
    bool havePrev = false;
    for (int s = kSlots - 1; s >= 0; --s) {
      if (slots[s][0] == 0) continue;
      const int ax = int(slots[s][1] >> 24), ay = int((slots[s][1] >> 16) & 0xFF);
      // An id that selects no object is not placed; stored maps may hold such.
      C_Article* a = FindArticle(int(slots[s][0]));
      if (a) PlaceArticle(cell.nElementId, a, ax, ay, havePrev ? &prev : nullptr);
      prev = Instance{a ? &a->m_nId : nullptr, ax, ay};
      havePrev = a != nullptr;
    }
  }
  if (m_pTavernEntry && !m_bTavernShown) {
    if (POSITION pos = m_lstStatic.Find(m_pTavernEntry)) {
      g_posTavernSlot = pos;
      m_lstStatic.GetPrev(g_posTavernSlot);
      m_lstStatic.RemoveAt(pos);
    }
  }
  AdvanceLoadingBar(0, TRUE);
  return TRUE;
}

void C_Map::PlaceArticle(int cellElementId, C_Article* a, int ax, int ay, const Instance* prev) {
  const bool animatedCell = cellElementId >= kAnimatedBase;
  CPtrList* list = (a->m_pAni || animatedCell) ? &m_lstDynamic : a->m_nLayer == 1 ? &m_lstOverlay : &m_lstStatic;
  const int* id = &a->m_nId;
  MapDrawEntry* entry = nullptr;
  if (animatedCell) {
    if (POSITION pos = FindInstance(m_lstStatic, id, ax, ay)) {
      entry = static_cast<MapDrawEntry*>(m_lstStatic.GetAt(pos));
      m_lstStatic.RemoveAt(pos);
    }
  } else if (FindInstance(m_lstDynamic, id, ax, ay)) {
    return;
  }
  POSITION prevPos = nullptr;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    POSITION cur = pos;
    auto* e = static_cast<MapDrawEntry*>(list->GetNext(pos));
    if (prev && SameInstance(e, prev->pId, prev->x, prev->y)) prevPos = cur;
    if (!SameInstance(e, id, ax, ay)) continue;
    // Already filed from another cell: the previous slot's instance goes
    // after it, so the lower slot stays behind.
    if (prevPos) {
      void* moved = list->GetAt(prevPos);
      list->RemoveAt(prevPos);
      if (pos)
        list->InsertAfter(pos, moved);
      else
        list->AddTail(moved);
    }
    if (entry) {
      if (m_pTavernEntry == entry) m_pTavernEntry = e;
      delete entry;
    }
    return;
  }
  if (!entry) {
    entry = new MapDrawEntry;
    entry->pId = id;
    entry->nAnchorX = ax;
    entry->nAnchorY = ay;
    entry->nKind = kEntryObject;
  }
  if (a->m_nLayer == 1) {
    if (list == &m_lstDynamic) {
      if (POSITION pos = FindInstance(m_lstOverlay, id, ax, ay)) {
        delete entry;
        entry = static_cast<MapDrawEntry*>(m_lstOverlay.GetAt(pos));
        m_lstOverlay.RemoveAt(pos);
      }
    }
    POSITION upright = nullptr;
    for (POSITION pos = list->GetHeadPosition(); pos && !upright;) {
      POSITION cur = pos;
      if (!IsFlat(static_cast<MapDrawEntry*>(list->GetNext(pos)))) upright = cur;
    }
    if (!upright)
      list->AddHead(entry);
    else
      InsertByRow(*list, upright, entry);
    return;
  }
  const int level = StageTavernLevel();
  if (level != 255 && !m_pTavernEntry && std::memcmp(a->m_szName, kTavernName, 4) == 0) {
    m_pTavernEntry = entry;
    if (level >= 1) a->SetTavernLevel(m_szTileFolder, level);
  }
  if (prevPos)
    list->InsertBefore(prevPos, entry);
  else
    InsertByRow(*list, list->GetTailPosition(), entry);
}

void C_Map::FreeMapData() {
  // Units stay on the map across a reload of its file; their entries go with them.
  CPtrList units;
  for (CPtrList* list : {&m_lstStatic, &m_lstOverlay, &m_lstDynamic}) {
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* e = static_cast<MapDrawEntry*>(list->GetNext(pos));
      if (e->nKind == kEntryUnit) {
        units.AddTail(e);
        continue;
      }
      if (e == m_pTavernEntry) m_pTavernEntry = nullptr;
      delete e;
    }
    list->RemoveAll();
  }
  for (POSITION pos = units.GetHeadPosition(); pos;) m_lstDynamic.AddTail(units.GetNext(pos));
  FreeFrameCopies();
  m_lstFrame.RemoveAll();
  delete m_pTavernEntry;  // a hidden tavern is in no list
  m_pTavernEntry = nullptr;
  g_posTavernSlot = nullptr;
  for (int i = 0; i < m_arTerrains.GetSize(); ++i) delete m_arTerrains[i];
  for (int i = 0; i < m_arArticles.GetSize(); ++i) delete m_arArticles[i];
  for (int i = 0; i < m_arAniChips.GetSize(); ++i) delete m_arAniChips[i];
  m_arTerrains.RemoveAll();
  m_arArticles.RemoveAll();
  m_arAniChips.RemoveAll();
  delete m_pBackground;
  m_pBackground = nullptr;
  m_arCells.clear();
  m_nColumns = m_nRows = 0;
  m_sizeMap = SIZE{0, 0};
  m_szTileFolder[0] = m_szMapName[0] = '\0';
  m_nTerrainKind = 4;
}

C_MapElement* C_Map::FindElement(int elementId) const {
  if (elementId >= kAnimatedBase) {
    const int i = (elementId - kAnimatedBase) >> 4;
    return i < m_arAniChips.GetSize() ? m_arAniChips[i] : nullptr;
  }
  const int i = (elementId - 10000) >> 4;
  return i >= 0 && i < m_arTerrains.GetSize() ? m_arTerrains[i] : nullptr;
}

C_Article* C_Map::FindArticle(int objectId) const {
  const long long i = (long long)objectId - kArticleBase;
  return i >= 0 && i < m_arArticles.GetSize() ? m_arArticles[int(i)] : nullptr;
}

C_Article* C_Map::FindArticleByName(const char* name) const {
  if (!name) return nullptr;
  for (int i = m_arArticles.GetSize() - 1; i >= 0; --i)
    if (std::strcmp(m_arArticles[i]->m_szName, name) == 0) return m_arArticles[i];
  return nullptr;
}

BOOL C_Map::AddArticleByName(POINT cell, const char* name) {
  C_Article* a = FindArticleByName(name);
  MapCell* c = CellAt(int(cell.x), int(cell.y));
  if (!a || !c) return FALSE;
  auto* e = new MapDrawEntry;
  e->pId = &a->m_nId;
  e->nAnchorX = int(cell.x);
  e->nAnchorY = int(cell.y);
  e->nKind = kEntryObject;
  InsertByRow(m_lstStatic, m_lstStatic.GetTailPosition(), e);
  c->nFlags &= ~kCellPassable;
  RebuildBackground();
  BuildFrameList();
  return TRUE;
}

BOOL C_Map::ChangeArticleByName(MapDrawEntry* entry, const char* name) {
  C_Article* a = FindArticleByName(name);
  if (!a || !entry || entry->nKind != kEntryObject) return FALSE;
  entry->pId = &a->m_nId;
  RebuildBackground();
  BuildFrameList();
  return TRUE;
}

BOOL C_Map::RemoveArticleByName(POINT cell, const char* name) {
  C_Article* a = FindArticleByName(name);
  MapCell* c = CellAt(int(cell.x), int(cell.y));
  POSITION pos = a && c ? FindInstance(m_lstStatic, &a->m_nId, int(cell.x), int(cell.y)) : nullptr;
  if (!pos) return FALSE;
  auto* e = static_cast<MapDrawEntry*>(m_lstStatic.GetAt(pos));
  // A hidden tavern's place moves to the entry before the one that goes.
  if (pos == g_posTavernSlot) m_lstStatic.GetPrev(g_posTavernSlot);
  m_lstStatic.RemoveAt(pos);
  if (e == m_pTavernEntry) m_pTavernEntry = nullptr;
  delete e;
  c->nFlags |= kCellPassable;
  RebuildBackground();
  BuildFrameList();
  return TRUE;
}
