/*
 * Loads, frees and reloads the sprites of one career and side while units go on pointing at them.
 * CCareerAniRef::Reset keeps m_arUsers in step with the units that refer to a set, and the other
 * methods walk that list to fix up unit pointers. FreeSprites clears such pointers before deleting
 * their targets; Reload notes their slots first, then frees, loads and points the units at the new
 * sprites. Load only fills the set and knows nothing of the units.
 */
#include "world/CareerAni.h"

#include <algorithm>
#include <cstdio>

#include "frame/BasicApp.h"
#include "frame/PathHelpers.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "graphics/PackedBmp.h"
#include "package/ZipPackage.h"
#include "vantrel/globals.h"
#include "win32/win_api.h"
#include "world/GoxUnit.h"
#include "world/UnitCharactor.h"

namespace {

// The rectangles and anchors in the unit database are measured at this size and are scaled from it
// to g_nUnitSize.
constexpr int kFullUnitSize = 192;
constexpr int kFrontRow = 0;
constexpr int kBackRow = 6;

// Any side other than 0 and 2 takes the B palette.
const char* SidePalette(int side) {
  switch (side) {
    case 0: return "SLGPAL_R.bmp";
    case 2: return "SLGPAL_G.bmp";
    default: return "SLGPAL_B.bmp";
  }
}

// The sprite and overlay slots in one order, so that a reload can carry a
// unit's pointers from the old set to the new one.
constexpr int kSpriteSlots = 12;
constexpr int kOverlaySlots = 8;

// Hands out the addresses of the member pointers, not the sprites themselves. The same array
// therefore shows the new sprites after a reload.
void SpriteSlots(CCareerAni& a, CGoxBmp** (&out)[kSpriteSlots]) {
  CGoxBmp** s[kSpriteSlots] = {&a.m_pStandBack,  &a.m_pStandFront,  &a.m_pStartBack, &a.m_pStartFront,
                               &a.m_pEndBack,    &a.m_pEndFront,    &a.m_pHurtBack,  &a.m_pHurtFront,
                               &a.m_pAttackBack, &a.m_pAttackFront, &a.m_pCastBack,  &a.m_pCastFront};
  std::copy(std::begin(s), std::end(s), out);
}

// Attack overlays take slots 0 to 3 and cast overlays 4 to 7, so m_pCastOverlay[2] is slot 6.
void OverlaySlots(CCareerAni& a, CGoxAlpha** (&out)[kOverlaySlots]) {
  for (int i = 0; i < 4; ++i) {
    out[i] = &a.m_pAttackOverlay[i];
    out[4 + i] = &a.m_pCastOverlay[i];
  }
}

template <class T, size_t N>
int SlotOf(const T* p, T** const (&slots)[N]) {
  // Empty slots hold null as well, so without this test a unit with no sprite would match the
  // first empty slot and be given a sprite by Reload.
  if (p)
    for (size_t i = 0; i < N; ++i)
      if (*slots[i] == p) return int(i);
  return -1;
}

// Where a unit's pointers sit in the set, so that they can follow a reload.
struct UserSlots {
  CUnitCharactor* unit;
  int cur, kept, overlay;  // -1: not a pointer into the set
};

// A sprite from a "\Role\" name at the unit size, recoloured by the side's
// palette. Action sprites play once, and a missing one is reported; either
// kind is left without frames when its file cannot be loaded.
CGoxBmp* LoadRoleSprite(const CString& name, const char* palette, bool action) {
  // The object is returned even when loading fails, so the slot it goes into is never null after
  // Load.
  auto* g = new CGoxBmp;
  const int size = g_nUnitSize;
  char path[kPathBufferSize];
  const bool ok =
      MakeFullPath(path, "\\Role\\%s", name.GetString()) && g->LoadFlcScaled(path, g_b565, palette, size, size);
  if (action) {
    if (!ok) std::fprintf(stderr, "Error open file %s\r\n", path);
    g->m_bLoop = FALSE;
  }
  return g;
}

CString FlcName(const CField* f) { return f ? f->m_strAnimation + ".flc" : CString(); }
CString AltName(const CField* f) { return f && f->m_nAlternate ? f->m_strAltAnimation + ".flc" : CString(); }

}  // namespace

