// The hero equipment panel: one hero of the party at a time with portrait,
// name, career and seven numbers, the five cards carried into battle (three
// magic cards, the skill, the job card), and a two-card window onto the
// spare magic or skill cards, chosen by two tabs. A click on a spare card
// puts it in use, a click on a carried card puts it back. An embedded panel
// of the deployment screen and the roster: the owner reads the closed flag.
#pragma once

#include "frame/Ctrl.h"
#include "town/TownScreen.h"
#include "win32/win_types.h"

class CBattleUnit;
class CBtn3State;
class CDibBmp;
class CSingleTextView;
class CTextView;

class CMArmProc : public CTownPanel {
 public:
  CMArmProc() = default;
  ~CMArmProc() override;
  CMArmProc(const CMArmProc&) = delete;
  CMArmProc& operator=(const CMArmProc&) = delete;

  BOOL OnUpdate() override;
  // Opens on the hero and list positions shown last (the party index
  // clamped to the party as it is now).
  void OnBeginProc() override;
  void OnLButtonUp() override;
  // 1 when the release lay on one of the panel's areas.
  int HandleClick(POINT pt);
  void Close();

  void SetUnit(CBattleUnit* unit);
  void FillCardPage(CBattleUnit* unit);
  void EquipMagic(int owned);
  void EquipSkill(int owned);
  void UnequipMagic(int slot);
  void UnequipSkill();
  int OnTabClick(POINT pt);
  int OnNavClick(POINT pt);
  int OnCardClick(POINT pt);
  void DrawCardPage();
  void DrawSlots();
  void DrawUnitInfo();
  void DrawHover(POINT pt);

  bool OnMagicTab() const { return m_pTab == m_pMagicTab; }
  CBattleUnit* Unit() const { return m_pUnit; }
  CBtn3State* Button(int b) const { return m_pButtons[b]; }
  CSingleTextView* StatBox(int k) const { return m_pStats[k]; }
  CSingleTextView* SlotName(int k) const { return m_pSlotNames[k]; }
  CTextView* MagicText(int k) const { return m_pMagicTexts[k]; }
  CTextView* SkillText(int k) const { return m_pSkillTexts[k]; }

  enum ButtonIndex { kClose, kUp, kDown, kPrev, kNext, kButtons };

  CBattleUnit* m_pUnit = nullptr;
  int m_nPartyIndex = 0;  // in m_arPlayerIdx; kept while the panel lives
  int m_nMagicStart = 0;
  int m_nSkillStart = 0;

 private:
  // The hero at the party index, the index first brought inside the party;
  // null for an empty party.
  CBattleUnit* PartyHero();
  int& TabStart() { return OnMagicTab() ? m_nMagicStart : m_nSkillStart; }
  int TabCount() const;

  CDibBmp* m_pBackground = nullptr;  // owned
  CDibBmp* m_pCardMark = nullptr;    // owned
  CDibBmp* m_pSlotMark = nullptr;    // owned
  CDibBmp* m_pMagicTab = nullptr;    // owned
  CDibBmp* m_pSkillTab = nullptr;    // owned
  CDibBmp* m_pTab = nullptr;         // one of the two above
  C_GroupCtrl m_group{0};
  CBtn3State* m_pButtons[kButtons] = {};  // owned by the group
  CTextView* m_pMagicTexts[8] = {};       // owned: two cards x name, text, MP, level
  CTextView* m_pSkillTexts[4] = {};       // owned: two cards x name, text
  CSingleTextView* m_pName = nullptr;     // owned
  CSingleTextView* m_pStats[8] = {};      // owned
  CDibBmp* m_pSlotFaces[5] = {};          // owned
  CSingleTextView* m_pSlotNames[5] = {};  // owned
  CDibBmp* m_pPageFaces[2] = {};          // owned
};
