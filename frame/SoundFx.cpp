#include "frame/SoundFx.h"

CDS_Buffer* PlaySoundFx(const char* path, BOOL loop) {
  if (!g_lpSound || !g_lpSound->m_pDevice) return nullptr;
  auto* buf = new CDS_Buffer;
  buf->LoadWave(g_lpSound, path, 1);  // a failed load leaves a silent buffer
  buf->Play(loop & 0xFF);
  return buf;
}

void ReleaseSoundFx(CDS_Buffer** pp) {
  if (pp && *pp) {
    delete *pp;
    *pp = nullptr;
  }
}