// Truncation is toward zero: at size 96 the scale is 0.5, so 101 gives 50 and -3 gives -1.
int ScaleRectValue(int v, float scale) { return int(double(v) * double(scale)); }

// FreeSprites must run while the users are still listed. The references are then cleared through
// m_p directly, because Reset would erase from m_arUsers during the walk over it.
CCareerAni::~CCareerAni() {
  FreeSprites();
  // Units still holding this set lose it rather than keep freed pointers.
  for (CUnitCharactor* u : m_arUsers) u->m_pCareerAni.m_p = nullptr;
  m_arUsers.clear();
}

void CCareerAni::FreeSprites() {
  CGoxBmp** s[kSpriteSlots];
  CGoxAlpha** o[kOverlaySlots];
  SpriteSlots(*this, s);
  OverlaySlots(*this, o);
  // Units keep no pointer into the freed set.
  for (CUnitCharactor* u : m_arUsers) {
    // Compared before the deletes below, which null the slots and leave nothing to match against.
    if (SlotOf(u->m_pCurSprite, s) >= 0) u->m_pCurSprite = nullptr;
    if (SlotOf(u->m_pKeptSprite, s) >= 0) u->m_pKeptSprite = nullptr;
    if (SlotOf(u->m_pOverlay, o) >= 0) u->m_pOverlay = nullptr;
  }
  for (CGoxBmp** p : s) {
    delete *p;
    *p = nullptr;
  }
  for (CGoxAlpha** p : o) {
    delete *p;
    *p = nullptr;
  }
  delete m_pShadow;
  m_pShadow = nullptr;
}

void CCareerAni::Reload(CGoxUnit* db) {
  CGoxBmp** s[kSpriteSlots];
  CGoxAlpha** o[kOverlaySlots];
  SpriteSlots(*this, s);
  OverlaySlots(*this, o);
  // Taken before FreeSprites, which nulls both the slots and the units' pointers, after which the
  // positions could not be found.
  std::vector<UserSlots> users;
  for (CUnitCharactor* u : m_arUsers)
    users.push_back({u, SlotOf(u->m_pCurSprite, s), SlotOf(u->m_pKeptSprite, s), SlotOf(u->m_pOverlay, o)});
  FreeSprites();
  Load(db);
  for (const UserSlots& us : users) {
    CUnitCharactor* u = us.unit;
    if (us.cur >= 0) u->m_pCurSprite = *s[us.cur];
    if (us.kept >= 0) u->m_pKeptSprite = *s[us.kept];
    // Load creates no overlays, so the slot is still null here and the unit's overlay is cleared.
    if (us.overlay >= 0) u->m_pOverlay = *o[us.overlay];
    // Facings 1 and 3 use the front view; all others use the back view.
    u->m_ptHotspot = (u->m_sFacing == 1 || u->m_sFacing == 3) ? m_ptHotFront : m_ptHotBack;
  }
}

