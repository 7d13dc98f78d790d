// Where the engine reaches the game. The engine (package/, graphics/,
// frame/) includes nothing of the game folders; what start-up, shutdown, the
// screen stack and the loading screen need of the game goes through these
// hooks, which app/ fills before the application starts. An empty hook does
// nothing (or answers "no game state"), so the engine also runs alone.
#pragma once

class CGameProc;

// What the loading screen reads of the game state's stage progress.
struct StageProgress {
  int nStage = 0;                   // stage now entered or chosen
  int nStoryStage = 0;              // newest stage the story has reached
  const int* pStageStep = nullptr;  // story step of stage s at element s - 1
  int nStageCount = 0;              // elements of pStageStep
};

struct GameHooks {
  // Start-up, before the package opens: clear the path search's node pool.
  void (*clearPathNodePool)() = nullptr;
  // Start-up, once this is the only copy running: remove the temporary files
  // that writes killed part-way left.
  void (*removeWriteLeftovers)() = nullptr;
  // Start-up, after the package opened: fill the three career trees.
  void (*initCareerTrees)() = nullptr;
  // Start-up: the first screen, made with new and pushed at once.
  CGameProc* (*newFirstScreen)() = nullptr;
  // Shutdown, after the main window: delete the game state (and set it to
  // null).
  void (*deleteGameWorld)() = nullptr;
  // Shutdown, after the marker sprite: delete the current map (and set it
  // to null).
  void (*deleteCurMap)() = nullptr;

  // The screen stack's town music: true when a game state exists and holds
  // no stage script.
  bool (*outsideStageScript)() = nullptr;
  // Restart the one music player on a program-folder file, looped, at the
  // music volume setting.
  void (*playMusicLooped)(const char* name) = nullptr;

  // The loading picture's stage; false when there is no game state.
  bool (*getStageProgress)(StageProgress* out) = nullptr;
  // The map file name of the stage script held; null when there is no game
  // state or no script.
  const char* (*heldStageMapFileName)() = nullptr;
};

// Filled by app/ at start-up; tests of the engine may set single entries.
extern GameHooks g_GameHooks;
