// What the map asks of a unit standing on it. The signatures are the unit
// class's own, so the battle unit answers it directly; tests use a stand-in.
#pragma once

#include "dx/dd7.h"
#include "mfc/mfc_object.h"
#include "win32/win_types.h"

struct MapDrawEntry;

class C_MapUnit {
 public:
  virtual ~C_MapUnit() = default;

  // The unit index the unit's draw entry names.
  virtual const int* GetUnitIndexPtr() const = 0;
  virtual POINT GetTile() const = 0;
  // Put on a map: the unit takes its role graphics again.
  virtual void ReloadCareerAni() = 0;
  virtual void SetDrawEntry(MapDrawEntry* entry) = 0;
  // Screen position and clip of the entry; FALSE when nothing shows.
  virtual BOOL UpdateDrawEntry(MapDrawEntry* entry) = 0;
  // Off screen: the current sprite is set finished, so motions waiting on it go on.
  virtual void FinishSprite() = 0;
  virtual BOOL ClipEntry(MapDrawEntry* own, CObject* other, MapDrawEntry* copy) = 0;
  // own lies behind entry (its anchor row is smaller).
  virtual BOOL IsBehind(MapDrawEntry* own, void* ignored, MapDrawEntry* entry) = 0;
  virtual void Draw(DDSURFACEDESC2* sd, int x, int y) = 0;
  virtual void DrawClip(DDSURFACEDESC2* sd, RECT* clip, POINT* pos) = 0;
  // UnitSide: 0 computer, 1 player, 2 third party.
  virtual int GetSide() const { return 0; }
  // Status bits; 8 hidden.
  virtual int GetStatus() const { return 0; }
  // One step of the battle walk, and of the patrol and go-to walks.
  virtual void UpdateWalk() {}
  virtual void UpdateAutoWalk() {}
  virtual BOOL HitTest(POINT) const { return FALSE; }
};
