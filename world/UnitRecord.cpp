// The unit record of the save game, field by field.
#include <cstdio>
#include <cstring>
#include <memory>

#include "package/PackageBitmap.h"
#include "win32/win_api.h"
#include "world/ArchiveCount.h"
#include "world/BattleUnit.h"
#include "world/RealCards.h"
#include "world/SaveBodies.h"

// Writes and reads a unit as a bare sequence of values without names or tags, so Save and
// ReadRecord must keep the same order, widths and conditions. Cards are stored as list indexes
// with their levels and rebuilt on reading. Load runs ReadRecord first and, only if that succeeds,
// AttachLoaded, which fetches graphics, portrait and sound from the career, side and facing just
// read. This variable is shared by all units: every record writes it and every record read
// replaces it.
int g_nUnitRecordSpare = 0;

namespace {

// List index, level, points and bonus.
constexpr int64_t kMagicRecordBytes = 16;

// Four 32-bit values make up the 16 bytes of kMagicRecordBytes, and ReadMagic takes them in this
// order; the three must change together.
void WriteMagic(CArchive& ar, const CRealMagic& c) {
  ar << int32_t(c.m_nListIndex) << int32_t(c.m_nLevel) << int32_t(c.m_nUpgradePoints) << int32_t(c.m_nUpgradeBonus);
}

// Every slot is dereferenced, so the list must hold no null cards.
void WriteMagicList(CArchive& ar, const CArray<CRealMagic*, CRealMagic*>& list) {
  ar << int32_t(list.GetSize());
  for (int i = 0; i < list.GetSize(); ++i) WriteMagic(ar, *list[i]);
}

// A magic or job card rebuilt from the card file by its list index, with its
// stored level, points and bonus; null (the values dropped) when the file
// has no such record.
std::unique_ptr<CRealMagic> ReadMagic(CArchive& ar) {
  int32_t index = 0, level = 0, points = 0, bonus = 0;
  // All four values are taken before the card is looked up, so an unknown index still leaves the
  // archive at the next record.
  ar >> index >> level >> points >> bonus;
  std::unique_ptr<CRealMagic> card(CreateMagicCardByIndex(index));
  if (!card) return nullptr;
  card->m_nLevel = level;
  card->m_nUpgradePoints = points;
  card->m_nUpgradeBonus = bonus;
  // Runs last, once the stored level, points and bonus have replaced those of the new card.
  card->ApplyLevelBonuses();
  return card;
}

// Either list holds what was written: a script gives a computer unit cards
// in use past the three the screens allow.
void ReadMagicList(CArchive& ar, CArray<CRealMagic*, CRealMagic*>& list) {
  const int32_t n = ReadArchiveCount(ar);
  // The product is 64-bit because kMagicRecordBytes is: a count of 200,000,000 gives
  // 3,200,000,000, which would not fit an int32_t. The check comes before any card is made.
  CheckArchiveCount(ar, n * kMagicRecordBytes);
  // Cards are appended, and one that cannot be rebuilt is left out, so the list may end up shorter
  // than the stored count.
  for (int32_t i = 0; i < n; ++i)
    if (auto card = ReadMagic(ar)) list.Add(card.release());
}

// The caller reads the index itself, because the skill in use may be a lone -1 with no level after
// it. The level is consumed even when no card can be made.
std::unique_ptr<CRealAst> ReadSkill(CArchive& ar, int32_t index) {
  int32_t level = 0;
  ar >> level;
  std::unique_ptr<CRealAst> card(CreateSkillCardByIndex(index));
  if (card) card->m_nLevel = level;
  return card;
}

void WritePoint(CArchive& ar, const POINT& p) { ar << int32_t(p.x) << int32_t(p.y); }
void ReadPoint(CArchive& ar, POINT& p) { ar >> p.x >> p.y; }

// Depends on the current save tag, which must therefore be set before a unit is read.
bool TagCarriesBonusCounters() { return g_strSaveTag == kSaveTagStage || g_strSaveTag == kSaveTagWorldMap; }

}  // namespace

