// The unit animation bench: every career's role graphics played at a fixed
// place over a live battle map. Right and Left pick the test unit, Space
// switches between the normal and the magic attack, a right click turns
// the facing and a click plays the attack sequence (walk, pose, attack
// with its overlay, pose back). Three sprites at the top show the plain,
// the colour-swapped and the alpha drawing of run-length animations. No
// screen of the game opens it.
#pragma once

#include "battle/TipProc.h"
#include "frame/GameProc.h"
#include "mfc/mfc_coll.h"
#include "vantrel/textview.h"

class CBattleUnit;
class CGoxAlpha;
class CGoxBmp;

class CQovTestProc : public CGameProc {
 public:
  // The place where the sequence draws the unit and its overlay.
  static constexpr int kUnitX = 100, kUnitY = 150;
  // Passes after which a phase counts as played: a damaged file's frame
  // time could otherwise hold one for hours.
  static constexpr int kMaxPhasePasses = 3000;

  CQovTestProc() = default;
  ~CQovTestProc() override;
  CQovTestProc(const CQovTestProc&) = delete;
  CQovTestProc& operator=(const CQovTestProc&) = delete;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;
  void OnRButtonUp() override;
  void OnKeyDown() override;
  // The bench's units, game state and map end here.
  void OnTeardown() override;

  // Blocks until the sequence has played, or a phase's sprite is missing.
  void PlayAttackSequence(CBattleUnit* unit);

  CBattleUnit* SelectedUnit() const { return m_posCurUnit ? m_lstUnits.GetAt(m_posCurUnit) : nullptr; }

  CTypedPtrList<CPtrList, CBattleUnit*> m_lstUnits;  // owned
  POSITION m_posCurUnit = nullptr;                   // null: none
  CSingleTextView* m_pNameText = nullptr;
  CSingleTextView* m_pDirText = nullptr;
  CSingleTextView* m_pAttackText = nullptr;
  CGoxBmp* m_pTestGox = nullptr;
  CGoxBmp* m_pTestGoxSwapped = nullptr;
  CGoxAlpha* m_pTestAlpha = nullptr;
  int m_bMagic = 0;
  CTipProc m_tipProc;  // begun with the bench; neither drawn nor given input

 private:
  void ShowCareerName();
  void ShowAttackText(int phase);
  void ShowTextBoxes();
  // One pass of the sequence; false when the back surface cannot be drawn.
  bool DrawSequencePass(CBattleUnit* unit);
  void DeleteUnits();

  bool m_bTornDown = false;
};
