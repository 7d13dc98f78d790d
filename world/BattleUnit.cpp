/*
 * Turns a battle unit's experience into levels, ends its temporary bonuses, and plays its attack,
 * cast and hurt animations with their sounds. The sprites come from the career animation set,
 * picked by column and facing; the current sprite and overlay kept in the unit are what the draw
 * methods show. A card motion runs its own loop, redrawing the whole map until each sprite reports
 * its end, so the caller waits until it is over. Level gains raise base and current values
 * together, which keeps a running bonus intact until it is subtracted again.
 */
#include "world/BattleUnit.h"

#include <algorithm>

#include "effects/BaseEffect.h"
#include "effects/EffectLoops.h"
#include "frame/PathHelpers.h"
#include "frame/SoundFx.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "map/Map.h"
#include "vantrel/directdraw.h"
#include "vantrel/sound.h"
#include "win32/win_api.h"
#include "world/RealCards.h"

CBattleUnit::~CBattleUnit() { delete m_pHurtVoice; }

bool CBattleUnit::Setup(int career, int index, int side) { return CUnitCharactor::Setup(career, index, side); }

bool IsVoiceCareer(int c) {
  return (c >= 0 && c <= 8) || c == 15 || c == 16 || c == 18 || c == 20 || c == 25 || (c >= 40 && c <= 53);
}

// ---- level-up and bonuses ---------------------------------------------------

namespace {

// A career group's growth per level gained; move is (r + g) / 3 when set.
struct Growth {
  int attack, defence, evasion, mp;
  bool move;
  bool evasionPercent;
};

// Returns false and leaves the output untouched for a career without a row. A career that gains
// nothing here, such as 13, still has an all-zero row, because PromoteLevel reports a missing one
// as an error.
bool GrowthOf(int career, Growth* out) {
  struct Row {
    std::initializer_list<int> careers;
    Growth g;
  };
  static const Row rows[] = {
      {{0, 40}, {4, 0, 0, 0, false, false}},      {{1, 44}, {5, 2, 0, 0, false, false}},
      {{2, 45}, {18, 0, 0, 40, false, false}},    {{3, 23, 46}, {20, 12, 0, 0, false, false}},
      {{4, 41}, {0, 4, 0, 0, false, false}},      {{5, 42}, {0, 8, 0, 0, false, false}},
      {{6, 43}, {0, 0, 1, 0, false, false}},      {{7, 9, 48}, {0, 0, 0, 0, true, false}},
      {{8, 51}, {5, 0, 0, 15, false, false}},     {{10}, {14, 0, 0, 0, true, false}},
      {{11}, {0, 0, 0, 15, false, false}},        {{12}, {0, 0, 2, 56, false, false}},
      {{13, 15, 50}, {0, 0, 0, 0, false, false}}, {{14}, {25, 0, 0, 60, false, false}},
      {{16, 47}, {0, 0, 0, 7, false, false}},     {{17}, {0, 0, 0, 8, false, false}},
      {{18, 52}, {0, 9, 0, 38, false, false}},    {{19}, {0, 0, 0, 21, false, false}},
      {{20, 49}, {0, 0, 2, 0, false, false}},     {{21}, {10, 0, 0, 21, false, false}},
      {{22}, {10, 0, 0, 0, false, false}},        {{24}, {25, 10, 0, 0, false, false}},
      {{25, 53}, {0, 0, 0, 56, false, true}},     {{26}, {15, 0, 1, 0, false, false}},
      {{29}, {5, 0, 0, 0, false, false}},         {{30}, {5, 5, 0, 0, false, false}},
      {{31}, {0, 0, 1, 30, false, false}},        {{32}, {15, 0, 0, 50, false, false}},
  };
  for (const Row& r : rows)
    if (std::find(r.careers.begin(), r.careers.end(), career) != r.careers.end()) {
      *out = r.g;
      return true;
    }
  return false;
}

}  // namespace

