// The combat rules of the battle screen: evasion, the card's areas, damage,
// healing and drain with their factors, statuses given, cured and ticked,
// death, gold and experience, card costs and items.
#include <algorithm>
#include <cstdint>

#include "battle/BattleFrame.h"
#include "battle/BattleShow.h"
#include "battle/CombatRules.h"
#include "battle/MissionBar.h"
#include "battle/MissionProc.h"
#include "effects/NmAlphaEffect.h"
#include "frame/PathHelpers.h"
#include "frame/SoundFx.h"
#include "map/Grid.h"
#include "map/Map.h"
#include "package/PackageBitmap.h"
#include "plat/crt.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "world/BattleUnit.h"
#include "world/CardFace.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"

namespace {

// Rings and lines past this reach no cell of any map.
constexpr int kMaxReach = 2 * kMaxMapSide;

bool OnMap(const CBattleUnit* u) { return u && u->m_bOnMap; }

// The first unit of the unit array standing on the map at the cell.
CBattleUnit* FirstUnitAt(POINT cell) {
  if (!g_pGameWorld) return nullptr;
  auto& units = g_pGameWorld->m_arUnits;
  for (int i = 0; i < units.GetSize(); ++i)
    if (OnMap(units[i]) && units[i]->m_ptTile.x == cell.x && units[i]->m_ptTile.y == cell.y) return units[i];
  return nullptr;
}

// The units on the map of a side list, as a snapshot: the card rules change
// stats and statuses only, never the lists.
std::vector<CBattleUnit*> UnitsOfList(const CArray<int, int>& list) {
  std::vector<CBattleUnit*> out;
  for (int i = 0; i < list.GetSize(); ++i)
    if (CBattleUnit* u = GetUnitByIndex(list[i]); OnMap(u)) out.push_back(u);
  return out;
}

}  // namespace

namespace {

// The special or magic card on every unit of its area.
void ApplyCardByArea(CMissionProc& m, CRealMagic* card, int kind, CBattleUnit* T, CBattleUnit* A) {
  auto apply = [&](CBattleUnit* u) {
    if (kind == kActionSpecial)
      m.ApplySpecialTo(card, u, A);
    else
      m.ApplyMagicTo(card, u, A);
  };
  const CGameWorld* w = g_pGameWorld;
  switch (card->m_nArea) {
    case kAreaSingle: apply(T); break;
    case kAreaLine: m.ApplyLine(card, kind, T, A); break;
    case kAreaAround: m.ApplyArea(card, kind, T, A); break;
    case kAreaOtherSide:
    case kAreaOwnSide: {
      if (!w || A->m_nSide == kSideThird) break;
      const bool own = card->m_nArea == kAreaOwnSide;
      // A computer caster aiming at the other side gives false == false, the player list;
      // third-party casters were turned away above, having neither side.
      const bool player = (A->m_nSide == kSidePlayer) == own;
      for (CBattleUnit* u : UnitsOfList(player ? w->m_arPlayerIdx : w->m_arComputerIdx)) apply(u);
      break;
    }
    case kAreaEveryone: {
      if (!w) break;
      std::vector<CBattleUnit*> all;
      for (int i = 0; i < w->m_arUnits.GetSize(); ++i)
        if (OnMap(w->m_arUnits[i])) all.push_back(w->m_arUnits[i]);
      for (CBattleUnit* u : all) apply(u);
      break;
    }
    default: break;  // a shape the rules do not know covers nobody
  }
}

}  // namespace