void CBattleUnit::Save(CArchive& ar) const {
  // Stored as literal text, with nothing put in for %s; ReadRecord reads it and makes no use of
  // it.
  ar << CString("\\Role\\%s");
  ar << int32_t(m_nCharId) << int32_t(m_bParticipate) << int32_t(m_nKills) << int32_t(m_nSide) << int32_t(m_nCommand)
     << int32_t(m_nStatus) << int32_t(m_nStatusTurns) << int32_t(m_nAttackRange);
  for (int v : m_nReserved3) ar << int32_t(v);
  ar << int32_t(g_nUnitRecordSpare) << int32_t(m_bActed) << int32_t(m_nFixedFrame);
  ar << m_strName;
  // A raw block of 20 bytes without a length, unlike the personal name before it.
  ar.Write(m_szCareerName, kCareerNameBytes);
  WriteMagicList(ar, m_arMagic);
  WriteMagicList(ar, m_arMagicInUse);
  if (m_pJobCard) {
    ar << int32_t(1);
    WriteMagic(ar, *m_pJobCard);
  } else {
    ar << int32_t(0);
  }
  ar << int32_t(m_arSkills.GetSize());
  for (int i = 0; i < m_arSkills.GetSize(); ++i)
    ar << int32_t(m_arSkills[i]->m_nListIndex) << int32_t(m_arSkills[i]->m_nLevel);
  // The index and level of the skill in use, or -1 alone. The reader must test for -1 before it
  // expects a level.
  if (m_pSkillInUse)
    ar << int32_t(m_pSkillInUse->m_nListIndex) << int32_t(m_pSkillInUse->m_nLevel);
  else
    ar << int32_t(-1);
  ar << int32_t(m_nCareer) << int32_t(kCareerSlots);
  // Each flag takes two bytes, and any nonzero value is written as 1, the only value the reader
  // accepts as learned.
  for (BYTE learned : m_bLearned) ar << uint16_t(learned ? 1 : 0);
  ar << int32_t(m_nSpawn) << int32_t(m_nExp) << int32_t(m_nIndex) << int32_t(m_nHP) << int32_t(m_nMaxHP)
     << int32_t(m_nMP) << int32_t(m_nMaxMP) << int32_t(m_nHPGrowth) << int32_t(m_nReserved2) << int32_t(m_nAttack)
     << int32_t(m_nDefence) << int32_t(m_nEvasion) << int32_t(m_nMove);
  for (int v : m_nReserved4) ar << int32_t(v);
  // The base values are not stored; the reader derives them from these bonuses and the values in
  // effect.
  ar << int32_t(m_nBonusMove) << int32_t(m_nBonusAttack) << int32_t(m_nBonusDefence) << int32_t(m_nBonusEvasion);
  ar << int32_t(m_nBonusMoveTurns) << int32_t(m_nBonusAttackTurns) << int32_t(m_nBonusDefenceTurns)
     << int32_t(m_nBonusEvasionTurns);
  ar << int32_t(m_nGoldValue) << int32_t(m_nExpValue) << int32_t(m_nDbValue7) << int32_t(m_nLevel)
     << uint16_t(m_sFacing) << int32_t(m_nReserved1);
  WritePoint(ar, m_ptTile);
  // Length and index are stored, but none of the path's cells.
  ar << int32_t(m_bOnMap) << int32_t(m_nPathLength) << int32_t(m_nPathIndex) << int32_t(m_bWalking)
     << int32_t(m_bForward) << int32_t(m_nPatrol);
  // The points are present only for an active patrol, so the reader must have m_nPatrol before it
  // knows whether they follow. The go-to target below works the same way.
  if (m_nPatrol != 0) {
    WritePoint(ar, m_ptPatrolA);
    WritePoint(ar, m_ptPatrolB);
  }
  ar << int32_t(m_bGoTo);
  if (m_bGoTo) WritePoint(ar, m_ptGoTo);
}

