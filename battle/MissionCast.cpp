// The show and side effects of an action: the prototype table and the four
// overlays, the plain attack, a career's special card played phase by
// phase, a cast with its spell effect, the card banner, the level check
// with its overlay, and the auxiliary skills.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/BattleFrame.h"
#include "battle/BattleShow.h"
#include "battle/CombatRules.h"
#include "battle/CombatTexts.h"
#include "battle/MissionProc.h"
#include "effects/EffectClasses.h"
#include "effects/NmAlphaEffect.h"
#include "frame/PathHelpers.h"
#include "frame/SoundFx.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "graphics/UnitSize.h"
#include "map/Grid.h"
#include "map/Map.h"
#include "package/PackageBitmap.h"
#include "plat/crt.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "vantrel/textview.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/CardFace.h"
#include "world/GameWorld.h"
#include "world/Options.h"
#include "world/RealCards.h"

namespace {

// The overlay comes back even when its file failed to load, so the frames are tested before
// looping is switched off.
CNmAlphaEffect* LoadOverlay(const char* path) {
  auto* fx = new CNmAlphaEffect;
  fx->Load(path);
  if (fx->m_pAnim && fx->m_pAnim->m_pGox) fx->m_pAnim->m_pGox->m_bLoop = FALSE;
  return fx;
}

template <class T>
void DeleteAndNull(T*& p) {
  delete p;
  p = nullptr;
}

// A sprite that has played its frames, or one that never can: missing,
// empty or never started by the map.
bool SpriteDone(const CGoxBmp* g) { return !g || g->m_nState == 0 || g->m_nState == 3 || g->GetFrameCount() == 0; }

}  // namespace

void CMissionProc::CreateEffects() {
  DeleteEffects();
  m_effects.Build();
  char path[kPathBufferSize];
  MakeFullPath(path, "%s", "\\effectflic\\item.flc");
  m_pItemFx = LoadOverlay(path);
  MakeFullPath(path, "%s", "\\effectflic\\cardlvup2.flc");
  m_pCardLvUpFx = LoadOverlay(path);
  MakeDirPath(path, "effectflic\\Promote.flc");
  m_pPromoteFx = LoadOverlay(path);
  MakeDirPath(path, "effectflic\\Death.flc");
  m_pDeathFx = LoadOverlay(path);
}

void CMissionProc::DeleteEffects() {
  DeleteEffectPrototypes();
  DeleteAndNull(m_pItemFx);
  DeleteAndNull(m_pCardLvUpFx);
  DeleteAndNull(m_pPromoteFx);
  DeleteAndNull(m_pDeathFx);
}

void CMissionProc::DeleteEffectPrototypes() { m_effects.Free(); }

namespace {

// A hidden actor shows itself for its motion and hides again on every way out.
class HiddenForMotion {
 public:
  // Only an exact Hidden status is lifted; the unit must outlive this object, which writes Hidden
  // back over whatever status it has by then.
  explicit HiddenForMotion(CBattleUnit* u) : m_pUnit(u), m_bHidden(u->m_nStatus == kStatusHidden) {
    if (m_bHidden) u->m_nStatus = kStatusNone;
  }
  ~HiddenForMotion() {
    if (m_bHidden) m_pUnit->m_nStatus = kStatusHidden;
  }
  HiddenForMotion(const HiddenForMotion&) = delete;
  HiddenForMotion& operator=(const HiddenForMotion&) = delete;

