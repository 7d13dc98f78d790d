/*
 * Computes battle results from plain numbers and looks up the constant tables behind skills and
 * career cards. The damage formulas work in 64 bits, bound the result and pass it to
 * FloorAndFactor, which applies the minimum and the multiplier. Item effects are the part that
 * changes a unit. A skill id goes through SkillRuleOf before SkillChance, and a career card's
 * phase and direction digits end up in its animation file name.
 */
#include "battle/CombatRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "battle/MissionProc.h"
#include "map/Grid.h"
#include "map/Map.h"
#include "world/BattleUnit.h"
#include "world/RealCards.h"

int StatusOfKind(int statusKind) {
  static const int kStatus[4] = {kStatusPoisoned, kStatusPetrified, kStatusCursed, kStatusHidden};
  return statusKind >= 0 && statusKind < 4 ? kStatus[statusKind] : kStatusNone;
}

namespace {

// Values of a damaged card file keep the sums far from the int limits; no
// sound card comes near.
constexpr int64_t kDamageLimit = int64_t(1) << 28;

int64_t Bounded(int64_t v) { return std::clamp(v, -kDamageLimit, kDamageLimit); }

}  // namespace

// The minimum comes before the factor, so the result can still be below 5: a base of 0 with factor
// 0.5 becomes 5, then 2.5, cut to 2.
int FloorAndFactor(int d, float factor) {
  if (d <= 0) d = 5;
  return int(float(Bounded(d)) * std::clamp(factor, -8.0f, 8.0f));
}

int PhysicalDamage(int attack, int attackBonus, int defence, int defenceBonus, bool petrified, float factor) {
  // Attack 50 with bonus 10 against defence 30 gives (120 - 30) / 3 = 30, and 45 when petrified.
  // The half is added before the minimum of 5 and the factor apply.
  int64_t d = (2 * (int64_t(attack) + attackBonus) - defenceBonus - defence) / 3;
  if (petrified) d += d / 2;
  return FloorAndFactor(int(Bounded(d)), factor);
}

int SpecialDamage(int attack, int power, int defence, float factor) {
  return FloorAndFactor(int(Bounded((2 * (int64_t(attack) + power) - defence) / 3)), factor);
}

int MagicDamage(int power, int defence, float factor) {
  return FloorAndFactor(int(Bounded((2 * int64_t(power) - defence) / 3)), factor);
}

int DrainGain(int cardType, int level, int damage) {
  if (cardType != 4 || level < 4 || level > 10) return 0;
  // Levels 4 to 9 return a fifth and level 10 a half, rounded down: 37 damage gives 7 or 18.
  return int(int64_t(damage) * (level == 10 ? 50 : 20) / 100);
}

