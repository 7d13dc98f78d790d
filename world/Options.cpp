#include "world/Options.h"

#include "frame/PathHelpers.h"

int g_nShowDlgSpeed = 2000;
int g_nMoveStep = 3;
int g_nMoveSpeed = 25;
int g_nSoundVolume = 0;
int g_nMusicVolume = 5000;
CMP3Player g_MusicPlayer;

void SetShowDlgSpeed(int v) { g_nShowDlgSpeed = v; }

void SetMoveSpeed(int v) {
  const int step = 6 - v / 20;
  g_nMoveStep = step < 1 ? 1 : step;
}

void SetSoundVolume(int v) { g_nSoundVolume = v; }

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
