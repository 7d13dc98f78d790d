// The battle's top bar: the turn, the stage's place name and the party's
// gold, seven buttons with tips, the minimap on demand, and the four panels
// it opens over the battle (roster, inventory, system menu, objective box).
// Every blocking loop of the battle draws it, so it stays on screen.
#pragma once

#include "frame/Ctrl.h"
#include "frame/GameProc.h"
#include "system/System.h"
#include "town/ItemView.h"
#include "town/MissionMention.h"
#include "town/UnitView.h"
#include "vantrel/textview.h"
#include "win32/win_types.h"

class CBtn3State;
class CDibBmp;
class COffScSurface;

// The bar's buttons, left to right.
enum BarButton {
  kBarRoster = 0,
  kBarItems = 1,
  kBarSystem = 2,
  kBarObjective = 3,
  kBarMinimap = 4,
  kBarNextUnit = 5,
  kBarEndPhase = 6,
  kBarButtons = 7,
};

// The bar strip at the top of the screen.
constexpr RECT kBarStrip{0, 0, 640, 37};
// Where the minimap shows and takes clicks.
constexpr RECT kMinimapArea{476, 40, 636, 160};

class CMissionBar : public CGameProc {
 public:
  CMissionBar();
  ~CMissionBar() override;
  CMissionBar(const CMissionBar&) = delete;
  CMissionBar& operator=(const CMissionBar&) = delete;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  // The background and, when shown, the minimap onto a surface (a frame
  // composed off screen).
  void DrawTo(IDirectDrawSurface7* surface);
  void FillTexts();
  void UpdateHoverTip();
  void ReleaseImages();

  int m_bPanelOpen = 0;  // a bar button opened a panel; the clicks are the bar's
  int m_bMinimapShown = 0;
  int m_bNextUnitRequest = 0;
  int m_bEndPhaseRequest = 0;
  CDibBmp* m_pBackground = nullptr;  // owned
  CDibBmp* m_pMinimapFrame = nullptr;
  C_GroupCtrl m_group{0};
  CBtn3State* m_pButtons[kBarButtons] = {};  // owned by the group
  CDibBmp* m_pTips[kBarButtons] = {};        // owned
  int m_nHoverButton = -1;
  POINT m_ptTip{0, 0};
  COLORREF m_crText = 0xFFFFFF;
  CSingleTextView* m_pTurnText = nullptr;  // owned, like the two below
  CSingleTextView* m_pPlaceText = nullptr;
  CSingleTextView* m_pGoldText = nullptr;
  CGameProc* m_pOwnerProc = nullptr;  // the screen current at begin
  CUnitView m_UnitView;
  CSystem m_System;
  CItemView m_ItemView;
  CMissionMention m_MissionMention;

 private:
  // The open panel in serving order (roster, system menu, inventory,
  // objective box); null when none.
  CGameProc* OpenPanel();
  void LoadBackground();
  void DrawMinimapInto(IDirectDrawSurface7* dst);
  // The owner is the battle screen performing an action.
  bool OwnerActing() const;
};

// The yes/no box of the battle that no screen opens.
class CQuitMission : public CGameProc {
 public:
  CQuitMission() = default;
  ~CQuitMission() override;
  CQuitMission(const CQuitMission&) = delete;
  CQuitMission& operator=(const CQuitMission&) = delete;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;
  void Release();

  int m_bClosed = 1;
  int m_bConfirmed = 0;
  CDibBmp* m_pPicture = nullptr;  // owned
  C_GroupCtrl m_group{0};
  CBtn3State* m_pYes = nullptr;  // owned by the group
  CBtn3State* m_pNo = nullptr;
};