int AddBounded(int v, int64_t by) {
  return int(std::clamp<int64_t>(v + by, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsDeathCryCareer(int career) {
  if (career >= 40 && career <= 53) return true;
  for (int c : {0, 4, 5, 6, 1, 2, 3, 16, 7, 20, 15, 8, 18, 25})
    if (career == c) return true;
  return false;
}

namespace {

// A bonus of value v on a stat that holds old bonus b: the stat without b
// plus v, or the cap, with the bonus what lifts the stat without b there.
void SetBonus(int* stat, int* bonus, int* turns, int v, int limit) {
  // Taking the old bonus off first makes a new bonus replace it instead of stacking: a stat of 120
  // holding bonus 20 that receives 30 becomes 130 with bonus 30. At the cap the bonus is cut as
  // well, so that stat minus bonus still gives the base: 90 plus 20 with limit 100 becomes 99 with
  // bonus 9.
  const int base = *stat - *bonus;
  if (*stat + v >= limit) {
    *stat = limit - 1;
    *bonus = limit - 1 - base;
  } else {
    *stat = base + v;
    *bonus = v;
  }
  *turns = 0;
}

// Clears the status only when it is the one the unit has now; another status stays. A petrified
// unit also needs its sprite reset. The result is 0 in either case, because a cure has no number
// to show.
int Cure(CBattleUnit* u, int status) {
  if (u->m_nStatus == status) {
    u->m_nStatus = kStatusNone;
    u->m_nStatusTurns = 0;
    if (status == kStatusPetrified) u->ResetSprite(0);
  }
  return 0;
}

}  // namespace

int ApplyItemKind(CBattleUnit* u, int kind, int v) {
  switch (kind) {
    case kItemHP: {
      const int before = u->m_nHP;
      // The return value is the real gain, not the item's strength: 90 of 100 HP healed by 30
      // returns 10.
      u->m_nHP = std::min(u->m_nHP + v, u->m_nMaxHP);
      return u->m_nHP - before;
    }
    case kItemMP: {
      const int before = u->m_nMP;
      u->m_nMP = std::min(u->m_nMP + v, u->m_nMaxMP);
      return u->m_nMP - before;
    }
    case kItemAttack:
      SetBonus(&u->m_nAttack, &u->m_nBonusAttack, &u->m_nBonusAttackTurns, v, 10000);
      return u->m_nBonusAttack;
    case kItemDefence:
      SetBonus(&u->m_nDefence, &u->m_nBonusDefence, &u->m_nBonusDefenceTurns, v, 10000);
      return u->m_nBonusDefence;
    case kItemEvasion:
      SetBonus(&u->m_nEvasion, &u->m_nBonusEvasion, &u->m_nBonusEvasionTurns, v, 1000);
      return u->m_nBonusEvasion;
    case kItemMove: SetBonus(&u->m_nMove, &u->m_nBonusMove, &u->m_nBonusMoveTurns, v, 100); return u->m_nBonusMove;
    case kItemCurePoison: return Cure(u, kStatusPoisoned);
    case kItemCurePetrify: return Cure(u, kStatusPetrified);
    case kItemCureCurse: return Cure(u, kStatusCursed);
    case kItemCureHidden: return Cure(u, kStatusHidden);
    default: return 0;
  }
}

int SkillIdOf(const CRealAst* skill) { return skill ? skill->m_nListIndex : -1; }
int SkillTimingOf(const CRealAst* skill) { return skill ? skill->m_nValue : -1; }

namespace {

// Indexed by id - 31, so id 31 follows rule 0, id 40 rule 15 and id 44 rule 25. The length must
// stay at kSkillIdCount - 31.
constexpr int kAliasRule[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 18, 20, 25};
constexpr int kGate[kSkillIdCount] = {1, 1, 2, 1, 1, 2, 2, 4, 4, 4, 4, 3, 3, 4, 4, 4, 4, 4, 3, 3, 3, 4, 2,
                                      2, 4, 3, 4, 4, 1, 4, 4, 1, 1, 2, 1, 1, 2, 2, 4, 4, 4, 4, 3, 3, 4};

}  // namespace

int SkillRuleOf(int id) {
  if (id < 0 || id >= kSkillIdCount) return -1;
  return id <= 30 ? id : kAliasRule[id - 31];
}

int SkillGateOf(int id) { return id >= 0 && id < kSkillIdCount ? kGate[id] : 0; }

// Expects a rule from SkillRuleOf, not a raw id: ids 31 to 44 passed directly would give -1. Most
// formulas stop growing by capping the level, while rules 3 and 10 cap the result. Rule 7 at level
// 20 gives (80 - 4) / 5 + 3 = 18, and higher levels give the same; rule 3 reaches its 40 at level
// 20. Rules without a formula of their own use 11.
int SkillChance(int rule, int L) {
  using std::min;
  switch (rule) {
    case 2:
    case 6: return min(L, 15) + 4;
    case 3: return min((8 * L - 8) / 5 + 10, 40);
    case 4: return min(L, 10) + 4;
    case 7: return (min(L, 20) * 4 - 4) / 5 + 3;
    case 10: return min((L - 1) / 2 + 3, 15);
    case 12: return min(L, 27) + 9;
    case 13: return (min(L, 20) * 3 - 3) / 5 + 3;
    case 14: return (min(L, 18) - 1) / 3 + 3;
    case 15: return (min(L, 20) * 2 - 2) / 5 + 5;
    case 20:
    case 21:
    case 22: return (min(L, 25) - 1) / 5 + 5;
    case 25: return (min(L, 24) * 2 - 2) / 5 + 3;
    case 26: return -1;
    case 27: return (min(L, 24) - 1) / 5 + 2;
    case 29: return (min(L, 24) - 1) / 3 + 5;
    default: return rule >= 0 && rule <= 30 ? 11 : -1;
  }
}

namespace {

constexpr int kPhases[kCareerCardCount] = {1, 2, 1, 1, 3, 1, 3, 1, 3, 3, 1, 3, 1, 1, 1,
                                           2, 1, 1, 1, 1, 1, 2, 1, 1, 3, 1, 3, 1, 3, 2};
constexpr int kDirectionMode[kCareerCardCount] = {0, 0, 0, 0, 3, 0, 5, 0, 1, 0, 0, 4, 0, 0, 0,
                                                  2, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 5, 0, 1, 2};

bool IsCareerCard(int i) { return i >= 0 && i < kCareerCardCount; }

}  // namespace

int CareerCardPhases(int i) { return IsCareerCard(i) ? kPhases[i] : 0; }
int CareerCardDirectionMode(int i) { return IsCareerCard(i) ? kDirectionMode[i] : 0; }

void CareerCardDirections(int mode, int phase, int facing, int* d0, int* d1) {
  const int digit = facing == 9 || facing == 7 ? 7 : 1;
  *d0 = *d1 = digit;
  // The earliest phase from which each layer turns to 1; 99 never.
  int d0From = 99, d1From = 99;
  // Only facings 7 and 9 are affected, since the others start at 1 already. In mode 4 with facing
  // 9 the digits (d0, d1) run 7,7 in phase 0, then 1,7 in phase 1 and 1,1 from phase 2.
  switch (mode) {
    case 1:
    case 3: d1From = 0; break;
    case 2: d1From = 1; break;
    case 4:
      d0From = 1;
      d1From = 2;
      break;
    case 5:
      if (phase <= 2) d1From = 0;
      break;
    default: break;
  }
  if (phase >= d0From) *d0 = 1;
  if (phase >= d1From) *d1 = 1;
}

std::string CareerCardBaseName(const std::string& base, int career, int listIndex) {
  char tail[32];
  std::snprintf(tail, sizeof tail, "%02ds%d", career, listIndex == 11 ? 2 : 1);
  return base + tail;
}

std::string CareerCardFileName(const std::string& baseName, int digit, int phase, int layer, int listIndex) {
  char tail[40];
  // Phases count from 0 as letters from a. Career 5 with list index 11 adds 05s2 to the base, and
  // digit 7, phase 1, layer 0 then add 7b0_11.flc.
  std::snprintf(tail, sizeof tail, "%d%c%d_%02d.flc", digit, char('a' + phase), layer, listIndex);
  return baseName + tail;
}

const char* SidePaletteName(int side) {
  switch (side) {
    case 0: return "SLGPAL_R.bmp";
    case 2: return "SLGPAL_G.bmp";
    default: return "SLGPAL_B.bmp";
  }
}

POINT LineStep(POINT cell, int direction) { return GridNeighbour(cell.x, cell.y, direction); }

std::vector<POINT> LineCells(POINT actor, POINT target, int size) {
  std::vector<POINT> cells;
  // The direction is taken once, from actor to target, and kept for the whole line. The target is
  // the first cell, so size 3 means the target and two cells beyond it. Cells are not tested
  // against the map's bounds here.
  const int d = GetDiagonalDirection(&actor, &target);
  const int n = std::min(size, 2 * kMaxMapSide);
  POINT cell = target;
  for (int i = 0; i < n; ++i) {
    cells.push_back(cell);
    cell = LineStep(cell, d);
  }
  return cells;
}
