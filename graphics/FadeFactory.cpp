/*
 * Maps small kind numbers to new fade and movie-player objects; the factory keeps no pointer to
 * what it makes, so the caller owns the result, and after ReleaseInstance the next GetInstance
 * makes a new factory.
 */
#include "graphics/FadeFactory.h"

#include "graphics/Alpha.h"
#include "graphics/Avi.h"

CFadeFactory* g_pFadeFactory = nullptr;

CFadeFactory* CFadeFactory::GetInstance() {
  if (!g_pFadeFactory) g_pFadeFactory = new CFadeFactory;
  return g_pFadeFactory;
}

void CFadeFactory::ReleaseInstance() {
  delete g_pFadeFactory;
  g_pFadeFactory = nullptr;
}

CAlpha* CFadeFactory::CreateAlpha(int& kind) {
  switch (kind) {
    case 0: return new CAlphaFadeColor;
    case 1: return new CAlphaFadeC2S;
    case 2: return new CAlphaFadeS2C;
    default: return nullptr;
  }
}

CAvi* CFadeFactory::CreateAvi(int& kind) {
  switch (kind) {
    case 0: return new CFadeAviCC;
    case 1: return new CFadeAviSS;
    default: return nullptr;
  }
}
