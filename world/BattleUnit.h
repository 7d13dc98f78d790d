// The unit of the game: the common unit part plus the character id, kills,
// battle command state, attack range, the acted flag, the temporary bonuses
// and the hurt voice.
#pragma once

#include "world/UnitCharactor.h"

class CBattleUnit : public CUnitCharactor {
 public:
  CBattleUnit() = default;
  ~CBattleUnit() override;  // the hurt voice, then the unit part

  void OnArrive() override;
  void Draw(DDSURFACEDESC2* sd, int x, int y) override;
  void DrawClip(DDSURFACEDESC2* sd, RECT* clip, POINT* pos) override;

  // The unit part's set-up; always true.
  bool Setup(int career, int index, int side);
  // Re-applies the per-level changes of the card's level (the save reader
  // calls it for each card it rebuilds); uses only the card.
  void ApplyCardLevelBonuses(CRealMagic* card);

  // The save record. Load fills a fresh unit: FALSE (with a debug line) when
  // the record is damaged. The game-state body uses the two halves: the
  // fields alone (throws CArchiveException when damaged), then the role
  // graphics, sprite, portrait and walking sound they call for.
  void Save(CArchive& ar) const;
  BOOL Load(CArchive& ar);
  void ReadRecord(CArchive& ar);
  void AttachLoaded();

  int m_nCharId = 0;  // 0 the leader, 1, 5, 6 story characters, 101 on recruits
  int m_bParticipate = 1;
  int m_nKills = 0;
  int m_nCommand = 0;
  int m_nAttackRange = 1;
  int m_nReserved3[3] = {0, 1, 0};
  int m_bActed = 0;
  int m_nReserved4[2] = {};
  int m_nBonusMove = 0, m_nBonusAttack = 0, m_nBonusDefence = 0, m_nBonusEvasion = 0;
  int m_nBonusMoveTurns = 0, m_nBonusAttackTurns = 0, m_nBonusDefenceTurns = 0, m_nBonusEvasionTurns = 0;
  CDS_Buffer* m_pHurtVoice = nullptr;  // owned
};