 private:
  CBattleUnit* m_pUnit;
  bool m_bHidden;
};

void ShowMissing(const char* format, const std::string& name) {
  char text[kPathBufferSize + 64];
  std::snprintf(text, sizeof text, format, name.c_str());
  MessageBoxA(nullptr, text, "Error", MB_OK);
}

// The phases of a career's special card; false when a file is missing (the
// box naming it shown).
bool PlayCareerPhases(CBattleUnit* A, int index) {
  char folder[kPathBufferSize];
  char palette[kPathBufferSize];
  if (!MakeDirPath(folder, "effectflic\\CareerAni\\R") ||
      !MakeFullPath(palette, "Role\\%s", SidePaletteName(A->m_nSide)))
    return false;
  const std::string base = CareerCardBaseName(folder, A->m_nCareer, index);
  // The unit only borrows each phase's sprite and overlay; these two pointers bring its own back
  // before the borrowed ones are deleted.
  CGoxBmp* keptSprite = A->m_pCurSprite;
  CGoxAlpha* keptOverlay = A->m_pOverlay;
  A->m_bOverlayShown = 0;
  const bool mirrored = A->m_sFacing == 3 || A->m_sFacing == 9;
  bool ok = true;
  for (int p = 0; ok && p < CareerCardPhases(index); ++p) {
    int d0 = 0, d1 = 0;
    CareerCardDirections(CareerCardDirectionMode(index), p, A->m_sFacing, &d0, &d1);
    const std::string spriteName = CareerCardFileName(base, d0, p, 0, index);
    auto* sprite = new CGoxBmp;
    if (!sprite->LoadFlcScaled(spriteName.c_str(), g_b565, palette, g_nUnitSize, g_nUnitSize)) {
      ShowMissing(g_szNoCareerAnim, spriteName);
      delete sprite;
      ok = false;
      break;
    }
    sprite->m_bLoop = FALSE;
    A->SetSprite(sprite);
    CGoxAlpha* effect = nullptr;
    // Card 10 has a sprite but no effect layer, so no file is asked for and no error box appears.
    if (index != 10) {
      const std::string effectName = CareerCardFileName(base, d1, p, 1, index);
      effect = new CGoxAlpha;
      const BOOL loaded = mirrored ? effect->LoadFlcMirroredScaled(effectName.c_str(), palette)
                                   : effect->LoadFlcScaled(effectName.c_str(), g_b565, palette);
      if (!loaded) {
        ShowMissing(g_szNoCareerMask, effectName);
        // No break here: ok keeps the frame loop from running, while the restoring and deleting
        // below still take place.
        ok = false;
      } else {
        if (effect->m_pGox) effect->m_pGox->m_bLoop = FALSE;
        A->m_pOverlay = effect;
        A->m_bOverlayShown = 1;
      }
    }
    // A frame the map drew without moving the sprite on means it never will.
    while (ok && !SpriteDone(A->m_pCurSprite) && PresentBattleFrame()) {
      if (A->m_pCurSprite->m_nState == 1) break;
    }
    // Restoring must come before the deletes, or the unit would be drawn from freed memory.
    A->SetSprite(keptSprite);
    A->m_pOverlay = keptOverlay;
    delete sprite;
    delete effect;
  }
  A->m_pOverlay = keptOverlay;
  A->SetSprite(keptSprite);
  return ok;
}

}  // namespace

// Plays the action only; PerformAction pays the costs and applies the damage around it. The actor
// turns to the tile and comes into view, then the kind picks a plain motion, the career phases or
// a cloned spell effect.
void CMissionProc::PlayCardAttack(CRealMagic* card, int kind, POINT tile, CBattleUnit* A) {
  if (!A) return;
  A->FaceTile(&tile);
  SlideViewTo(A->m_ptTile);
  HiddenForMotion shown(A);
  switch (kind) {
    case kActionPhysical: A->PlayJobCardMotion(2, this, nullptr, nullptr); break;
    case kActionSpecial: {
      ShowCardBanner(card, 1, A);
      const CRealMagic* job = A->m_pJobCard;
      if (!job) {
        MessageBoxA(nullptr, g_szNoJobCard, "Error", MB_OK);
        return;
      }
      // An index past the animation tables (a damaged card file) has no motion.
      const int index = job->m_nListIndex;
      if (index < 0 || index >= kCareerCardCount) return;
      char sound[kPathBufferSize];
      CDS_Buffer* voice = nullptr;
      if (MakeFullPath(sound, "slg_sound\\t%02d.wav", index)) voice = PlaySoundFx(sound, FALSE);
      if (PlayCareerPhases(A, index)) SlideViewTo(tile);
      ReleaseSoundFx(&voice);
      break;
    }
    case kActionMagic: {
      if (!card) return;
      // Looked up before the banner, so a card without an effect shows neither banner nor motion;
      // PerformAction still applies its damage afterwards.
      CBaseEffect* prototype = FindEffectPrototype(m_effects, card->m_nListIndex);
      if (!prototype) return;
      ShowCardBanner(card, 2, A);
      // The prototype stays in the table for later casts; this cast owns the clone and deletes it
      // after the motion.
      CBaseEffect* effect = prototype->Clone();
      if (!effect) return;
      effect->Create();
      if (card->m_nListIndex == 40) {
        // The same cells as ForLineUnits walks, so the effect covers the cells whose units are
        // hit.
        if (auto* fire = dynamic_cast<CFireLevel3*>(effect))
          for (POINT cell : LineCells(A->m_ptTile, tile, card->m_sSize)) fire->m_arCells.Add(cell);
      }
      A->PlayJobCardMotion(3, this, effect, &tile);
      delete effect;
      break;
    }
    default: break;
  }
}

