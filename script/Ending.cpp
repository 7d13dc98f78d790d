/*
 * Ends a game in one of two ways: the movie after a win, or a picture chosen by the trigger's
 * ending index after a loss. Both fade the screen to black first and finish in EndGame, which
 * replaces the game state and pops the stage's screen. The movie can also be played on its own.
 */
#include "script/Ending.h"

#include <cstdio>

#include "frame/FadeLoops.h"
#include "frame/LoadingScreen.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "frame/SoundFx.h"
#include "package/PackageBitmap.h"
#include "script/ScriptFrame.h"
#include "script/Trigger.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/video.h"
#include "win32/win_api.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

using script_frame::Back;
using script_frame::CloseRequested;
using script_frame::DirectDraw;
using script_frame::Present;

// The game state's successor and the stage's screen gone; the old state,
// this script with it, is freed at the end of the frame.
void EndGame() {
  ReplaceWithNewGame();
  if (CPlayWnd* wnd = script_frame::PlayWindow()) wnd->PopProc();
}

}  // namespace

void GameClearedSequence(int) {
  FadeBackSurfaceToBlack();
  PlayEndingMovie(0, 0);
  // Polls once more so that the key or click that cut the movie short is not taken up by the next
  // screen.
  g_pInput->Update();
  EndGame();
}

void PlayEndingMovie(int, int) {
  // Silences the music so that it does not play over the movie's own sound.
  g_MusicPlayer.Stop();
  char path[kPathBufferSize];
  MakeMoviePath(path, "ending.avi", sizeof path);
  CAMVideo movie;
  movie.Initialize(DirectDraw(), g_lpDD ? g_lpDD->m_lpDDSFront : nullptr, Back());
  // The result is not needed: after a failed open the first update sets m_bEnded, and the loop
  // ends after one pass.
  movie.Open(path, 0, TRUE);
  for (;;) {
    movie.UpdateToFront();
    g_pInput->Update();
    if (movie.m_bEnded || g_pInput->KeyDown() || g_pInput->MouseLBDown()) break;
    if (CloseRequested()) break;
  }
}

void CTrigger::GameOverSequence() {
  FadeBackSurfaceToBlack();
  CDibBmp picture(DirectDraw());
  char name[64];
  // The index goes before the fixed 01, so index 2 gives end201.bmp.
  std::snprintf(name, sizeof name, "MainUI\\end\\end%d01.bmp", m_nEndingIndex);
  if (LoadPackageBitmap(&picture, name, 0)) {
    POINT corner{0, 0};
    picture.SetTransColor(&corner);
  } else {
    // A missing picture fades in from black to black; the timing stays.
    picture.Create(SIZE{640, 480});
  }
  if (Back() && picture.m_lpDDS) picture.DrawTrans(0, 0, Back());
  FadePictureFromBlack(&picture);
  char path[kPathBufferSize];
  CDS_Buffer* sound = MakeFullPath(path, "sound\\p50.wav") ? PlaySoundFx(path, FALSE) : nullptr;
  const DWORD start = GetTickCount();
  // The unsigned difference holds across a tick wrap; a speed of 0 or less skips the wait.
  while (g_nShowDlgSpeed > 0 && GetTickCount() - start < DWORD(g_nShowDlgSpeed)) {
    if (Back() && picture.m_lpDDS) picture.DrawTrans(0, 0, Back());
    g_pInput->Update();
    Present();
    g_pInput->ShowMouseShape();
    if (CloseRequested()) break;
  }
  ReleaseSoundFx(&sound);
  // Comes last, because the game state this script belongs to is given up here.
  EndGame();
}

int SetStoryStage(int v) {
  // -1 changes nothing but is still returned.
  if (v != -1 && g_pGameWorld) g_pGameWorld->m_nStoryStage = v;
  return v;
}
