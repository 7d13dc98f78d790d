// A rising fire on a byte heat map (row 0 the bottom), turned into a 16-bit
// picture through its own palette and blended onto a surface with the
// picture's red as the weight. Its per-cell randomness comes from its own
// generator so a frame costs three cheap steps a cell.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dx/dd7.h"
#include "win32/win_types.h"

class COffScSurface;

class C_FireField {
 public:
  C_FireField() = default;
  ~C_FireField();
  C_FireField(const C_FireField&) = delete;
  C_FireField& operator=(const C_FireField&) = delete;

  // FALSE when the size is not positive or the picture cannot be made.
  BOOL Create(int w, int h);
  void Update();
  // Update, then the blend with the top-left corner at (x, y).
  void Draw(int x, int y, DDSURFACEDESC2* dst);

  // The generator: seed = seed * 1664525 + 1013904223; a value is seed >> 5.
  uint32_t NextRandom() {
    m_nSeed = m_nSeed * 1664525u + 1013904223u;
    return m_nSeed >> 5;
  }
  BYTE Heat(int x, int row) const { return m_pHeat[size_t(row) * size_t(m_nStride) + size_t(x)]; }

  int m_nWidth = 0, m_nHeight = 0;
  COffScSurface* m_pPicture = nullptr;
  BYTE m_aPalette[256][4]{};  // blue, green, red, reserved: 5, 6 and 5 bits once built
  uint32_t m_nSeed = 0;
  int m_nDecayRange = 5;
  int m_nFlareChance = 385;
  int m_nTopHeat = 223;
  int m_nHeatBias = 20;
  int m_nBandWidth = 0;
  int m_nSmoothRadius = 1;
  int m_nSpread = 1;
  int m_nHeatRange = 50;
  int m_nAnimRows = 0;
  BYTE* m_pSeedRow = nullptr;
  BYTE* m_pHeat = nullptr;
  // Heat rows lie the width rounded up to four apart; the map holds that
  // many cells a row, so no row runs past the end.
  int m_nStride = 0;

 private:
  void Release();
  void BuildPalette();
  // Whether the palette holds just what BuildPalette puts there.
  bool PaletteIsRamp() const;
  // The draws of a row's cells from..width-1, in the order they are made,
  // kept in cell order (form 0) or as bytes by column (1, or 2 for a row
  // drawn leftward); the wide form takes eight cells a step, the same draws.
  void DrawSteps(int from, int form);
  void DrawStepsWide(int form);
  // Whether the rows' writes can go many cells a step, and row r's so.
  bool WideRows() const;
  void RiseRowWide(int r, bool leftward);
  void Rise();
  void SeedRow();
  void Paint();

  // A row's draws, cell by cell: the side step (negative to the left) and the decay.
  std::vector<int32_t> m_aOffset, m_aDecay;
  // The same by column for the wide rows, with the heat each cell carries.
  std::vector<int8_t> m_aOffset8;
  std::vector<uint8_t> m_aDecay8, m_aCarried;
};
