// The role graphics of one career and side: stand and action sprites for a
// front and a back view, their FLC names, the attack overlays, the hot spots
// and rectangles at the unit display size, and the shadow. Shared by every
// unit of that career and side through the game state's cache.
#pragma once

#include <vector>

#include "mfc/mfc_string.h"
#include "win32/win_types.h"

class CGoxBmp;
class CGoxAlpha;
class CPackedBmp;
class CGoxUnit;
class CUnitCharactor;

class CCareerAni {
 public:
  CCareerAni() = default;
  ~CCareerAni();  // frees the sprites and lets go of the units still using it
  CCareerAni(const CCareerAni&) = delete;
  CCareerAni& operator=(const CCareerAni&) = delete;

  // Frees and nulls every sprite, overlay and the shadow.
  void FreeSprites();
  // Loads the set of m_nCareer and m_nSide at g_nUnitSize from the unit
  // database (read here when db is null).
  void Load(CGoxUnit* db = nullptr);
  // Frees and loads the set again in place; the units using it follow to
  // the new sprites of the same slots and the new hot spots.
  void Reload(CGoxUnit* db = nullptr);

  // Units whose role graphics this is; an entry in use is never evicted and
  // a reload re-points their sprites.
  bool InUse() const { return !m_arUsers.empty(); }
  const std::vector<CUnitCharactor*>& Users() const { return m_arUsers; }

  int m_nCareer = 0;
  int m_nSide = 0;
  CGoxBmp* m_pStandBack = nullptr;
  CGoxBmp* m_pStandFront = nullptr;
  CString m_strStandBack, m_strStandFront;
  CGoxBmp* m_pStartBack = nullptr;  // column 1: start of an attack
  CGoxBmp* m_pStartFront = nullptr;
  CString m_strStartBack, m_strStartFront;
  CGoxBmp* m_pEndBack = nullptr;  // column 5: end of an attack
  CGoxBmp* m_pEndFront = nullptr;
  CString m_strEndBack, m_strEndFront;
  CGoxBmp* m_pHurtBack = nullptr;  // column 4
  CGoxBmp* m_pHurtFront = nullptr;
  CString m_strHurtBack, m_strHurtFront;
  CGoxBmp* m_pAttackBack = nullptr;  // column 2: attack without a spell effect
  CGoxBmp* m_pAttackFront = nullptr;
  CString m_strAttackBack, m_strAttackFront;
  // Facings 7, 1, 9 (mirrored), 3 (mirrored); loaded on first use.
  CGoxAlpha* m_pAttackOverlay[4] = {};
  CString m_strAttackAltBack, m_strAttackAltFront;
  CGoxBmp* m_pCastBack = nullptr;  // column 3: attack with a spell effect
  CGoxBmp* m_pCastFront = nullptr;
  CString m_strCastBack, m_strCastFront;
  CGoxAlpha* m_pCastOverlay[4] = {};
  CString m_strCastAltBack, m_strCastAltFront;
  POINT m_ptHotFront{0, 0};
  POINT m_ptHotBack{0, 0};
  RECT m_rcFront{0, 0, 0, 0};
  RECT m_rcBack{0, 0, 0, 0};
  CPackedBmp* m_pShadow = nullptr;

 private:
  friend class CCareerAniRef;
  std::vector<CUnitCharactor*> m_arUsers;
};

// A unit's reference to its role graphics. Assigning registers the unit with
// the entry (and leaves the one before), so the cache knows which entries
// live units use; an entry that goes away first clears the reference.
class CCareerAniRef {
 public:
  explicit CCareerAniRef(CUnitCharactor* owner) : m_pOwner(owner) {}
  ~CCareerAniRef() { Reset(nullptr); }
  CCareerAniRef(const CCareerAniRef&) = delete;
  CCareerAniRef& operator=(const CCareerAniRef& other) {
    Reset(other.m_p);
    return *this;
  }
  CCareerAniRef& operator=(CCareerAni* p) {
    Reset(p);
    return *this;
  }
  operator CCareerAni*() const { return m_p; }
  CCareerAni* operator->() const { return m_p; }
  CCareerAni* get() const { return m_p; }

 private:
  friend class CCareerAni;
  void Reset(CCareerAni* p);
  CUnitCharactor* m_pOwner;
  CCareerAni* m_p = nullptr;
};

// One rectangle value at the unit size: v times the single-precision scale
// (size / 192), the product taken in double precision and truncated.
int ScaleRectValue(int v, float scale);