// Runs one whole action of A on T. The miss roll comes first; then A's early skill, the show, the
// damage and the later skills run in that order, since a skill may set factors the damage reads or
// need the experience it leaves. The experience of the units hit gathers in m_nExpShare and is
// paid to A at the end. With skills false neither unit's skill is tried, which is how skills start
// further blows without endless calls.
void CMissionProc::PerformAction(CRealMagic* card, int kind, CBattleUnit* T, CBattleUnit* A, bool skills) {
  if (!T || !A || (kind != kActionPhysical && !card)) return;
  m_nExpShare = 0;
  const int r = plat::rand() % 100;
  // Inclusive on a roll of 0 to 99: an evasion of 30 misses on 31 rolls of 100, and 0 still misses
  // on one.
  if (r <= T->m_nEvasion || m_bAutoMiss) {
    // A miss still pays the card's cost, but earns no upgrade points or experience.
    if (kind == kActionSpecial) A->m_nHP = AddBounded(A->m_nHP, -int64_t(card->m_nHPCost));
    if (kind == kActionMagic) A->m_nMP = AddBounded(A->m_nMP, -int64_t(card->m_nMPCost));
    m_tip.ShowDamage(kDamageMiss, -1, T);
    return;
  }
  m_bActing = 1;
  m_tip.ShowUnitPair(A, T);
  auto timing = [skills](const CBattleUnit* u, int t) {
    return skills && u->m_pSkillInUse && SkillTimingOf(u->m_pSkillInUse) == t;
  };
  if (timing(A, 0)) ApplySkill(A->m_pSkillInUse, T, A, kind);
  switch (kind) {
    case kActionPhysical:
      // The roles swap for T's skills: A becomes the opponent and T the owner.
      if (timing(T, 2)) ApplySkill(T->m_pSkillInUse, A, T, kActionPhysical);
      PlayCardAttack(nullptr, kActionPhysical, T->m_ptTile, A);
      ApplyDamage(nullptr, A, T);
      if (timing(T, 3)) ApplySkill(T->m_pSkillInUse, A, T, kActionPhysical);
      break;
    case kActionSpecial:
    case kActionMagic: {
      if (kind == kActionSpecial)
        A->m_nHP = AddBounded(A->m_nHP, -int64_t(card->m_nHPCost));
      else
        A->m_nMP = AddBounded(A->m_nMP, -int64_t(card->m_nMPCost));
      // Ten points for each cast, however many units the area holds.
      card->m_nUpgradePoints = AddBounded(card->m_nUpgradePoints, 10);
      PlayCardAttack(card, kind, T->m_ptTile, A);
      ApplyCardByArea(*this, card, kind, T, A);
      // Only a single-target spell lets T answer; specials and spread spells do not.
      if (kind == kActionMagic && card->m_nArea == kAreaSingle && timing(T, 3))
        ApplySkill(T->m_pSkillInUse, A, T, kActionMagic);
      break;
    }
    default: break;
  }
  if (timing(A, 1)) ApplySkill(A->m_pSkillInUse, T, A, kind);
  // At level 99 the experience is shown but no longer added.
  if (A->m_nLevel < 99) A->m_nExp += m_nExpShare;
  SlideViewTo(A->m_ptTile);
  m_tip.ShowItem(kItemExp, m_nExpShare, UnitScreenPoint(A));
  m_bActing = 0;
}

namespace {

// The unit of each cell of the card's line from the target on, in order.
template <class Fn>
void ForLineUnits(const CRealMagic* card, const CBattleUnit* T, const CBattleUnit* A, Fn fn) {
  for (POINT cell : LineCells(A->m_ptTile, T->m_ptTile, card->m_sSize))
    if (CBattleUnit* u = FirstUnitAt(cell)) fn(u);
}

// The unit on the target's cell, then every unit on the rings around it,
// ring by ring.
template <class Fn>
void ForAreaUnits(const CRealMagic* card, const CBattleUnit* T, Fn fn) {
  if (CBattleUnit* u = FirstUnitAt(T->m_ptTile)) fn(u);
  // Half the size, rounded down: 5 gives two rings, and 1 or less none. The cap keeps an oversized
  // value from looping over rings that hold no cell.
  const int radius = std::min(card->m_sSize >> 1, kMaxReach);
  for (int ring = 1; ring <= radius; ++ring) {
    POINT cells[25];
    const int n = GetRingCells(&T->m_ptTile, ring, cells, 25);
    for (int c = 0; c < n; ++c) {
      auto& units = g_pGameWorld->m_arUnits;
      for (int i = 0; i < units.GetSize(); ++i)
        if (OnMap(units[i]) && units[i]->m_ptTile.x == cells[c].x && units[i]->m_ptTile.y == cells[c].y) fn(units[i]);
    }
  }
}

}  // namespace

