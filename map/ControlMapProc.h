// The world map: the screen between stages. A scrolling picture of the world
// with the eighteen stage gates, the toolbar, the function-menu button and,
// while a hero is away, the mission icon; the panels it opens are drawn over
// a copy of the screen taken when they open.
#pragma once

#include "dx/dd7.h"
#include "frame/GameProc.h"
#include "system/Help.h"
#include "system/System.h"
#include "town/CallFuction.h"
#include "town/ItemView.h"
#include "town/MissionDesc.h"
#include "town/UnitView.h"
#include "win32/win_types.h"
#include "world/GameWorld.h"

class CBtn3State;
class CDibBmp;
class CGoxBmp;

// Gate g (stage g) at element g - 1, in world-picture coordinates.
extern const RECT kGateRects[kStageCount];
// The four tools on the screen: help, roster, inventory, system menu.
extern const RECT kToolRects[4];

// The newest gate's flashing, shared by every world map: it flips whenever
// more than 300 ms have passed since the last flip, timed from first use.
struct GateBlink {
  BOOL on = FALSE;
  DWORD lastFlip = 0;
  bool started = false;
  BOOL Update(DWORD now);
};
extern GateBlink g_GateBlink;

// The small copy of the world map that the save screen stores as the save
// picture while the world map is shown; null otherwise.
extern IDirectDrawSurface7* g_pWorldMapThumb;

class CControlMapProc : public CGameProc {
 public:
  // Panels closed, rectangles set, nothing loaded; a recruit pool of more
  // than six candidates is emptied.
  CControlMapProc();
  // Frees every picture, releases the thumbnail and empties the recruit
  // pool (and clears its exhausted flag).
  ~CControlMapProc() override;
  CControlMapProc(const CControlMapProc&) = delete;
  CControlMapProc& operator=(const CControlMapProc&) = delete;

  BOOL OnUpdate() override;
  // Loads the pictures, runs the entry sequence and sets the world-map flag.
  void OnBeginProc() override;
  void OnLButtonUp() override;

  // Scrolls by 16 pixels while the mouse touches the left or right edge,
  // with the edge cursors; refreshes the thumbnail.
  void UpdateEdgeScroll();
  // The story-movie check (first entry only), centring on the newest gate,
  // the gate and tool states, then the newest gate's reveal.
  void PlayEntryMovies();
  // Enters stage m_nStage: its story movie, a fade to black, the running
  // screen popped (this world map, or the stage screen whose script calls
  // it), the stage's script, the loading picture faded in, then a field
  // map with the walking screen or a battle map with the deployment screen
  // pushed. Uses only the game state, so the stage script calls it too.
  static void EnterStage();
  // The return of the hero sent on a mission, once its deadline has passed:
  // success or failure drawn through the rand seam, told in a popup; no
  // current mission afterwards.
  void ResolveMission();

  // Screen x 0 shows this column of the world; 0 .. MaxScroll().
  int ScrollX() const { return m_nScrollX; }
  int MaxScroll() const;

  BYTE m_bFirstEntry = TRUE;
  int m_nDrawMode = 0;  // 0 the world, 1 the saved screen
  CDibBmp* m_pWorld = nullptr;
  CDibBmp* m_pTopBar = nullptr;
  CDibBmp* m_pBottomBar = nullptr;
  CDibBmp* m_pSavedScreen = nullptr;
  CDibBmp* m_pGateTitles[kStageCount] = {};
  int m_nScrollX = 0;
  int m_nCursorState = 0;  // 0 normal, 1 left arrow, 3 right arrow
  CBtn3State* m_pTools[4] = {};
  RECT m_rcTools[4]{};
  CBtn3State* m_pGates[kStageCount] = {};
  RECT m_rcGates[kStageCount]{};
  CBtn3State* m_pFuncButton = nullptr;
  RECT m_rcFuncButton{450, 372, 640, 480};
  CGoxBmp* m_pMissionIcon = nullptr;
  CUnitView m_UnitView;
  CHelp m_Help;
  CSystem m_System;
  CItemView m_ItemView;
  CCallFuction m_CallFuction;
  CMissionDesc m_MissionDesc;
  CDibBmp* m_pTips[4] = {};

 private:
  // The open panel that gets the frame and the clicks, in serving order.
  CGameProc* OpenPanel();
  // Every gate button at its gate offset by the scroll, 30 pixels down.
  void PlaceGates();
  void DrawWorld();
  // Bars, tools and the function-menu button.
  void DrawChrome();
  void SaveScreen();
  void SetCursor(int state);
  // Back to the normal cursor when an edge cursor is up.
  void RestoreCursor();
  void RevealGate(int stage);
};