// Holds the banner over the battle until its time is up. The kind must match the pointer: 1 and 2
// read it as CRealMagic, 3 as CRealAst, and the static casts check nothing.
void CMissionProc::ShowCardBanner(const void* card, int kind, CBattleUnit* U) {
  if (!card || !U || kind < 1 || kind > 3) return;
  SlideViewTo(U->m_ptTile);
  const POINT at = UnitScreenPoint(U);
  static const char* const kBanners[3] = {"mainui\\cd03.bmp", "mainui\\cd02.bmp", "mainui\\cd04.bmp"};
  CDibBmp banner;
  LoadPackageBitmap(&banner, kBanners[kind - 1], 0);
  CDibBmp* face = nullptr;
  CString name, text;
  if (kind == 3) {
    const auto* skill = static_cast<const CRealAst*>(card);
    face = CreateSkillCardFace(skill);
    name = skill->m_strName;
    text = skill->m_strText2;
  } else {
    const auto* magic = static_cast<const CRealMagic*>(card);
    face = kind == 1 ? CreateJobCardFace(magic) : CreateMagicCardFace(magic);
    name = magic->m_strName;
    text = magic->m_strText2;
  }
  if (banner.m_lpDDS) {
    CSingleTextView nameBox;
    nameBox.Create(RECT{32, 138, 112, 168}, 0, 0, RGB(255, 255, 255));
    nameBox.AddString(name);
    nameBox.UpdateTo(banner.m_lpDDS);
    CTextView textBox;
    textBox.Create(RECT{119, 58, 249, 151}, 0, 0, RGB(255, 255, 255));
    textBox.AddString(text);
    textBox.UpdateTo(banner.m_lpDDS);
  }
  CGoxAlpha flash;
  char path[kPathBufferSize];
  if (MakeDirPath(path, "effectflic\\flash.flc") && flash.LoadFlc(path, g_b565, nullptr) && flash.m_pGox) {
    flash.m_pGox->m_bLoop = FALSE;
    flash.m_pGox->m_nDelay = 100;
  }
  CDS_Buffer* sound = nullptr;
  if (MakeFullPath(path, "%s", "slg_sound\\p21.wav")) sound = PlaySoundFx(path, FALSE);
  RECT screen{0, 0, 640, 480};
  BattleFrameDraws draws;
  // The callback holds references to this function's locals, which works only because the frame
  // loop below ends before they go.
  draws.beforeBar = [&] {
    IDirectDrawSurface7* back = battle::Back();
    battle::DrawPicture(&banner, at.x - 29, at.y - 172, back, true);
    battle::DrawPicture(face, at.x, at.y - 120, back, false);
    if (!flash.m_pGox) return;
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    // The flash writes straight into the pixels, which needs the lock; a failed lock skips the
    // flash for this frame only.
    if (back->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) != DD_OK) return;
    // maxX and maxY are the last column and row, while a RECT ends one past: a maxX of 63 gives a
    // width of 64.
    RECT src{0, 0, flash.m_pGox->m_Header.maxX + 1, flash.m_pGox->m_Header.maxY + 1};
    LONG x = at.x, y = at.y - 120;
    // Trims the source and the position to the screen; Unlock stays outside the test, since it is
    // due even when nothing is left to draw.
    if (Clip(&x, &y, &src, &screen)) flash.DrawClip(&sd, &src, int(x), int(y));
    back->Unlock(nullptr);
  };
  // The banner stays for at least g_nShowDlgSpeed milliseconds and until the flash has ended,
  // whichever is later. Unsigned subtraction keeps the elapsed time right when the tick count
  // wraps.
  const DWORD start = GetTickCount();
  while (PresentBattleFrame(draws)) {
    // The flash has played, or never can (missing or empty).
    if (GetTickCount() - start >= DWORD(g_nShowDlgSpeed) && SpriteDone(flash.m_pGox)) break;
  }
  ReleaseSoundFx(&sound);
  delete face;
}