void CMissionProc::ApplyLine(CRealMagic* card, int kind, CBattleUnit* T, CBattleUnit* A) {
  if (!card || !T || !A || (kind != kActionSpecial && kind != kActionMagic)) return;
  ForLineUnits(card, T, A, [&](CBattleUnit* u) {
    if (kind == kActionSpecial)
      ApplySpecialTo(card, u, A);
    else
      ApplyMagicTo(card, u, A);
  });
}

// The world is tested here because ForAreaUnits uses it without a check. Units of either side on
// the rings are hit, the caster too if it stands there.
void CMissionProc::ApplyArea(CRealMagic* card, int kind, CBattleUnit* T, CBattleUnit* A) {
  if (!card || !T || !A || !g_pGameWorld || (kind != kActionSpecial && kind != kActionMagic)) return;
  ForAreaUnits(card, T, [&](CBattleUnit* u) {
    if (kind == kActionSpecial)
      ApplySpecialTo(card, u, A);
    else
      ApplyMagicTo(card, u, A);
  });
}

void CMissionProc::ApplySpecialTo(CRealMagic* card, CBattleUnit* T, CBattleUnit* A) {
  if (!card || !T) return;
  if (const int status = StatusOfKind(card->m_nStatusKind)) {
    T->m_nStatus = status;
    T->m_nStatusTurns = card->m_sStatusTurns;
    T->StartHurtAnim();
    m_tip.ShowDamage(StatusRowOfKind(card->m_nStatusKind), -1, T);
  }
  ApplyDamage(card, A, T);
}

// Takes one of three ways: no status means plain damage or healing, -1 turns mean a cure, and any
// other count gives the status. Damage comes last in all of them, except after revealing a hidden
// unit.
void CMissionProc::ApplyMagicTo(CRealMagic* card, CBattleUnit* T, CBattleUnit* A) {
  if (!card || !T) return;
  const int status = StatusOfKind(card->m_nStatusKind);
  if (!status) {
    ApplyDamage(card, A, T);
    return;
  }
  if (card->m_sStatusTurns == -1) {
    if (T->m_nStatus == status) {
      static const int kCureRow[4] = {6, 7, 8, 9};
      static const int kCureValue[4] = {-10, -10, -1, -10};
      // The tables have four entries, so a kind that StatusOfKind maps to a status must lie
      // between 0 and 3.
      const int k = card->m_nStatusKind;
      T->SetStandSprite();
      T->m_nStatus = kStatusNone;
      m_tip.ShowItem(ITEMTYPE(kCureRow[k]), kCureValue[k], UnitScreenPoint(T));
      if (status == kStatusHidden) return;
    }
    ApplyDamage(card, A, T);
    return;
  }
  if (status != kStatusPetrified) T->SetStandSprite();
  T->m_nStatus = status;
  T->m_nStatusTurns = card->m_sStatusTurns;
  if (status == kStatusPetrified) T->ResetSprite(1);
  T->StartHurtAnim();
  m_tip.ShowDamage(StatusRowOfKind(card->m_nStatusKind), -1, T);
  ApplyDamage(card, A, T);
}

namespace {

// The damage taken, with the pair's panels, the hurt motion and the number.
void ShowHit(CTipProc& tip, CBattleUnit* A, CBattleUnit* T, int damage) {
  // The HP may fall below 0 here; ApplyDamage sets it to 0 once it has chosen between the
  // surviving and beaten rewards.
  T->m_nHP = AddBounded(T->m_nHP, -int64_t(damage));
  tip.ShowUnitPair(A, T);
  T->StartHurtAnim();
  SlideViewTo(T->m_ptTile);
  tip.ShowDamage(kDamageHit, damage, T);
}

}  // namespace

