#include "map/StoryMovie.h"

#include <cstdio>

#include "frame/LoadingScreen.h"
#include "frame/Registry.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/video.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

struct MovieRule {
  MovieOccasion when;
  int stage;        // m_nStage must be this stage
  bool storyStage;  // and so must m_nStoryStage
  int step;         // the stage's step counter
};

// Movie n (CGn.avi) at element n - 1; its bit in the seen mask is 1 << (n - 1).
constexpr MovieRule kMovies[6] = {
    {MovieOccasion::WorldMapEntry, 1, false, 4}, {MovieOccasion::WorldMapEntry, 5, false, 2},
    {MovieOccasion::WorldMapEntry, 7, false, 4}, {MovieOccasion::StageEntry, 11, true, 2},
    {MovieOccasion::StageEntry, 16, true, 0},    {MovieOccasion::StageEntry, 18, true, 4},
};

void PlayMovieFile(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "CG%02d.avi", n);
  PlayMovieFullScreen(name);
}

}  // namespace

int DueStoryMovie(MovieOccasion occasion) {
  const CGameWorld* w = g_pGameWorld;
  if (!w) return 0;
  for (int n = 1; n <= 6; ++n) {
    const MovieRule& r = kMovies[n - 1];
    if (r.when != occasion || w->m_nStage != r.stage || (r.storyStage && w->m_nStoryStage != r.stage)) continue;
    if ((w->m_wMoviesSeen & (1u << (n - 1))) || w->m_nStageStep[r.stage - 1] != r.step) continue;
    return n;
  }
  return 0;
}

void PlayStoryMovie(MovieOccasion occasion) {
  const bool worldMap = occasion == MovieOccasion::WorldMapEntry;
  if (worldMap) g_pInput->Update();
  g_MusicPlayer.Pause(true);
  if (const int n = DueStoryMovie(occasion)) {
    g_pGameWorld->m_wMoviesSeen |= WORD(1u << (n - 1));
    // The gallery unlocks what any game has seen.
    const DWORD seen = ReadRegDword("", "CGPlay", 0);
    WriteRegDword("", "CGPlay", seen | g_pGameWorld->m_wMoviesSeen);
    if (!worldMap) g_pInput->Update();
    PlayMovieFile(n);
  }
  g_pInput->Update();
  if (g_MusicPlayer.m_bLoaded) g_MusicPlayer.Play(TRUE);
}