void CMissionProc::CheckLevelUp(CBattleUnit* U) {
  if (!U || !U->PromoteLevel()) return;
  SlideViewTo(U->m_ptTile);
  char path[kPathBufferSize];
  CDS_Buffer* sound = nullptr;
  if (MakeFullPath(path, "%s", "slg_sound\\p03.wav")) sound = PlaySoundFx(path, FALSE);
  PlayBattleOverlay(m_pPromoteFx, U->m_ptTile);
  ReleaseSoundFx(&sound);
}

namespace {

bool Petrified(const CBattleUnit* u) { return (u->m_nStatus & kStatusPetrified) != 0; }

// The units on the map of the player list or the computer list.
std::vector<CBattleUnit*> UnitsOfSide(bool players) {
  std::vector<CBattleUnit*> out;
  if (!g_pGameWorld) return out;
  const CArray<int, int>& list = players ? g_pGameWorld->m_arPlayerIdx : g_pGameWorld->m_arComputerIdx;
  for (int i = 0; i < list.GetSize(); ++i)
    if (CBattleUnit* u = GetUnitByIndex(list[i]); u && u->m_bOnMap) out.push_back(u);
  return out;
}

// The owner's side or the other; a third-party owner counts as the computer.
std::vector<CBattleUnit*> SideOf(const CBattleUnit* owner, bool own) {
  // A player asking for its own side gives true == true, the player list; a computer unit asking
  // for the other side gives false == false, the player list again.
  return UnitsOfSide((owner->m_nSide == kSidePlayer) == own);
}

int Capped(int value, int maximum) { return std::min(value, maximum); }

// A stat and its bonus both raised by b.
void RaiseWithBonus(int* stat, int* bonus, int b) {
  *stat += b;
  *bonus += b;
}

}  // namespace

