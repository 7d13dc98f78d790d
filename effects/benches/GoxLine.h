// A wobbly line for the developer benches: ten strokes of 5,000 points made
// from sine waves with random offsets, one stroke drawn per call so that
// successive frames cycle through the ten variants. Nothing in the game
// draws one.
#pragma once

#include <vector>

#include "dx/dd7.h"
#include "win32/win_types.h"

class CGoxLine {
 public:
  static constexpr int kStrokes = 10;
  static constexpr int kStrokePoints = 5000;

  CGoxLine();
  virtual ~CGoxLine() = default;

  // A near-vertical jittering line; jitter 1 or less adds no jitter.
  void MakeWobbleLine(int jitter);
  // An arch across the screen; the value is only stored.
  void MakeArcLine(int value);
  // A slanting wave with the current period and amplitude; the value is
  // only stored.
  void MakeSlantLine(int value);

  // The current stroke's points inside the clip (right and bottom
  // excluded), two pixels wide (x - 1, x) or three (x - 1 .. x + 1), in
  // fixed 5-6-5 colours; then the next stroke. Pixels off the surface are
  // left out.
  void DrawThin(DDSURFACEDESC2* sd, RECT clip);
  void DrawThick(DDSURFACEDESC2* sd, RECT clip);

  // Each channel raised and held at its top, in the current pixel layout.
  static WORD AddColorSaturate(WORD px, BYTE r, BYTE g, BYTE b);

  const POINT& Point(int stroke, int i) const { return m_ptLine[size_t(stroke) * kStrokePoints + size_t(i)]; }

  std::vector<POINT> m_ptLine;
  int m_nStroke = 0;
  int m_nPeriod = 2500;
  int m_nAmplitude = 30;
  int m_nJitter = 1;

 private:
  template <class PutFn>
  void DrawStroke(DDSURFACEDESC2* sd, const RECT& clip, PutFn put);
};
