// The effect contract: every spell animation and overlay is a passive
// object that loads in Create and draws one pass per DrawUnder / Draw call
// into a locked 16-bit surface; its players loop until the state is 0xFFFF.
#pragma once

#include "dx/dd7.h"
#include "mfc/mfc_coll.h"
#include "win32/win_types.h"

class CDS_Buffer;

constexpr DWORD kEffectConstructed = 1;
constexpr DWORD kEffectCreated = 2;
constexpr DWORD kEffectFinished = 0xFFFF;

class CBaseEffect {
 public:
  CBaseEffect() = default;
  CBaseEffect(const CBaseEffect&) = delete;
  CBaseEffect& operator=(const CBaseEffect&) = delete;

  virtual int GetSize() = 0;
  virtual int GetMagicID() = 0;
  // A new object of the same class as its constructor leaves it.
  virtual CBaseEffect* Clone() = 0;
  virtual ~CBaseEffect();
  // The class's own bare name, as the developer benches show it.
  virtual const char* GetClassName() { return "CBaseEffect"; }
  // Stamps the start tick; the classes load their files and return 1.
  virtual BOOL Create();
  // The ground layer, under the unit sprites.
  virtual BOOL DrawUnder(DDSURFACEDESC2* sd, int x, int y);
  // The main layer; sets the state to 0xFFFF once the effect has ended.
  virtual BOOL Draw(DDSURFACEDESC2* sd, int x, int y);

  DWORD m_nState = kEffectConstructed;
  DWORD m_dwStartTick = 0;
  POINT m_ptAnchor{};
  RECT m_rcFrame{};
  POINT m_ptTarget{};
  CDS_Buffer* m_pSound = nullptr;  // owned
  bool m_bSoundPlayed = false;
};

// Size, id and clone of an element class T, which derives from this
// template instantiated on itself and holds its id in kMagicId; Base is the
// effect family it belongs to.
template <class T, class Base = CBaseEffect>
class CBaseEffectWithExtra : public Base {
 public:
  int GetSize() override { return int(sizeof(T)); }
  int GetMagicID() override { return T::kMagicId; }
  CBaseEffect* Clone() override { return new T; }
  const char* GetClassName() override {
    if constexpr (requires { T::kClassName; })
      return T::kClassName;
    else
      return CBaseEffect::GetClassName();
  }
};

enum EffectElement {
  kElementFire = 0,
  kElementWind = 1,
  kElementDark = 2,
  kElementEarth = 3,
  kElementIce = 4,
  kElementLight = 5,
  kElementCount = 6,
};

// One prototype of every effect class, row by element, in the fixed order.
class EffectPrototypeTable {
 public:
  EffectPrototypeTable() = default;
  ~EffectPrototypeTable() { Free(); }
  EffectPrototypeTable(const EffectPrototypeTable&) = delete;
  EffectPrototypeTable& operator=(const EffectPrototypeTable&) = delete;

  // Constructs the prototypes (a second call first frees the first set).
  void Build();
  void Free();

  CArray<CBaseEffect*, CBaseEffect*> m_arRows[kElementCount];
};

// The id an alias 67..80 plays; other ids as they are.
int ResolveEffectAlias(int id);
// The first prototype, row by row, whose class plays the id; null for none.
CBaseEffect* FindEffectPrototype(const EffectPrototypeTable& table, int id);
// The ids the cast motion plays over the whole screen instead of on the map.
bool IsFullScreenEffectId(int id);
