/*
 * Gives spell effects their default behaviour and keeps the table of prototypes through which an
 * effect is found by its id. Build fills one row per element, and a search resolves aliases before
 * scanning the rows in order. The table owns the prototypes, so a pointer found in it is valid
 * only until Free, the next Build or the table's destruction.
 */
#include "effects/BaseEffect.h"

#include "effects/EffectClasses.h"
#include "vantrel/sound.h"
#include "win32/win_api.h"

CBaseEffect::~CBaseEffect() {
  delete m_pSound;
  m_pSound = nullptr;
}

BOOL CBaseEffect::Create() {
  m_dwStartTick = GetTickCount();
  return FALSE;
}

BOOL CBaseEffect::DrawUnder(DDSURFACEDESC2*, int, int) { return FALSE; }
BOOL CBaseEffect::Draw(DDSURFACEDESC2*, int, int) { return FALSE; }

void EffectPrototypeTable::Build() {
  Free();
  auto& fire = m_arRows[kElementFire];
  fire.Add(new CFireLevel1);
  fire.Add(new CFireLevel2);
  fire.Add(new CFireLevel3);
  fire.Add(new CFireLevel4);
  fire.Add(new CFireLevel5);
  fire.Add(new CFireLevel6);
  auto& wind = m_arRows[kElementWind];
  wind.Add(new CWindLevel1);
  wind.Add(new CWindLevel2);
  wind.Add(new CWindLevel3);
  wind.Add(new CWindLevel4);
  wind.Add(new CDanceOfWind);
  auto& dark = m_arRows[kElementDark];
  dark.Add(new CDarkLevel1);
  dark.Add(new CDarkLevel2);
  dark.Add(new CDarkLevel3);
  dark.Add(new CDarkLevel4);
  dark.Add(new CDarkLevel5);
  dark.Add(new CDarkLevel6);
  dark.Add(new CBlackAvi);
  auto& earth = m_arRows[kElementEarth];
  earth.Add(new CEarthThorn);
  earth.Add(new CEarthStatue);
  earth.Add(new CEarthStonelize);
  earth.Add(new CMeteorolite);
  auto& ice = m_arRows[kElementIce];
  ice.Add(new CIceEffect1);
  ice.Add(new CIceEffect2);
  ice.Add(new CIceEffect3);
  ice.Add(new CIceEffect4);
  ice.Add(new CWaterDragon);
  auto& light = m_arRows[kElementLight];
  // Five prototypes of one class, told apart by the level passed to the constructor.
  for (int level = 0; level <= 4; ++level) light.Add(new CLightLevel(level));
  light.Add(new CLightLevel2);
  light.Add(new CLightLevel3);
  light.Add(new CLightLevel4);
  light.Add(new CWhiteAvi);
}

void EffectPrototypeTable::Free() {
  for (auto& row : m_arRows) {
    for (int i = 0; i < row.GetSize(); ++i) delete row[i];
    // Emptying the row drops the dangling pointers, so a further Free, such as the destructor's,
    // deletes nothing twice.
    row.RemoveAll();
  }
}

int ResolveEffectAlias(int id) {
  static const int kAliases[14] = {30, 32, 36, 38, 39, 54, 41, 42, 43, 44, 45, 49, 51, 53};
  // Id 67 gives entry 0, effect 30, and id 72 gives entry 5, effect 54. No entry is itself an
  // alias, so one lookup is enough.
  return id >= 67 && id <= 80 ? kAliases[id - 67] : id;
}

CBaseEffect* FindEffectPrototype(const EffectPrototypeTable& table, int id) {
  id = ResolveEffectAlias(id);
  for (const auto& row : table.m_arRows)
    for (int i = 0; i < row.GetSize(); ++i)
      if (row[i]->GetMagicID() == id) return row[i];
  return nullptr;
}

bool IsFullScreenEffectId(int id) {
  // Aliases are not resolved here: 73 and 79 have their own cases beside 41 and 51, the effects
  // they play.
  switch (id) {
    case 33:
    case 37:
    case 41:
    case 45:
    case 51:
    case 55:
    case 56:
    case 73:
    case 79: return true;
    default: return false;
  }
}
