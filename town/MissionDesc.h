// The world map's box about the hero away on a mission: his portrait and
// name, the days left and the rewards; any click closes it.
#pragma once

#include "town/TownScreen.h"

class CDibBmp;
class CSingleTextView;
class CTextView;

class CMissionDesc : public CTownPanel {
 public:
  CMissionDesc() = default;
  ~CMissionDesc() override;
  CMissionDesc(const CMissionDesc&) = delete;
  CMissionDesc& operator=(const CMissionDesc&) = delete;

  // The picture with the texts painted in; the bare picture when no unit
  // has the mission's character id or there is no mission record.
  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override { m_bClosed = 1; }
  void OnRButtonUp() override { m_bClosed = 1; }

  CDibBmp* m_pPicture = nullptr;
  CTextView* m_pText = nullptr;
  CSingleTextView* m_pName = nullptr;
};