void CBattleUnit::ReadRecord(CArchive& ar) {
  std::memset(m_bLearned, 0, sizeof m_bLearned);
  CString rolePath;
  ar >> rolePath >> m_nCharId >> m_bParticipate >> m_nKills >> m_nSide >> m_nCommand >> m_nStatus >> m_nStatusTurns >>
      m_nAttackRange;
  for (int& v : m_nReserved3) ar >> v;
  ar >> g_nUnitRecordSpare >> m_bActed >> m_nFixedFrame >> m_strName;
  // Read reports a short block through its return value, so the end of the file has to be turned
  // into an exception here for Load to catch.
  if (ar.Read(m_szCareerName, kCareerNameBytes) != UINT(kCareerNameBytes))
    AfxThrowArchiveException(CArchiveException::endOfFile);
  // The block comes from a file, so the terminator is forced: at most 19 characters of the name
  // remain.
  m_szCareerName[kCareerNameBytes - 1] = '\0';

  ReadMagicList(ar, m_arMagic);
  ReadMagicList(ar, m_arMagicInUse);
  int32_t hasJob = 0;
  ar >> hasJob;
  if (hasJob) {
    delete m_pJobCard;
    m_pJobCard = ReadMagic(ar).release();
  }
  for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
    int32_t index = 0;
    ar >> index;
    if (auto card = ReadSkill(ar, index)) m_arSkills.Add(card.release());
  }
  int32_t inUse = 0;
  ar >> inUse;
  if (inUse != -1) {
    delete m_pSkillInUse;
    m_pSkillInUse = ReadSkill(ar, inUse).release();
  }

  int32_t learnedCount = 0;
  ar >> m_nCareer >> learnedCount;  // exactly 64 follow, whatever it says
  for (BYTE& learned : m_bLearned) {
    uint16_t v = 0;
    ar >> v;
    learned = v == 1;
  }
  ar >> m_nSpawn >> m_nExp >> m_nIndex >> m_nHP >> m_nMaxHP >> m_nMP >> m_nMaxMP >> m_nHPGrowth >> m_nReserved2 >>
      m_nAttack >> m_nDefence >> m_nEvasion >> m_nMove;
  for (int& v : m_nReserved4) ar >> v;
  ar >> m_nBonusMove >> m_nBonusAttack >> m_nBonusDefence >> m_nBonusEvasion;
  // Base is the value in effect less its bonus: attack 30 with bonus 5 gives 25. Both groups must
  // have been read by now.
  m_nBaseAttack = m_nAttack - m_nBonusAttack;
  m_nBaseDefence = m_nDefence - m_nBonusDefence;
  m_nBaseEvasion = m_nEvasion - m_nBonusEvasion;
  m_nBaseMove = m_nMove - m_nBonusMove;
  if (TagCarriesBonusCounters()) {
    ar >> m_nBonusMoveTurns >> m_nBonusAttackTurns >> m_nBonusDefenceTurns >> m_nBonusEvasionTurns;
  } else {
    // Under other tags a single value stands in this place; it is read and dropped so that the
    // gold value and what follows stay aligned.
    int32_t dropped = 0;
    ar >> dropped;
  }
  uint16_t facing = 0;
  ar >> m_nGoldValue >> m_nExpValue >> m_nDbValue7 >> m_nLevel >> facing >> m_nReserved1;
  m_sFacing = int16_t(facing);
  ReadPoint(ar, m_ptTile);
  ar >> m_bOnMap >> m_nPathLength >> m_nPathIndex >> m_bWalking >> m_bForward >> m_nPatrol;
  // The path itself is not stored: a unit saved mid-walk stands.
  m_bWalking = 0;
  m_bForward = 0;
  if (m_nPatrol != 0) {
    ReadPoint(ar, m_ptPatrolA);
    ReadPoint(ar, m_ptPatrolB);
  }
  ar >> m_bGoTo;
  if (m_bGoTo) ReadPoint(ar, m_ptGoTo);
}

void CBattleUnit::AttachLoaded() {
  // Kept aside and written back after SetCareerAni, so the loaded career and side stand whatever
  // that call leaves in the fields.
  const int career = m_nCareer, side = m_nSide;
  SetCareerAni(career, m_nIndex, side);
  m_nCareer = career;
  m_nSide = side;
  // Needs the role graphics from the call above and the facing from the record.
  TakeStandOfFacing();
  char photo[32];
  // Single-digit careers get a leading zero: 7 gives rw07.bmp and 23 gives rw23.bmp.
  std::snprintf(photo, sizeof photo, career < 10 ? "photo\\rw0%d.bmp" : "photo\\rw%d.bmp", career);
  LoadPackageBitmap(m_pPhoto, photo, 1);
  SetWalkSound();
}

BOOL CBattleUnit::Load(CArchive& ar) {
  const int spare = g_nUnitRecordSpare;
  try {
    ReadRecord(ar);
  } catch (const CException& e) {
    // Only this shared value is put back; the unit keeps whatever fields were read before the
    // failure, so a caller must not use it as loaded.
    g_nUnitRecordSpare = spare;
    OutputDebugStringA(CString("CBattleUnit::Load: damaged unit record: ") + e.Describe() + "\n");
    return FALSE;
  }
  AttachLoaded();
  return TRUE;
}