// Each full 100 experience is one level and the remainder is kept. At the cap the surplus hundreds
// are lost: level 98 with 350 experience gains one level, not three, and keeps 50.
int CBattleUnit::PromoteLevel() {
  if (m_nLevel >= 99 || m_nExp < 100) return 0;
  int g = m_nExp / 100;
  if (m_nLevel + g > 99) g = 99 - m_nLevel;
  // Taken from the old level, so it has to come before the level is raised. At level 3 gaining one
  // level, r is 2 and the move growth is (2 + 1) / 3 = 1; at level 1 it is 0.
  const int r = (m_nLevel - 1) % 4;
  m_nLevel += g;
  m_nExp %= 100;
  Growth gr{};
  if (GrowthOf(m_nCareer, &gr)) {
    // Adding the same amount to both values preserves their difference, so ExpireBuffs can still
    // subtract exactly the bonus that was added.
    auto raise = [](int* base, int* now, int by) {
      *base += by;
      *now += by;
    };
    raise(&m_nBaseAttack, &m_nAttack, gr.attack * g);
    raise(&m_nBaseDefence, &m_nDefence, gr.defence * g);
    if (gr.evasionPercent) {
      // Each value grows by g percent of itself, rounded down: 250 with two levels gains 5, while
      // 40 with one level gains nothing.
      m_nEvasion += m_nEvasion * g / 100;
      m_nBaseEvasion += m_nBaseEvasion * g / 100;
    } else {
      raise(&m_nBaseEvasion, &m_nEvasion, gr.evasion * g);
    }
    if (gr.move) raise(&m_nBaseMove, &m_nMove, (r + g) / 3);
    m_nMaxMP += gr.mp * g;
  } else if (m_nCareer >= 0) {
    // Only the career's own growth is missed; the hit points, magic points and skill level below
    // still rise.
    OutputDebugStringA("error in promote level");
  }
  if (m_nHPGrowth < 1) m_nHPGrowth = 0;
  m_nMaxHP += g * m_nHPGrowth;
  // This comes on top of the career's own growth, so career 2 gains 40 + 15 = 55 for each level.
  m_nMaxMP += 15 * g;
  if (m_pSkillInUse) m_pSkillInUse->m_nLevel += g;
  return 1;
}

// The three arrays must list the stats in the same order, since one index ties a bonus to its
// counter and its stat. A bonus whose counter starts at 0 survives the first call and is taken off
// the stat by the second.
int CBattleUnit::ExpireBuffs() {
  int* bonus[4] = {&m_nBonusAttack, &m_nBonusDefence, &m_nBonusEvasion, &m_nBonusMove};
  int* turns[4] = {&m_nBonusAttackTurns, &m_nBonusDefenceTurns, &m_nBonusEvasionTurns, &m_nBonusMoveTurns};
  int* stat[4] = {&m_nAttack, &m_nDefence, &m_nEvasion, &m_nMove};
  for (int i = 0; i < 4; ++i)
    if (*bonus[i] != 0) ++*turns[i];
  for (int i = 0; i < 4; ++i)
    if (*turns[i] >= 2) {
      *stat[i] -= *bonus[i];
      *bonus[i] = 0;
      *turns[i] = 0;
    }
  return 0;
}

// ---- sprites and motions ----------------------------------------------------

CGoxBmp* CBattleUnit::ColumnSprite(int column) const {
  const CCareerAni* a = m_pCareerAni;
  if (!a) return nullptr;
  const bool front = m_sFacing == 1 || m_sFacing == 3;
  switch (column) {
    case 0: return front ? a->m_pStandFront : a->m_pStandBack;
    case 1: return front ? a->m_pStartFront : a->m_pStartBack;
    case 2: return front ? a->m_pAttackFront : a->m_pAttackBack;
    case 3: return front ? a->m_pCastFront : a->m_pCastBack;
    case 4: return front ? a->m_pHurtFront : a->m_pHurtBack;
    case 5: return front ? a->m_pEndFront : a->m_pEndBack;
    default: return nullptr;
  }
}

