/*
 * Sets a unit up for its career. Setup first takes the standing sprite and hotspot from the
 * world's career animations, then Create fills in the stats, name, photo and walk sound. Create
 * loads a unit database of its own, which lives only for that call.
 */
#include "world/UnitCharactor.h"

#include <cstdio>
#include <cstring>

#include "frame/PathHelpers.h"
#include "graphics/GoxBmp.h"
#include "package/PackageBitmap.h"
#include "vantrel/directdraw.h"
#include "vantrel/sound.h"
#include "world/GameWorld.h"
#include "world/GoxUnit.h"
#include "world/RealCards.h"

CUnitCharactor::CUnitCharactor() : m_pCareerAni(this), m_pPhoto(new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr)) {}

// m_pCareerAni is not deleted: it points at the unit itself until SetCareerAni puts the world's
// animation there.
CUnitCharactor::~CUnitCharactor() {
  delete m_pPhoto;
  delete m_pWalkSound;
  for (int i = 0; i < m_arMagic.GetSize(); ++i) delete m_arMagic[i];
  for (int i = 0; i < m_arMagicInUse.GetSize(); ++i) delete m_arMagicInUse[i];
  for (int i = 0; i < m_arSkills.GetSize(); ++i) delete m_arSkills[i];
  delete m_pSkillInUse;
  delete m_pJobCard;
  m_arMagic.RemoveAll();
  m_arMagicInUse.RemoveAll();
  m_arSkills.RemoveAll();
}

bool CUnitCharactor::Setup(int career, int index, int side) {
  SetCareerAni(career, index, side);
  Create(career, index, side);
  return true;
}

bool CUnitCharactor::SetCareerAni(int career, int, int side) {
  if (g_pGameWorld) m_pCareerAni = g_pGameWorld->GetCareerAni(career, side);
  m_nSide = side;
  TakeStandOfFacing();
  return true;
}

void CUnitCharactor::TakeStandOfFacing() {
  const CCareerAni* ani = m_pCareerAni;
  if (!ani) return;
  const bool front = m_sFacing == 1 || m_sFacing == 3;
  SetSprite(front ? ani->m_pStandFront : ani->m_pStandBack);
  m_ptHotspot = front ? ani->m_ptHotFront : ani->m_ptHotBack;
}

bool CUnitCharactor::Create(int career, int index, int side) {
  m_nIndex = index;
  m_nCareer = career;
  m_nSide = side;

  CGoxUnit db;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "data\\unit.gox")) db.Load(path);

  std::memset(m_szCareerName, 0, sizeof m_szCareerName);
  if (g_pGameWorld) {
    const CString name = g_pGameWorld->GetCareerName(career);
    const size_t n = std::strlen(name.GetString());
    // At most kCareerNameBytes - 1 bytes go into the zeroed array, so a longer name is cut and
    // still ends in a zero.
    std::memcpy(m_szCareerName, name.GetString(), n < kCareerNameBytes - 1 ? n : kCareerNameBytes - 1);
  }

  int v[kGoxStatCount];
  db.GetCareerStats(career, v);
  // Base and current values start equal. The slots are not taken in order, and v[2] is not used.
  m_nBaseAttack = m_nAttack = v[0];
  m_nBaseDefence = m_nDefence = v[1];
  m_nBaseMove = m_nMove = v[3];
  m_nBaseEvasion = m_nEvasion = v[6];
  m_nGoldValue = v[4];
  m_nExpValue = v[5];
  m_nDbValue7 = v[7];
  m_nLevel = v[8];
  m_nHPGrowth = v[9];

  // Create does not set the maxima, so the unit starts full at whatever they already hold.
  m_nHP = m_nMaxHP;
  m_nMP = m_nMaxMP;

  char photo[32];
  std::snprintf(photo, sizeof photo, "photo\\rw%02d.bmp", career);
  LoadPackageBitmap(m_pPhoto, photo, 1);
  SetWalkSound();
  return true;
}

void CUnitCharactor::SetWalkSound() {
  const int c = m_nCareer;
  // Careers 6, 22, 23 and 43 walk to p10.wav, the others to p09.wav.
  const int n = (c == 6 || c == 22 || c == 23 || c == 43) ? 10 : 9;
  char name[16];
  std::snprintf(name, sizeof name, "p%02d.wav", n);
  m_strWalkSound = name;
}

void CUnitCharactor::SetCareerLearned(int career) {
  if (career < 0 || career >= kCareerSlots) return;
  m_bLearned[career] = 1;
}
