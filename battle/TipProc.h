// The battle's information overlays: the tip box of a command, a unit's
// panel or an attacker-and-defender pair at the bottom of the screen, the
// phase banner with the turn number, and the rising gain and damage
// numbers. The banner and the numbers block their caller for their length.
#pragma once

#include "frame/Ctrl.h"
#include "frame/GameProc.h"
#include "vantrel/textview.h"
#include "win32/win_types.h"

class CBattleUnit;
class CDibBmp;
class CGameProc;

// The row of the gain strip. Rows 6 to 10 carry no number.
enum ITEMTYPE {
  kItemHP = 0,
  kItemMP = 1,
  kItemAttack = 2,
  kItemDefence = 3,
  kItemEvasion = 4,
  kItemMove = 5,
  kItemCurePoison = 6,
  kItemCurePetrify = 7,
  kItemCureCurse = 8,
  kItemCureHidden = 9,
  kItemNothing = 10,
  kItemExp = 11,
};

// Rows of the damage strip: 0 damage, 1..4 the statuses, 5 a miss.
enum DamageRow { kDamageHit = 0, kDamageMiss = 5 };

// Tip kinds: box 201 + kind.
constexpr int kTipKinds = 7;
// Panel slots: the left panel of a player unit, the right panel of another
// unit, the right panel of a second player unit, the left panel of a second
// non-player unit.
constexpr int kPanelSlots = 4;

class CTipProc : public CGameProc {
 public:
  CTipProc();
  ~CTipProc() override;
  CTipProc(const CTipProc&) = delete;
  CTipProc& operator=(const CTipProc&) = delete;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  // Hides the tip box and the single panel.
  void OnLButtonUp() override;
  // Hides the tip box.
  void OnRButtonUp() override;

  // The screen that embeds the panel, remembered at begin.
  void SetOwner(CGameProc* owner) { m_pOwner = owner; }

  // Moved left or up where the box would leave the screen.
  void SetTipPosition(int kind, int x, int y, BOOL show);
  // Null hides the single panel.
  void ShowUnitPanel(CBattleUnit* unit, BOOL show);
  void HideUnitPanel() { m_bPanelShown = 0; }
  void ShowUnitPair(CBattleUnit* a, CBattleUnit* b);
  void DrawUnitPanels();
  // 0 the player phase, 1 the computer phase.
  void ShowTurnBanner(int side);
  void ShowItem(ITEMTYPE item, int addValue, POINT ptShow);
  void ShowDamage(int row, int value, CBattleUnit* unit);

  // The unit's panel drawn into the slot's picture.
  void DrawPanel(CBattleUnit* unit, int slot);
  // Panel digits, leading zeros left out; the index of the last digit drawn.
  int DrawNumber(int value, CDibBmp* surface, POINT pt);

  BOOL TipShown() const { return m_bTipShown; }
  BOOL PanelShown() const { return m_bPanelShown; }
  int TipKind() const { return m_nTipKind; }
  POINT TipPosition() const { return m_ptTip; }
  int PanelSlot() const { return m_nPanelSlot; }
  POINT PanelPosition() const { return m_ptPanel; }
  int PairMode() const { return m_nPairMode; }
  CDibBmp* PanelPicture(int slot) const { return slot >= 0 && slot < kPanelSlots ? m_pPanels[slot] : nullptr; }

  // The position of a banner in a frame: x for the phase clock, the phase
  // 0 slide in, 1 hold, 2 slide out, 3 done.
  struct BannerClock {
    int w = 0, c = 0;
    int phase = 0;
    DWORD t0 = 0;
    int x = 0;
    void Start(int width, DWORD now);
    void Step(DWORD now);
  };

 private:
  void LoadPictures();
  void FreePictures();
  // Digits of the value drawn into a picture from a digit strip, leading
  // zeros left out, dx apart.
  static void DrawDigitsInto(CDibBmp* dst, CDibBmp* digits, int value, int x, int y, int cw, int ch, int dx);
  // The frame loop of a rising number: the row from src drawn keyed over
  // the map for 1500 ms.
  void RiseLoop(CDibBmp* strip, RECT src, int x, int targetY, CBattleUnit* hurt, bool reportLock);

  CDibBmp* m_pTips[kTipKinds] = {};
  C_GroupCtrl m_group{0};
  CSingleTextView m_name;
  CSingleTextView m_career;
  CDibBmp* m_pPanels[kPanelSlots] = {};
  int m_nPairMode = 0;
  int m_bPanelShown = 0;
  POINT m_ptPanel{0, 0};
  CDibBmp* m_pBarHP = nullptr;
  CDibBmp* m_pBarMP = nullptr;
  CDibBmp* m_pBarExp = nullptr;
  CDibBmp* m_pDigits = nullptr;
  CDibBmp* m_pSlash = nullptr;
  CDibBmp* m_pBanners[2] = {};
  CDibBmp* m_pTurnDigits = nullptr;
  CDibBmp* m_pGainRows = nullptr;
  CDibBmp* m_pGainDigits = nullptr;
  CDibBmp* m_pDamageRows = nullptr;
  CDibBmp* m_pDamageDigits = nullptr;
  CDibBmp* m_pIcons[7] = {};  // xtg19 .. xtg25
  COLORREF m_crText = 0xFFFFFF;
  CGameProc* m_pOwner = nullptr;
  int m_nTipKind = 0;
  POINT m_ptTip{300, 300};
  int m_bTipShown = 0;
  // The single panel's slot, fixed when it is shown: the frame draw reads
  // no unit, which may have left the battle since.
  int m_nPanelSlot = 0;
};
