// The load bench: one effect animation loaded twenty times over into
// separate objects, shown nowhere; the screen stays as it was left.
#pragma once

#include "frame/GameProc.h"

class CGoxBmp;

class CTestFlcProc : public CGameProc {
 public:
  static constexpr int kCopies = 20;

  CTestFlcProc() = default;
  ~CTestFlcProc() override;
  CTestFlcProc(const CTestFlcProc&) = delete;
  CTestFlcProc& operator=(const CTestFlcProc&) = delete;

  void OnBeginProc() override;

  CGoxBmp* m_pAnims[kCopies] = {};  // owned
};