// Picks the formula by card: none is a plain blow, a job card a special, negative power a healing
// spell, the rest attack magic. A path that goes through resets its factor to 1, so a skill's
// boost covers only the first unit of an area; then T's remaining HP decides the experience and
// gold.
void CMissionProc::ApplyDamage(CRealMagic* card, CBattleUnit* A, CBattleUnit* T) {
  if (!A || !T) return;
  if (!card) {
    const int D = PhysicalDamage(A->m_nAttack, A->m_nBonusAttack, T->m_nDefence, T->m_nBonusDefence,
                                 (T->m_nStatus & kStatusPetrified) != 0, m_fPhysFactor);
    ShowHit(m_tip, A, T, D);
    m_fPhysFactor = 1.0f;
  } else if (card->IsJobCard()) {
    if (card->m_nPower < 0) return;
    const int D = SpecialDamage(A->m_nAttack, card->m_nPower, T->m_nDefence, m_fPhysFactor);
    ShowHit(m_tip, A, T, D);
    m_fPhysFactor = 1.0f;
    if (int gain = DrainGain(card->m_nUpgradeKind, card->m_nLevel, D)) {
      // With 90 of 100 HP a gain of 25 is cut to 10, and the number shown is the cut one. The
      // 64-bit sum cannot overflow.
      if (int64_t(A->m_nHP) + gain >= A->m_nMaxHP) gain = A->m_nMaxHP - A->m_nHP;
      A->m_nHP += gain;
      SlideViewTo(A->m_ptTile);
      m_tip.ShowItem(kItemHP, gain, UnitScreenPoint(A));
    }
  } else if (card->m_nPower < 0) {
    // Power -40 adds 40: 70 of 100 HP becomes 100, not 110, while the number shown stays 40.
    T->m_nHP = std::min(AddBounded(T->m_nHP, -int64_t(card->m_nPower)), T->m_nMaxHP);
    m_tip.ShowUnitPair(A, T);
    SlideViewTo(T->m_ptTile);
    m_tip.ShowItem(kItemHP, AddBounded(0, -int64_t(card->m_nPower)), UnitScreenPoint(T));
    // PerformAction takes the cost without testing it, so the MP can be below 0 by now.
    if (A->m_nMP < 0) A->m_nMP = 0;
    m_fMagicFactor = 1.0f;
  } else {
    ShowHit(m_tip, A, T, MagicDamage(card->m_nPower, T->m_nDefence, m_fMagicFactor));
    if (A->m_nMP < 0) A->m_nMP = 0;
    m_fMagicFactor = 1.0f;
  }
  if (T->m_nHP > 0) {
    // Healing arrives here too, so a healed unit also yields experience.
    m_nLastExp = SurvivedExp(T->m_nExpValue);
  } else {
    if (g_pGameWorld) g_pGameWorld->m_nGold += T->m_nGoldValue;
    // The gold figure is painted into the bar's background, so the bar must be repainted to show
    // the new sum.
    if (g_pMissionBar) g_pMissionBar->FillTexts();
    T->m_nHP = 0;
    m_nLastExp = BeatenExp(T->m_nExpValue);
  }
  m_nExpShare += m_nLastExp;
}

namespace {

// Position of the unit's index in a side list; -1 when it is not there.
int FindInList(const CArray<int, int>& list, const CBattleUnit* u) {
  for (int i = 0; i < list.GetSize(); ++i)
    if (list[i] == u->m_nIndex) return i;
  return -1;
}

// Nothing of the battle may keep a unit that is about to leave it.
void ForgetUnit(CMissionProc& m, const CBattleUnit* u) {
  if (m.m_pSelUnit == u) m.m_pSelUnit = nullptr;
  if (m.m_pAiUnit == u) m.m_pAiUnit = nullptr;
  if (g_pAiTarget == u) g_pAiTarget = nullptr;
}

}  // namespace