// Any column other than 3 uses the attack set. Facings 9 and 3 reuse the back and front files of
// facings 7 and 1, mirrored at load. The result is cached in the career animation, not in the
// unit, so the unit must not delete it.
CGoxAlpha* CBattleUnit::ColumnOverlay(int column) {
  CCareerAni* a = m_pCareerAni;
  if (!a) return nullptr;
  // Slots: facing 7, facing 1, facing 9 (mirrored), facing 3 (mirrored).
  int slot;
  switch (m_sFacing) {
    case 7: slot = 0; break;
    case 1: slot = 1; break;
    case 9: slot = 2; break;
    case 3: slot = 3; break;
    default: return nullptr;
  }
  CGoxAlpha** overlays = column == 3 ? a->m_pCastOverlay : a->m_pAttackOverlay;
  const bool front = m_sFacing == 1 || m_sFacing == 3;
  const CString& name = column == 3 ? (front ? a->m_strCastAltFront : a->m_strCastAltBack)
                                    : (front ? a->m_strAttackAltFront : a->m_strAttackAltBack);
  if (name.IsEmpty()) return nullptr;
  if (!overlays[slot]) {
    auto* o = new CGoxAlpha;
    char path[kPathBufferSize];
    if (MakeFullPath(path, "role\\%s", name.GetString())) {
      if (slot >= 2)
        o->LoadFlcMirroredScaled(path, nullptr);
      else
        o->LoadFlcScaled(path, g_b565, nullptr);
    }
    if (o->m_pGox) o->m_pGox->m_bLoop = FALSE;
    // Stored even when the path could not be built, so the load is attempted only once for each
    // slot.
    overlays[slot] = o;
  }
  return overlays[slot];
}

void CBattleUnit::SetStandSprite() {
  if (!m_bActed) ResetSprite(0);
}

// Remembers the current sprite for EndHurtAnim to put back. The calls must come in pairs: a second
// start before the end would remember the hurt sprite instead.
void CBattleUnit::StartHurtAnim() {
  m_pKeptSprite = m_pCurSprite;
  SetSprite(ColumnSprite(4));
  if (m_pCurSprite) m_pCurSprite->m_bLoop = FALSE;
  ReleaseSoundFx(&m_pHurtVoice);
  char path[kPathBufferSize];
  if (MakeFullPath(path, IsVoiceCareer(m_nCareer) ? "sound\\p32.wav" : "sound\\p29.wav"))
    m_pHurtVoice = PlaySoundFx(path, FALSE);
}

void CBattleUnit::EndHurtAnim() {
  SetSprite(m_pKeptSprite);
  m_pKeptSprite = nullptr;
  ReleaseSoundFx(&m_pHurtVoice);
}

// The mark value 2 is the one IsAttackRangeCell looks for, so the two must change together.
void CBattleUnit::MarkAttackRange() {
  if (g_pCurMap) g_pCurMap->MarkRange(m_ptTile, m_nAttackRange, 2, 0);
}

bool IsAttackRangeCell(POINT cell) { return g_pCurMap && g_pCurMap->GetHighlight(cell) == 2; }

// Units of any other side skip the common arrival handling altogether.
void CBattleUnit::OnArrive() {
  if (m_nSide == 0) CUnitCharactor::OnArrive();
}

namespace {

// One pass of the motion: the map with the unit, the bar, the frame shown.
// False when nothing could be drawn: the sprites would never move on.
bool PresentMotionFrame() {
  if (!g_lpDD || !g_lpDD->m_lpDDSBack || !g_pCurMap) return false;
  DDSURFACEDESC2 sd{};
  // DirectDraw rejects the Lock call unless the structure's size is filled in first.
  sd.dwSize = sizeof sd;
  if (g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) != DD_OK) return false;
  g_pCurMap->Draw(&sd);
  // The surface has to be unlocked before the frame is shown, as DirectDraw will not flip or blit
  // a locked surface.
  g_lpDD->m_lpDDSBack->Unlock(nullptr);
  if (g_pfnEffectBarUpdate) g_pfnEffectBarUpdate();
  g_lpDD->UpdateFrontBuf(nullptr, nullptr);
  return true;
}

void Rewind(CGoxBmp* g) {
  if (g) g->RewindCursor();
}

// A sprite that can reach its end: loaded, with frames.
bool Playable(const CGoxBmp* g) { return g && g->m_nState != 0 && g->GetFrameCount() > 0; }

}  // namespace

