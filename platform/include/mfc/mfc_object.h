// CObject, the kind test and CPoint.
#pragma once

#include "win32/win_types.h"

class CArchive;

// Root of the game's screens, maps and records. Records serialise by calling
// Serialize directly; no class tags or schemas travel in any file.
class CObject {
 public:
  CObject() = default;
  virtual ~CObject() = default;
  virtual void Serialize(CArchive&) {}

 protected:
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// The kind test: is p a T (or derived from T)?
template <class T, class U>
bool IsKindOf(const U* p) {
  return dynamic_cast<const T*>(p) != nullptr;
}

struct CPoint : POINT {
  CPoint() : POINT{0, 0} {}
  CPoint(LONG x_, LONG y_) : POINT{x_, y_} {}
  CPoint(POINT p) : POINT(p) {}  // NOLINT: implicit like the framework's

  void Offset(LONG dx, LONG dy) {
    x += dx;
    y += dy;
  }
  void Offset(POINT p) { Offset(p.x, p.y); }

  CPoint& operator+=(POINT p) {
    Offset(p);
    return *this;
  }
  CPoint& operator-=(POINT p) {
    Offset(-p.x, -p.y);
    return *this;
  }
  CPoint operator-() const { return CPoint(-x, -y); }

  friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
  friend bool operator!=(const CPoint& a, const CPoint& b) { return !(a == b); }
  friend CPoint operator+(CPoint a, POINT b) { return a += b; }
  friend CPoint operator-(CPoint a, POINT b) { return a -= b; }
};