// Plays the cry and death overlay, then removes V from its side's list and credits K. K is null
// for a death by status, and third-party deaths credit nobody. Treat V as gone afterwards: the
// view and overlay need its tile, so they come first.
void CMissionProc::KillUnit(CBattleUnit* K, CBattleUnit* V) {
  if (!V) return;
  SlideViewTo(V->m_ptTile);
  char path[kPathBufferSize];
  CDS_Buffer* cry = nullptr;
  if (MakeFullPath(path, "%s", IsDeathCryCareer(V->m_nCareer) ? "sound\\p31.wav" : "sound\\p28.wav"))
    cry = PlaySoundFx(path, FALSE);
  PlayBattleOverlay(m_pDeathFx, V->m_ptTile);
  ReleaseSoundFx(&cry);
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  if (V->m_nSide == kSideThird) {
    // Removed, unlike the others' rule, so that it dies once and not at
    // every later kill scan.
    if (const int pos = FindInList(w->m_arThirdIdx, V); pos >= 0) {
      ForgetUnit(*this, V);
      w->DeleteThirdUnit(pos);
    }
    return;
  }
  if (V->m_nSide == kSidePlayer) {
    if (const int pos = FindInList(w->m_arPlayerIdx, V); pos >= 0) {
      if (K) ++K->m_nKills;
      ForgetUnit(*this, V);
      w->RemovePlayerUnit(pos, 1);
      return;
    }
  }
  if (const int pos = FindInList(w->m_arComputerIdx, V); pos >= 0) {
    if (K) ++K->m_nKills;
    ForgetUnit(*this, V);
    w->DeleteComputerUnit(pos);
  }
}

namespace {

// The death of a status: a player unit leaves the map now, another is left
// at -1 HP for its caller's kill scan.
void DieOfStatus(CMissionProc& m, CBattleUnit* u) {
  if (u->m_nSide == kSidePlayer)
    m.KillUnit(nullptr, u);
  else
    u->m_nHP = -1;
}

}  // namespace

// Returns 1 when the unit died or was held petrified, 0 otherwise. A poisoned, petrified or cursed
// unit whose turns are 0 or less is passed over, so its status stays until something else lifts
// it.
int CMissionProc::TickStatus(CBattleUnit* U) {
  if (!U) return 0;
  switch (U->m_nStatus) {
    case kStatusPoisoned:
      if (U->m_nStatusTurns <= 0) break;
      // The count drops before the loss, so the last turn still hurts: with 1 turn left the poison
      // ends and 20 percent of the maximum HP is taken once more.
      if (--U->m_nStatusTurns == 0) U->m_nStatus = kStatusNone;
      U->ResetSprite(0);
      {
        const int loss = U->m_nMaxHP * 20 / 100;
        SlideViewTo(U->m_ptTile);
        U->StartHurtAnim();
        m_tip.ShowDamage(kDamageHit, loss, U);
        ShowStatusPicture("MainUI\\ts09.bmp", U);
        U->m_nHP -= loss;
      }
      if (U->m_nHP > 0) return 0;
      DieOfStatus(*this, U);
      return 1;
    case kStatusPetrified:
      // Player units are not counted down here; their petrified status is left untouched.
      if (U->m_nSide == kSidePlayer) return 0;
      if (U->m_nStatusTurns <= 0) break;
      --U->m_nStatusTurns;
      U->m_bActed = 1;
      U->ResetSprite(1);
      SlideViewTo(U->m_ptTile);
      ShowStatusPicture("MainUI\\ts08.bmp", U);
      if (U->m_nStatusTurns == 0) {
        U->m_nStatus = kStatusNone;
        U->ResetSprite(0);
      }
      return 1;
    case kStatusCursed:
      if (U->m_nStatusTurns <= 0) break;
      // A curse kills when its count runs out: from 3 turns, two calls return 0 and the third ends
      // in death.
      --U->m_nStatusTurns;
      U->ResetSprite(0);
      SlideViewTo(U->m_ptTile);
      ShowStatusPicture("MainUI\\ts10.bmp", U);
      if (U->m_nStatusTurns > 0) return 0;
      // Cleared before DieOfStatus, because U must not be touched after a player unit has been
      // removed.
      U->m_nStatus = kStatusNone;
      DieOfStatus(*this, U);
      return 1;
    default: break;
  }
  if (U->m_nStatusTurns > 0) {
    --U->m_nStatusTurns;
    U->ResetSprite(0);
    if (U->m_nStatusTurns == 0) U->m_nStatus = kStatusNone;
  }
  return 0;
}

