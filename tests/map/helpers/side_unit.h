// A map unit stand-in with a side, a status, a hit box and counters of its
// walk updates; it draws nothing.
#pragma once

#include <functional>

#include "map/Map.h"

class SideUnit : public C_MapUnit {
 public:
  SideUnit(int index, POINT tile, int side = 0) : m_nIndex(index), m_ptTile(tile), m_nSide(side) {}
  const int* GetUnitIndexPtr() const override { return &m_nIndex; }
  POINT GetTile() const override { return m_ptTile; }
  void ReloadCareerAni() override {}
  void SetDrawEntry(MapDrawEntry*) override {}
  // Reports nothing in view, as BoxUnit does for a box wholly clipped away.
  BOOL UpdateDrawEntry(MapDrawEntry*) override { return FALSE; }
  void FinishSprite() override {}
  BOOL ClipEntry(MapDrawEntry*, CObject*, MapDrawEntry*) override { return FALSE; }
  BOOL IsBehind(MapDrawEntry*, void*, MapDrawEntry*) override { return FALSE; }
  void Draw(DDSURFACEDESC2*, int, int) override {}
  void DrawClip(DDSURFACEDESC2*, RECT*, POINT*) override {}
  int GetSide() const override { return m_nSide; }
  int GetStatus() const override { return m_nStatus; }
  // The count goes up before the callback, so m_fnOnWalk already sees this walk in m_nWalks.
  // Calling an empty std::function would throw, hence the condition.
  void UpdateWalk() override {
    ++m_nWalks;
    if (m_fnOnWalk) m_fnOnWalk();
  }
  void UpdateAutoWalk() override { ++m_nAutoWalks; }
  BOOL HitTest(POINT p) const override { return PtInRect(&m_rcHit, p); }

  int m_nIndex;
  POINT m_ptTile;
  int m_nSide;
  int m_nStatus = 0;
  // Starts empty, and PtInRect leaves out the right and bottom edges, so HitTest finds nothing
  // until a test sets a rectangle.
  RECT m_rcHit{};
  int m_nWalks = 0, m_nAutoWalks = 0;
  std::function<void()> m_fnOnWalk;
};