// Overwrites the sprite and shadow pointers without deleting the old ones, so a filled set must go
// through FreeSprites first, as Reload does.
void CCareerAni::Load(CGoxUnit* db) {
  CGoxUnit own;
  char path[kPathBufferSize];
  if (!db) {
    if (MakeFullPath(path, "data\\unit.gox")) own.Load(path);
    db = &own;
  }
  char palette[kPathBufferSize];
  // An empty path becomes a null palette argument further down.
  if (!MakeFullPath(palette, "Role\\%s", SidePalette(m_nSide))) palette[0] = '\0';
  const CString record = db->GetName(m_nCareer);
  const int size = g_nUnitSize;
  const float scale = float(size) / float(kFullUnitSize);

  auto cell = [&](int row, int col) { return db->GetField(record, row, col); };
  auto view = [&](int row, RECT& rc, CString& name, POINT& hot) {
    const CField* f = cell(row, 0);
    // Zeroed first, so that a missing cell does not keep the values of an earlier load.
    rc = RECT{0, 0, 0, 0};
    hot = POINT{0, 0};
    if (f) {
      rc = RECT{ScaleRectValue(f->m_rcBody.left, scale), ScaleRectValue(f->m_rcBody.top, scale),
                ScaleRectValue(f->m_rcBody.right, scale), ScaleRectValue(f->m_rcBody.bottom, scale)};
      // Multiplies before dividing, in integers: anchor 100 at size 96 gives 9600 / 192 = 50,
      // while 96 / 192 first would give 0.
      hot = POINT{f->m_nAnchorX * size / kFullUnitSize, f->m_nAnchorY * size / kFullUnitSize};
    }
    name = FlcName(f);
  };
  view(kFrontRow, m_rcFront, m_strStandFront, m_ptHotFront);
  view(kBackRow, m_rcBack, m_strStandBack, m_ptHotBack);

  const char* pal = palette[0] ? palette : nullptr;
  m_pStandFront = LoadRoleSprite(m_strStandFront, pal, false);
  m_pStandBack = LoadRoleSprite(m_strStandBack, pal, false);

  // Ties each database column to the members it fills. Only columns 2 and 3 have alternate names,
  // and altFront and altBack are set or null together.
  struct Column {
    int col;
    CString *front, *back;
    CGoxBmp **frontSprite, **backSprite;
    CString *altFront, *altBack;
  } const columns[] = {
      {1, &m_strStartFront, &m_strStartBack, &m_pStartFront, &m_pStartBack, nullptr, nullptr},
      {2, &m_strAttackFront, &m_strAttackBack, &m_pAttackFront, &m_pAttackBack, &m_strAttackAltFront,
       &m_strAttackAltBack},
      {3, &m_strCastFront, &m_strCastBack, &m_pCastFront, &m_pCastBack, &m_strCastAltFront, &m_strCastAltBack},
      {4, &m_strHurtFront, &m_strHurtBack, &m_pHurtFront, &m_pHurtBack, nullptr, nullptr},
      {5, &m_strEndFront, &m_strEndBack, &m_pEndFront, &m_pEndBack, nullptr, nullptr},
  };
  for (const Column& c : columns) {
    const CField* f = cell(kFrontRow, c.col);
    const CField* b = cell(kBackRow, c.col);
    *c.front = FlcName(f);
    *c.back = FlcName(b);
    if (c.altFront) {
      *c.altFront = AltName(f);
      *c.altBack = AltName(b);
    }
  }
  // Runs after the name pass because it builds the sprite paths from the names stored there.
  for (const Column& c : columns) {
    *c.frontSprite = LoadRoleSprite(*c.front, pal, true);
    *c.backSprite = LoadRoleSprite(*c.back, pal, true);
  }

  m_pShadow = new CPackedBmp;
  HGLOBAL dib = nullptr;
  if (g_pZipPackage && g_pZipPackage->LoadDIB("photo\\shadow.bmp", &dib)) {
    m_pShadow->AttachDIBScaled(g_b565, dib, size, size);
    // LoadDIB hands over a global memory handle, which is released here once the shadow has been
    // scaled from it.
    GlobalFree(dib);
  }
}

void CCareerAniRef::Reset(CCareerAni* p) {
  // Leaves the old set before joining the new one, so assigning the same set again still ends with
  // a single entry for the owner. A null p only leaves, which is how the reference's destructor
  // unregisters the unit.
  if (m_p) {
    auto& users = m_p->m_arUsers;
    auto it = std::find(users.begin(), users.end(), m_pOwner);
    if (it != users.end()) users.erase(it);
  }
  m_p = p;
  if (p) p->m_arUsers.push_back(m_pOwner);
}