void CMissionProc::ShowStatusPicture(const char* path, CBattleUnit* U) {
  CDibBmp picture;
  LoadPackageBitmap(&picture, path, 0);
  BattleFrameDraws draws;
  draws.afterBar = [&] {
    if (!picture.m_lpDDS) return;
    // Repainted into the picture each frame; the picture then covers the pointer, which is why the
    // pointer is drawn again last.
    if (U) battle::DrawPicture(U->m_pPhoto, 28, 62, picture.m_lpDDS, false);
    battle::DrawPicture(&picture, 150, 150, battle::Back(), true);
    if (g_pInput) g_pInput->ShowMouseShape();
  };
  HoldOverMap(draws);
}

bool CMissionProc::CanAffordCard(int kind, CRealMagic* card, CBattleUnit* U) {
  if (!card || !U) return false;
  bool ok = true;
  // A special must leave at least 1 HP: with a cost of 30, 30 HP fail and 31 pass. Magic may spend
  // the last MP.
  if (kind == kActionSpecial) ok = int64_t(U->m_nHP) - card->m_nHPCost >= 0 && U->m_nHP != card->m_nHPCost;
  if (kind == kActionMagic) ok = int64_t(U->m_nMP) - card->m_nMPCost >= 0;
  if (ok || U->m_nSide != kSidePlayer) return ok;
  CDibBmp picture;
  LoadPackageBitmap(&picture, kind == kActionSpecial ? "MainUI\\ts06.bmp" : "MainUI\\ts07.bmp", 0);
  if (CDibBmp* face = kind == kActionSpecial ? CreateJobCardFace(card) : CreateMagicCardFace(card)) {
    if (picture.m_lpDDS) battle::DrawPicture(face, 38, 65, picture.m_lpDDS, false);
    delete face;
  }
  BattleFrameDraws draws;
  draws.beforeBar = [&] { battle::DrawPicture(&picture, 160, 120, battle::Back(), true); };
  HoldOverMap(draws);
  return false;
}

