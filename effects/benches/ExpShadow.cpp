/*
 * Loads its pictures and the short table when the bench begins; each update then repaints the
 * picture before the text that lies over it.
 */
#include "effects/benches/ExpShadow.h"

#include "effects/benches/EffectBenchTexts.h"
#include "frame/PathHelpers.h"

void CExpShadow::OnBeginProc() {
  LoadPictures(MakePath(g_szShadowBackPicture), MakePath(g_szShadowGreyPicture));
  BeginWith(BuildShortEffectSet());
}

BOOL CExpShadow::OnUpdate() {
  DrawBackPicture();
  DrawStatusLine();
  ShadowStep();
  return TRUE;
}
