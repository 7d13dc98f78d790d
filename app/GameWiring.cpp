/*
 * Connects the frame layer to the game by filling the global hook table with functions and
 * captureless lambdas. The hooks read the world and map globals when they are called, not when
 * they are installed, so installation can come before either exists. Two of them share one lookup
 * of the held stage script, and so agree on whether there is one.
 */
#include "app/GameWiring.h"

#include "frame/GameHooks.h"
#include "frame/SafeDelete.h"
#include "map/Map.h"
#include "map/PathFind.h"
#include "script/Trigger.h"
#include "system/SaveFile.h"
#include "town/MainUIProc.h"
#include "world/CareerTree.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

// The stage script held by the game state, if any. A game state without an
// executor counts as holding no script.
const CTrigger* HeldTrigger() {
  const CGameWorld* w = g_pGameWorld;
  return w && w->m_pTriggleExecutor ? w->m_pTriggleExecutor->m_pTrigger : nullptr;
}

bool GetStageProgress(StageProgress* out) {
  const CGameWorld* w = g_pGameWorld;
  if (!w || !out) return false;
  out->nStage = w->m_nStage;
  out->nStoryStage = w->m_nStoryStage;
  // Points into the world's own array, so it must not be used after the world is deleted.
  out->pStageStep = w->m_nStageStep;
  out->nStageCount = int(sizeof w->m_nStageStep / sizeof w->m_nStageStep[0]);
  return true;
}

}  // namespace

void InstallGameHooks() {
  GameHooks& h = g_GameHooks;
  h.clearPathNodePool = ClearPathNodePool;
  h.removeWriteLeftovers = RemoveWriteLeftovers;
  h.initCareerTrees = InitCareerTrees;
  h.newFirstScreen = []() -> CGameProc* { return new CMainUIProc; };
  h.deleteGameWorld = [] { SafeDelete(g_pGameWorld); };
  h.deleteCurMap = [] { SafeDelete(g_pCurMap); };
  // Without a world the answer is false, although no script is held then either.
  h.outsideStageScript = [] { return g_pGameWorld && !HeldTrigger(); };
  h.playMusicLooped = PlayMusicLooped;
  h.getStageProgress = GetStageProgress;
  h.heldStageMapFileName = []() -> const char* {
    const CTrigger* t = HeldTrigger();
    return t ? t->m_szMapFileName.GetString() : nullptr;
  };
}