namespace {

// The units an item's scope covers for its user; false for a scope with no rule.
bool ItemTargets(int scope, CBattleUnit* user, bool enemy, std::vector<CBattleUnit*>* out) {
  const CGameWorld* w = g_pGameWorld;
  switch (scope) {
    case 0: out->push_back(user); return true;
    case 3:
    case 4: {
      if (!w) return true;
      // Scope 3 the other side, 4 the own side. The party's items reach
      // computer units that take part and player units on the map; the
      // computer's reach player units on the map and its whole own list.
      const bool players = enemy ? scope == 3 : scope == 4;
      const CArray<int, int>& list = players ? w->m_arPlayerIdx : w->m_arComputerIdx;
      for (int i = 0; i < list.GetSize(); ++i) {
        CBattleUnit* u = GetUnitByIndex(list[i]);
        if (!u) continue;
        const bool reached = players ? u->m_bOnMap != 0 : enemy || u->m_bParticipate;
        if (reached) out->push_back(u);
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace

// Applies the ring's chosen item to its targets, marks the user as acted, then takes one from the
// stock. The choice is cleared before the stock changes, since the chosen entry may be the one
// deleted.
void CMissionProc::UseItem() {
  CRealItem* I = m_ring.m_pChosenItem;
  CBattleUnit* S = m_pSelUnit;
  if (!I || !S) return;
  std::vector<CBattleUnit*> targets;
  if (!ItemTargets(I->m_nScope, S, false, &targets)) {
    // A scope with no rule does nothing, and the item is kept.
    m_ring.m_pChosenItem = nullptr;
    return;
  }
  for (CBattleUnit* u : targets) ApplyItemEffect(I, u);
  S->m_bActed = 1;
  m_ring.m_pChosenItem = nullptr;
  if (!g_pGameWorld) return;
  auto& items = g_pGameWorld->m_arItems;
  const CString name = I->m_strName;
  for (int i = 0; i < items.GetSize(); ++i) {
    if (!items[i] || items[i]->m_strName != name) continue;
    // The last piece removes the entry, so the ring's faces are rebuilt to match; a larger count
    // just drops by one.
    if (items[i]->m_nCount == 1) {
      delete items[i];
      items.RemoveAt(i);
      m_ring.RebuildItemFaces();
    } else {
      --items[i]->m_nCount;
    }
    return;
  }
}

void CMissionProc::ApplyItemEffect(CRealItem* I, CBattleUnit* U) {
  if (!I || !U) return;
  const int shown = ApplyItemKind(U, I->m_nKind, I->m_nValue);
  SlideViewTo(U->m_ptTile);
  PlayBattleOverlay(ItemUsesCardLvUpOverlay(I->m_nKind) ? m_pCardLvUpFx : m_pItemFx, U->m_ptTile);
  if (I->m_nKind >= kItemHP && I->m_nKind <= kItemNothing)
    m_tip.ShowItem(ITEMTYPE(I->m_nKind), shown, UnitScreenPoint(U));
}

void CMissionProc::UseEnemyItem(CRealItem* I) {
  if (!I || !m_pAiUnit) return;
  std::vector<CBattleUnit*> targets;
  // The result is ignored: a scope with no rule leaves the list empty and nothing happens. The
  // stock is not reduced here.
  ItemTargets(I->m_nScope, m_pAiUnit, true, &targets);
  for (CBattleUnit* u : targets) ApplyItemEffect(I, u);
}

int CMissionProc::EstimateDamage(CRealMagic* card, CBattleUnit* U) {
  if (!card || !U || card->m_nPower <= 0) return 0;
  const float factor = card->IsJobCard() ? m_fPhysFactor : m_fMagicFactor;
  // No floor here, unlike the hit itself.
  const int64_t d = (2 * (int64_t(U->m_nAttack) + card->m_nPower) - U->m_nDefence) / 3;
  // Clamped to 2 to the 28th so that the product still fits an int with a factor of 5.5, the
  // largest ApplySkill sets.
  return int(float(std::clamp<int64_t>(d, -(int64_t(1) << 28), int64_t(1) << 28)) * factor);
}

// Asks what U would suffer if A aimed the card at T. The line and ring walks are those of the real
// rule, so the estimate and the hit agree on which cells are covered; the factors are read but not
// reset.
int CMissionProc::EstimateAreaDamage(CRealMagic* card, CBattleUnit* U, CBattleUnit* T, CBattleUnit* A) {
  if (!card || !U || !T || !A || !g_pGameWorld) return 0;
  if (card->m_nArea == kAreaOwnSide || card->m_nArea == kAreaEveryone) return EstimateDamage(card, U);
  // The rule's cells are walked without applying the card.
  bool covered = false;
  auto mark = [&](CBattleUnit* u) { covered = covered || u == U; };
  if (card->m_nArea == kAreaLine) ForLineUnits(card, T, A, mark);
  if (card->m_nArea == kAreaAround) ForAreaUnits(card, T, mark);
  return covered ? EstimateDamage(card, U) : 0;
}
