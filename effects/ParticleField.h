// Soft 8x8 light blobs falling from the top of the screen, swaying about a
// centre that drifts with a slowly turning wind, each starting again from
// the top when it reaches its own stop line. Nothing is allocated per frame.
#pragma once

#include <cstdint>

#include "dx/dd7.h"
#include "win32/win_types.h"

class C_ParticleField {
 public:
  struct Particle {
    int amplitude;  // pixels of sway
    int period;     // pixels of fall per full sway
    double speed;   // pixels per movement step
    int row;        // blob row 0..5
  };
  struct Pos {
    double x, y;
  };

  C_ParticleField() = default;
  ~C_ParticleField();
  C_ParticleField(const C_ParticleField&) = delete;
  C_ParticleField& operator=(const C_ParticleField&) = delete;

  // Reseeds the shared generator from the tick count, as it always has.
  void Init(int count, int windLimit);
  void Spawn(int i);
  // One frame: release, wind, respawn, draw, move.
  void Update(DDSURFACEDESC2* surface);
  // The blob row added to the 8x8 square at (x, y), cut to the surface.
  void DrawBlob(DDSURFACEDESC2* surface, int x, int y, int row);

  // The drawn column for a position: the screen wrapped into 0..631.
  static int WrapX(double x);

  uint32_t m_nActive = 1;
  uint32_t m_nCount = 0;
  int m_nWindLimit = 0;
  int m_nWindStep = 0;
  double m_dWind = 0;
  DWORD m_dwNow = 0, m_dwLast = 0;
  Particle* m_pParticles = nullptr;
  Pos* m_pPos = nullptr;
  Pos* m_pBase = nullptr;  // x: sway centre, y: stop line
  int64_t m_aBlob[6][64]{};
  int m_nPhase = 1;

 private:
  void Free();
  void ChangeWind();
};
