/*
 * Loads one animation file into twenty separate objects and frees them on destruction.
 */
#include "effects/benches/TestFlcProc.h"

#include <string>

#include "effects/benches/EffectBenchTexts.h"
#include "frame/PathHelpers.h"
#include "graphics/GoxBmp.h"
#include "vantrel/globals.h"

CTestFlcProc::~CTestFlcProc() {
  for (CGoxBmp*& a : m_pAnims) {
    delete a;
    a = nullptr;
  }
}

void CTestFlcProc::OnBeginProc() {
  const std::string path = MakePath(g_szFlcLoadAnimation);
  for (CGoxBmp*& a : m_pAnims) {
    // Beginning again replaces the earlier copies instead of leaking them.
    delete a;
    a = new CGoxBmp;
    if (!path.empty()) a->LoadFlc(path.c_str(), g_b565, nullptr);
  }
}
