// Two hand-built paths no effect of the game walks: n points evenly along a
// straight line, and a vertical zig-zag whose swing is drawn anew each wave.
#pragma once

#include "win32/win_types.h"

class C_SimpleLineLocus {
 public:
  C_SimpleLineLocus() = default;
  virtual ~C_SimpleLineLocus();
  C_SimpleLineLocus(const C_SimpleLineLocus&) = delete;
  C_SimpleLineLocus& operator=(const C_SimpleLineLocus&) = delete;

  // n points from (x1, y1), the last one step short of (x2, y2); n below 1
  // leaves no points.
  void Create(int x1, int y1, int x2, int y2, int n);

  POINT* m_pPoints = nullptr;
  int m_nCount = 0;
};

class C_SinLocus {
 public:
  C_SinLocus() = default;
  virtual ~C_SinLocus();
  C_SinLocus(const C_SinLocus&) = delete;
  C_SinLocus& operator=(const C_SinLocus&) = delete;

  // n points from y = 0 down, swinging about x1; waves below 1 means one
  // per 160 pixels of the line, and at least one. n below 1 leaves no points.
  void Create(int x1, int y1, int x2, int y2, int n, int waves);

  POINT* m_pPoints = nullptr;
  int m_nCount = 0;
};