// A full-screen effect needs no cell; any other effect is skipped when the cell is null.
void CBattleUnit::PlayEffect(CBaseEffect* effect, const POINT* cell) {
  ResetSprite(1);
  // The loops skip the effect when no work surface can be made.
  if (IsFullScreenEffectId(effect->GetMagicID()))
    PlayEffectFullScreen(effect);
  else if (cell)
    PlayEffectOnMarker(effect, *cell);
  ResetSprite(0);
}

// Steps through four sprites: stand, start, attack or cast, and end. The phase counts the sprites
// that have finished, and each case sets up the next one. The effect plays between the third and
// fourth, so it is skipped if the motion breaks off earlier. Status 8 plays nothing.
void CBattleUnit::PlayJobCardMotion(int kind, void*, CBaseEffect* effect, const POINT* cell) {
  if (m_nStatus == 8) return;
  SetSprite(ColumnSprite(0));
  m_pOverlay = nullptr;
  if (m_pCurSprite) m_pCurSprite->m_bLoop = FALSE;
  char voicePath[kPathBufferSize];
  const bool voiced = MakeFullPath(voicePath, IsVoiceCareer(m_nCareer) ? "sound\\p33.wav" : "sound\\p30.wav");
  CDS_Buffer* voice = nullptr;
  int phase = 0;
  // A missing sprite, or a unit the map does not draw, never finishes: the
  // motion ends at once.
  while (phase < 4 && Playable(m_pCurSprite) && m_pDrawEntry) {
    if (!PresentMotionFrame()) break;
    // Still only rewound: the map did not draw the unit, so it never would.
    if (m_pCurSprite->m_nState == 1) break;
    // State 3 marks a sprite that has reached its end; until then the same phase is drawn again.
    if (m_pCurSprite->m_nState != 3) continue;
    // The finished sprite and its overlay are rewound before being swapped out, so their next use
    // starts at the first frame instead of already ended.
    Rewind(m_pCurSprite);
    if (m_pOverlay) Rewind(m_pOverlay->m_pGox);
    switch (phase++) {
      case 0:
        SetSprite(ColumnSprite(1));
        m_pOverlay = nullptr;
        break;
      case 1: {
        if (voiced && !voice) voice = PlaySoundFx(voicePath, FALSE);
        const int column = kind == 3 ? 3 : 2;
        SetSprite(ColumnSprite(column));
        m_pOverlay = ColumnOverlay(column);
        // Brings the target cell into view one phase ahead of the effect that plays on it.
        if (effect && cell && g_pCurMap) g_pCurMap->CenterOn(*cell, 1);
        break;
      }
      case 2:
        if (effect) PlayEffect(effect, cell);
        SetSprite(ColumnSprite(5));
        m_pOverlay = nullptr;
        break;
      default: break;
    }
  }
  // Reached however the loop ends, so the voice is released after an early break too.
  ReleaseSoundFx(&voice);
  SetSprite(ColumnSprite(0));
  // Undoes the switch to single play made at the start, so the unit's stand animation repeats
  // again.
  if (m_pCurSprite) m_pCurSprite->m_bLoop = TRUE;
  m_pOverlay = nullptr;
}

// ---- drawing ----------------------------------------------------------------

void CBattleUnit::DrawOverlay(DDSURFACEDESC2* sd, RECT* clip, POINT pos) {
  // The overlay appears only while the fixed frame is 0 and m_nDbValue7 lies between 0 and 5.
  if (!m_pOverlay || m_nFixedFrame != 0 || m_nDbValue7 < 0 || m_nDbValue7 > 5) return;
  if (clip)
    m_pOverlay->DrawClip(sd, clip, pos.x, pos.y);
  else
    m_pOverlay->Draw(sd, pos.x, pos.y);
}

void CBattleUnit::Draw(DDSURFACEDESC2* sd, int x, int y) {
  // The unit is drawn first so that the overlay lies on top of it.
  CUnitCharactor::Draw(sd, x, y);
  DrawOverlay(sd, nullptr, POINT{x, y});
}

void CBattleUnit::DrawClip(DDSURFACEDESC2* sd, RECT* clip, POINT* pos) {
  CUnitCharactor::DrawClip(sd, clip, pos);
  // A null clip would make DrawOverlay take its unclipped path, so the overlay is left out
  // instead.
  if (clip && pos) DrawOverlay(sd, clip, *pos);
}
