// The unit of the game: the common unit part plus the character id, kills,
// battle command state, attack range, the acted flag, the temporary bonuses
// and the hurt voice.
#pragma once

#include "world/UnitCharactor.h"

class CBaseEffect;

class CBattleUnit : public CUnitCharactor {
 public:
  CBattleUnit() = default;
  ~CBattleUnit() override;  // the hurt voice, then the unit part

  void OnArrive() override;
  void Draw(DDSURFACEDESC2* sd, int x, int y) override;
  void DrawClip(DDSURFACEDESC2* sd, RECT* clip, POINT* pos) override;

  // Experience turned into levels by the career's growth, to 99 at most;
  // 1 when a level was gained.
  int PromoteLevel();
  // One turn counted on every temporary bonus; those of two turns end. 0.
  int ExpireBuffs();
  // The attack (kind 2) or the cast with its effect on the cell (kind 3),
  // played through to its end. The screen is not used.
  void PlayJobCardMotion(int kind, void* screen, CBaseEffect* effect, const POINT* cell);
  void StartHurtAnim();
  void EndHurtAnim();
  // Unless the unit has acted: the stand sprite of the facing, restarted.
  void SetStandSprite();
  void MarkAttackRange();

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

  // Saved with the unit; only the tavern sets it.
  int& Recruited() { return m_nReserved4[0]; }
  int Recruited() const { return m_nReserved4[0]; }

  int m_nCharId = 0;  // 0 the leader, 1, 5, 6 story characters, 101 on recruits
  int m_bParticipate = 1;
  int m_nKills = 0;
  int m_nCommand = 0;
  int m_nAttackRange = 1;
  int m_nReserved3[3] = {0, 1, 0};
  int m_bActed = 0;
  int m_nReserved4[2] = {};  // element 0: the recruited flag, 1 for heroes hired at the tavern
  int m_nBonusMove = 0, m_nBonusAttack = 0, m_nBonusDefence = 0, m_nBonusEvasion = 0;
  int m_nBonusMoveTurns = 0, m_nBonusAttackTurns = 0, m_nBonusDefenceTurns = 0, m_nBonusEvasionTurns = 0;
  CDS_Buffer* m_pHurtVoice = nullptr;  // owned

  // Column sprites of the facing: 0 stand, 1 start, 2 attack, 3 cast, 4 hurt, 5 end.
  CGoxBmp* ColumnSprite(int column) const;
  // The overlay of column 2 or 3 for the facing, loaded on first use.
  CGoxAlpha* ColumnOverlay(int column);

 private:
  void DrawOverlay(DDSURFACEDESC2* sd, RECT* clip, POINT pos);
  void PlayEffect(CBaseEffect* effect, const POINT* cell);
};

// The current map's cell carries the attack-range mark.
bool IsAttackRangeCell(POINT cell);
// The careers whose attack and hurt voices are the first of each pair.
bool IsVoiceCareer(int career);
