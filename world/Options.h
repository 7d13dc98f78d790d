// The option values the whole program reads, their setters, and the one
// music player through which all music plays.
#pragma once

#include "vantrel/sound.h"

extern int g_nShowDlgSpeed;  // ms a dialogue or message picture waits
extern int g_nMoveStep;      // walking step in pixels per tick along y
extern int g_nMoveSpeed;     // the "MoveSpeed" setting: the move row's value
extern int g_nSoundVolume;   // the "SoundVolumn" setting
extern int g_nMusicVolume;   // the "MusicVolumn" setting, 0..10000
extern CMP3Player g_MusicPlayer;

void SetShowDlgSpeed(int v);
// Stores the move-speed setting 0..100 and the walking step it gives:
// 6 - v / 20, never below 1 so every walk still moves.
void SetMoveSpeed(int v);
// Stores the sound setting and gives the one-shot sounds the volume the
// music would take at the same place of its row: the row value v (0 when v
// is 10 or less, as the options screen shows it) times 50, minus 5000.
void SetSoundVolume(int v);
// Stores v - 10000 as the volume of later music, and applies it at once to
// the playing piece when v is within 0..10000.
void SetMusicVolume(int v);

// Stops the music player, loads the program-folder file name (such as
// "sound\slg002.mp3") and plays it looped at g_nMusicVolume.
void PlayMusicLooped(const char* name);
