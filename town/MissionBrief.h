// The tavern's mission offer: a mission drawn from the mission list with
// its description and the day its hero will be back; accept leads to the
// hero choice, decline back to the tavern.
#pragma once

#include "frame/GameProc.h"
#include "win32/win_types.h"

class C_GroupCtrl;
class CBtn3State;
class CDibBmp;
class CSingleTextView;
class CTextView;

class CMissionBrief : public CGameProc {
 public:
  CMissionBrief() = default;
  ~CMissionBrief() override;
  CMissionBrief(const CMissionBrief&) = delete;
  CMissionBrief& operator=(const CMissionBrief&) = delete;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  // The day and gold, the mission drawn and its texts.
  void FillTexts();
  // A record of the mission list, drawn through the rand seam, in place of
  // the game's current one. False, with a message box naming the file, when
  // the file is missing or damaged: the current record stays.
  bool LoadMission();

  CDibBmp* m_pBack = nullptr;
  C_GroupCtrl* m_pGroup = nullptr;
  CBtn3State* m_pAccept = nullptr;
  CBtn3State* m_pDecline = nullptr;
  COLORREF m_crText = 0xFFFFFF;
  CSingleTextView* m_pBoxes[4] = {};  // day, an empty middle box, gold, return day
  CTextView* m_pDescription = nullptr;
  bool m_bRefused = false;  // the list could not be read: back to the tavern
};
