/*
 * Keeps the option values as globals and passes volume changes on to the sound buffers and the one
 * music player; starting a piece applies the stored music volume again.
 */
#include "world/Options.h"

#include "frame/PathHelpers.h"

int g_nShowDlgSpeed = 2000;
int g_nMoveStep = 3;
int g_nMoveSpeed = 60;  // step 3
int g_nSoundVolume = 0;
int g_nMusicVolume = 5000;
CMP3Player g_MusicPlayer;

void SetShowDlgSpeed(int v) { g_nShowDlgSpeed = v; }

void SetMoveSpeed(int v) {
  g_nMoveSpeed = v;
  // A setting of 60 gives 6 - 3 = 3, and 100 or more ends at 1.
  const int step = 6 - v / 20;
  g_nMoveStep = step < 1 ? 1 : step;
}

void SetSoundVolume(int v) {
  g_nSoundVolume = v;
  const int row = v > 10 ? (v < 100 ? v : 100) : 0;
  CDS_Buffer::m_lVolume = row * 50 - 5000;
}

void SetMusicVolume(int v) {
  if (g_MusicPlayer.m_pBasicAudio && v >= 0 && v <= 10000) g_MusicPlayer.m_pBasicAudio->put_Volume(v - 10000);
  CMP3Player::m_lVolume = v - 10000;
}

void PlayMusicLooped(const char* name) {
  g_MusicPlayer.Stop();
  char path[kPathBufferSize];
  if (MakeFullPath(path, "%s", name)) g_MusicPlayer.Initialize(path);
  SetMusicVolume(g_nMusicVolume);
  g_MusicPlayer.Play(TRUE);
}
