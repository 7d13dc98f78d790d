/*
 * Plays the long effect set over one still picture, redrawn with the status line on each update.
 */
#include "effects/benches/TestEffectProc.h"

#include "effects/benches/EffectBenchTexts.h"
#include "frame/PathHelpers.h"
#include "vantrel/input.h"

void CTestEffectProc::OnBeginProc() {
  char path[kPathBufferSize];
  // Without a usable path the loader still runs, with an empty name.
  LoadPictures(MakeDirPath(path, g_szTestEffectPicture) ? path : "");
  BeginWith(BuildLongEffectSet());
}

BOOL CTestEffectProc::OnUpdate() {
  DrawBackPicture();
  DrawStatusLine();
  return TRUE;
}

void CTestEffectProc::OnKeyDown() {
  if (!g_pInput) return;
  if (g_pInput->IsKeyPressed(kKeyLeft)) PrevEffect();
  if (g_pInput->IsKeyPressed(kKeyRight)) NextEffect();
  if (g_pInput->IsKeyPressed(kKeyEnter)) NextEffect();
}
