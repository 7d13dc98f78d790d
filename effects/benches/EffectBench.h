// What the three effect benches share: a table of spell prototypes by
// element, stepped through with keys and the right button, and a status
// line naming the selected one. The benches own their prototypes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dx/dd7.h"
#include "effects/BaseEffect.h"
#include "frame/GameProc.h"
#include "win32/win_types.h"

class CDibBmp;

using EffectRows = std::vector<std::vector<CBaseEffect*>>;

// Prototypes only, six rows in element order: the short set (21) of the
// map and shadow benches and the long set (31) of the manager bench.
EffectRows BuildShortEffectSet();
EffectRows BuildLongEffectSet();

class CEffectBench : public CGameProc {
 public:
  // The DirectInput scan codes the benches read.
  static constexpr int kKeyLeft = 203;
  static constexpr int kKeyRight = 205;
  static constexpr int kKeyEnter = 28;

  CEffectBench() = default;
  ~CEffectBench() override;
  CEffectBench(const CEffectBench&) = delete;
  CEffectBench& operator=(const CEffectBench&) = delete;

  void OnRButtonUp() override { NextEffect(); }

  // Table order, wrapping from the last Light prototype to the first Fire
  // one and back.
  void NextEffect();
  void PrevEffect();
  // "Fire" .. "Light"; empty for any other value.
  static const char* GetElementName(EffectElement e);
  // GDI text on the surface in its current font, transparent background.
  static void DrawSurfaceText(IDirectDrawSurface7* surface, int x, int y, const char* text, COLORREF colour);
  // A blocking play over a still copy of the back surface through an
  // effect manager: a clone of the prototype, created, at (150, 160), until
  // it ends; the clone is deleted after.
  static void PlayWithManager(CBaseEffect* prototype);

  // The selected prototype; null only before the table is built.
  CBaseEffect* Selected() const;
  // The status line of the selection.
  std::string StatusLine() const;

  CDibBmp* m_pBack = nullptr;    // owned
  CDibBmp* m_pSecond = nullptr;  // owned
  EffectRows m_vecEffects;       // owned prototypes
  EffectElement m_eElement = kElementFire;
  int16_t m_nIndex = 0;

 protected:
  // Clears the back surface and makes the table with the selection at its start.
  void BeginWith(EffectRows rows);
  // Left gives PrevEffect, else Right NextEffect.
  void StepByLeftOrRight();
  // The status line at (10, 15) of the back surface in white.
  void DrawStatusLine() const;
  // The background picture opaque at the origin of the back surface.
  void DrawBackPicture() const;
  void FreeTable();
  // The pictures from full paths, replacing those held (an empty path or a
  // missing file: an empty picture; no second path: none).
  void LoadPictures(const std::string& back, const std::string& second = std::string());
};
