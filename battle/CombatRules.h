// The battle's arithmetic and tables, apart from the screen: damage and
// healing, experience shares, item effects, the skills' ids, gates and
// chances, and the career special cards' phases, directions and file names.
// Divisions truncate toward zero, negatives included. The action kinds,
// statuses and item kinds are the battle screen's (MissionProc.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32/win_types.h"

class CBattleUnit;
class CRealAst;

// The card's target shapes.
enum CardArea {
  kAreaSingle = 0,
  kAreaLine = 1,
  kAreaAround = 2,
  kAreaOtherSide = 3,
  kAreaOwnSide = 4,
  kAreaEveryone = 5,
};

// The card's status kind as a status (0 poison .. 3 hide); 0 for any other kind.
int StatusOfKind(int statusKind);
// The tip panel's status row (1..4) of a status kind 0..3.
inline int StatusRowOfKind(int statusKind) { return statusKind + 1; }

// A base damage of 0 or less becomes 5; the factor multiplies after that.
int FloorAndFactor(int d, float factor);
// (2 x (attack + attack bonus) - defence bonus - defence) / 3, raised by
// half against a petrified target.
int PhysicalDamage(int attack, int attackBonus, int defence, int defenceBonus, bool petrified, float factor);
// (2 x (attack + power) - defence) / 3.
int SpecialDamage(int attack, int power, int defence, float factor);
// (2 x power - defence) / 3: the caster's attack does not count.
int MagicDamage(int power, int defence, float factor);
// v + by, held inside the int range: costs and powers come from the card
// file.
int AddBounded(int v, int64_t by);
// HP a draining special card (type 4) of the level gives back for damage.
int DrainGain(int cardType, int level, int damage);
// The experience a hit earns from a target of experience value v: a fifth
// while it survives, the rest on the beating hit.
inline int SurvivedExp(int v) { return v / 5; }
inline int BeatenExp(int v) { return v - v / 5; }
// The careers whose death cry is p31.wav.
bool IsDeathCryCareer(int career);

// The item's effect on the unit, stats and statuses only; returns the value
// the gain indicator shows. Kinds outside 0..10 do nothing.
int ApplyItemKind(CBattleUnit* unit, int kind, int value);
// The overlay an item kind plays: false the item overlay (kinds 0..5),
// true the card level-up overlay.
inline bool ItemUsesCardLvUpOverlay(int kind) { return kind < 0 || kind > 5; }

// Skills: the id a skill card carries and when it is called (0 before its
// owner's action, 1 after it, 2 before a physical hit on its owner, 3 after
// a hit); -1 for none.
int SkillIdOf(const CRealAst* skill);
int SkillTimingOf(const CRealAst* skill);
constexpr int kSkillIdCount = 45;
// The rule an id follows (31..44 act as others); -1 outside 0..44.
int SkillRuleOf(int id);
// The id's own gate; 0 outside 0..44.
int SkillGateOf(int id);
// The rule's chance c at level L: it fires when a roll of 0..99 is below c
// (a chance of 11 fires on 0..10). -1: no roll.
int SkillChance(int rule, int level);

// Career special cards, by the job card's list index 0..29; 0 phases for
// any other index.
constexpr int kCareerCardCount = 30;
int CareerCardPhases(int listIndex);
int CareerCardDirectionMode(int listIndex);
// The direction digits (sprite layer d0, effect layer d1) of a phase; both
// start from the facing, 9 read as 7 and 3 as 1, and once changed stay.
void CareerCardDirections(int mode, int phase, int facing, int* d0, int* d1);
// "<base>%02ds%d": the career with variant 2 for list index 11, else 1.
std::string CareerCardBaseName(const std::string& base, int career, int listIndex);
// "<base><d><phase letter><layer>_<index>.flc"; layer 0 the sprite, 1 the effect.
std::string CareerCardFileName(const std::string& baseName, int digit, int phase, int layer, int listIndex);
// The side palette's file name under Role\.
const char* SidePaletteName(int side);

// The cell after cell on a line in a diagonal direction (1, 3, 7 or 9).
POINT LineStep(POINT cell, int direction);
// The cells of a line of size cells from the target on, away from the
// actor; none for a size of 0 or less, and no more than a map can hold.
std::vector<POINT> LineCells(POINT actor, POINT target, int size);