// Runs one auxiliary skill: O owns it and X is the unit facing it. The id gives a rule and a gate,
// the rule and level give a chance, and each case rolls and then changes stats, statuses or the
// factors the next damage reads. Early returns skip the closing level check; a failed roll does
// not.
void CMissionProc::ApplySkill(CRealAst* S, CBattleUnit* X, CBattleUnit* O, int kind) {
  if (!S || !X || !O) return;
  plat::srand(GetTickCount());
  const int id = SkillIdOf(S);
  const int rule = SkillRuleOf(id);
  if (rule < 0) return;
  // The owner must be alive, the two must differ and neither may be petrified; a fallen X is
  // accepted for skill id 26 alone.
  if (O->m_nHP <= 0 || Petrified(X) || Petrified(O) || X == O || (X->m_nHP <= 0 && id != 26)) return;
  const int gate = SkillGateOf(id);
  // Gate 4 admits every kind of action; another gate must equal the kind in progress.
  if (gate != 4 && gate != kind) return;
  const int L = S->m_nLevel;
  auto fires = [&](int chance) {
    // The roll is 0 to 99, so a chance of 30 passes on 0 to 29 and 100 passes every time. The
    // banner appears only for a roll that passes.
    if (plat::rand() % 100 >= chance) return false;
    ShowCardBanner(S, 3, O);
    return true;
  };
  auto gainShown = [&](CBattleUnit* u, int* value, int maximum, int add, ITEMTYPE row) {
    const int before = *value;
    *value = Capped(*value + add, maximum);
    // Shows what was really gained: 95 of 100 plus 10 shows 5.
    m_tip.ShowItem(row, *value - before, UnitScreenPoint(u));
  };
  const int chance = SkillChance(rule, L);
  switch (rule) {
    case 0:
      if (fires(chance)) {
        const int last = m_nLastExp;
        // With last = 100, level 5 adds 200 + 50 = 250, level 10 adds 450 + 50 = 500 and level 12
        // adds 2 + 450 + 50 = 502, so levels past 10 count little.
        m_nExpShare += L <= 10 ? ((L - 1) * last) / 2 + last / 2 : ((L - 10) * last) / 100 + (9 * last) / 2 + last / 2;
      }
      break;
    case 1:
      if (fires(chance)) {
        const int a = O->m_nAttack;
        const int b = L <= 10 ? a / 5 + ((L - 1) * a) / 10 : a / 5 + ((L - 10) * a) / 100 + (9 * a) / 10;
        RaiseWithBonus(&O->m_nAttack, &O->m_nBonusAttack, b);
        m_tip.ShowItem(kItemAttack, b, UnitScreenPoint(O));
      }
      break;
    case 2:
      // Passing false keeps skills out of the extra blow, so it cannot set off this rule again and
      // recurse.
      if (fires(chance)) PerformAction(nullptr, kActionPhysical, X, O, false);
      break;
    case 3:
      if (fires(chance)) {
        X->StartHurtAnim();
        m_tip.ShowDamage(kDamageHit, X->m_nHP, X);
        X->m_nHP = 0;
      }
      break;
    case 4:
      // The halving is whole-number: level 7 gives 3 + 0.5 = 3.5, and level 10 or more gives 5.5.
      // ApplyDamage uses the factor for one plain or special hit and resets it to 1.
      if (fires(chance)) m_fPhysFactor = float(std::min(L, 10) / 2) + 0.5f;
      break;
    case 5:
      if (X->m_nSide != O->m_nSide && O->m_pJobCard && fires(chance))
        PerformAction(O->m_pJobCard, kActionSpecial, X, O, false);
      break;
    case 6:
      // PerformAction misses while its 0 to 99 roll is not above the evasion, so 100 more makes a
      // unit with an evasion of 0 or higher impossible to hit.
      if (fires(chance)) RaiseWithBonus(&O->m_nEvasion, &O->m_nBonusEvasion, 100);
      break;
    case 7:
      if (fires(chance))
        for (CBattleUnit* u : SideOf(O, false)) {
          if (!u->m_bParticipate) continue;
          SlideViewTo(u->m_ptTile);
          u->StartHurtAnim();
          // A quarter rounded down never takes the last point: 3 HP lose 0, 10 lose 2.
          const int loss = u->m_nHP / 4;
          m_tip.ShowDamage(kDamageHit, loss, u);
          u->m_nHP -= loss;
        }
      break;
    case 8:
    case 9:
      if (fires(chance)) {
        const int d = O->m_nDefence;
        const int b = ((L - 1) * d) / 100 + (rule == 8 ? d : d / 2);
        RaiseWithBonus(&O->m_nDefence, &O->m_nBonusDefence, b);
        m_tip.ShowItem(kItemDefence, b, UnitScreenPoint(O));
      }
      break;
    case 10:
      if (fires(chance)) {
        const int n = std::max(X->m_nHP / 20, 1);
        X->StartHurtAnim();
        m_tip.ShowDamage(kDamageHit, n, X);
        X->m_nHP -= n;
        O->m_nHP += n;  // no cap, as the rule has it
        m_tip.ShowItem(kItemHP, n, UnitScreenPoint(O));
      }
      break;
    case 11:
      if (fires(chance)) {
        X->m_nStatus = kStatusPetrified;
        X->m_nStatusTurns = (L - 1) / 10 + 2;
        X->ResetSprite(1);
      }
      break;
    case 12:
    case 30:
      if (fires(chance)) {
        // Rule 12 reveals the computer's units whoever owns the skill; rule 30 reveals the side
        // opposite the owner.
        for (CBattleUnit* u : rule == 12 ? UnitsOfSide(false) : SideOf(O, false)) {
          if (u->m_nStatus == kStatusHidden) u->m_nStatus = kStatusNone;
          SlideViewTo(u->m_ptTile);
          m_tip.ShowItem(kItemCureHidden, 0, UnitScreenPoint(u));
        }
      }
      break;
    case 13:
    case 27:
      if (fires(chance)) {
        X->m_nStatus = kStatusPoisoned;
        X->m_nStatusTurns = rule == 13 ? 5 : 3;
      }
      break;
    case 14:
      if (fires(chance))
        for (CBattleUnit* u : SideOf(O, true)) {
          SlideViewTo(u->m_ptTile);
          if (u->m_nStatus == kStatusPetrified || u->m_nStatus == kStatusPoisoned || u->m_nStatus == kStatusCursed) {
            if (u->m_nStatus == kStatusPetrified) u->ResetSprite(0);
            u->m_nStatus = kStatusNone;
            u->m_nStatusTurns = 0;
          }
          for (ITEMTYPE row : {kItemCurePetrify, kItemCurePoison, kItemCureCurse})
            m_tip.ShowItem(row, 0, UnitScreenPoint(u));
        }
      break;
    case 15:
      // The roll comes first here, so the banner can show with no healing after it. Adding the
      // whole maximum lets the cap fill the HP up.
      if (fires(chance) && O->m_nHP <= O->m_nMaxHP / 10) gainShown(O, &O->m_nHP, O->m_nMaxHP, O->m_nMaxHP, kItemHP);
      break;
    case 16:
      // Shares of the maximum MP: 30 percent at level 1, rising to 59 at level 30 and above. No
      // number is shown, and a third-party owner gives nothing.
      if (fires(chance) && O->m_nSide != kSideThird)
        for (CBattleUnit* u : SideOf(O, true))
          u->m_nMP = Capped(u->m_nMP + ((std::min(L, 30) + 29) * u->m_nMaxMP) / 100, u->m_nMaxMP);
      break;
    case 17:
      if (fires(chance)) gainShown(O, &O->m_nMP, O->m_nMaxMP, ((L + 29) * O->m_nMP) / 100, kItemMP);
      break;
    case 18:
      if (fires(chance)) m_fMagicFactor = 3.0f;
      break;
    case 19:
      if (fires(chance))
        for (CBattleUnit* u : SideOf(O, true)) {
          SlideViewTo(u->m_ptTile);
          // Level 10 doubles the current MP and level 40 makes it five times as large, up to the
          // maximum.
          gainShown(u, &u->m_nMP, u->m_nMaxMP, (std::min(L, 40) * u->m_nMP) / 10, kItemMP);
        }
      break;
    case 20:
      if (kind == 3 && fires(chance)) m_bAutoMiss = 1;
      break;
    case 21:
      if (fires(chance))
        for (CBattleUnit* u : SideOf(O, true)) {
          SlideViewTo(u->m_ptTile);
          gainShown(u, &u->m_nHP, u->m_nMaxHP, u->m_nHP / 10, kItemHP);
        }
      break;
    case 22:
      if (fires(chance)) gainShown(O, &O->m_nHP, O->m_nMaxHP, O->m_nHP / 5, kItemHP);
      break;
    case 23:
      if (fires(chance)) m_fPhysFactor = float(std::min(L, 20)) * 0.1f + 3.0f;
      break;
    case 24:
      if (O->m_nHP <= O->m_nMaxHP / 10 && fires(chance)) {
        O->m_nHP = 0;
        X->m_nHP = 0;
      }
      break;
    case 25:
      if (fires(chance))
        for (CBattleUnit* u : SideOf(O, false)) {
          u->m_nStatus = kStatusPoisoned;
          u->m_nStatusTurns = 3;
        }
      break;
    case 28:
      // Whole-number division leaves two steps: 2.0 up to level 20, 3.0 from level 21.
      if (fires(chance)) m_fPhysFactor = m_fMagicFactor = float((std::min(L, 30) - 1) / 20 + 2);
      break;
    case 29:
      if (fires(chance)) {
        // O gains the full fifth even when X has less: with a maximum of 100 and 8 HP, X drops to
        // 0 and O gains 20, up to its own maximum.
        const int n = X->m_nMaxHP / 5;
        X->m_nHP = std::max(X->m_nHP - n, 0);
        O->m_nHP = Capped(O->m_nHP + n, O->m_nMaxHP);
      }
      break;
    default: break;  // 26: nothing
  }
  CheckLevelUp(O);
}
