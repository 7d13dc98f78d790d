// PROVISIONAL: the action interpreter comes with the script actions. Until
// then a fired trigger runs only its unit set-ups and the two ends of the
// game; every other action does nothing and stays pending.
#include "map/Map.h"
#include "script/Ending.h"
#include "script/ScriptMap.h"
#include "script/Trigger.h"

namespace {
constexpr int kActionGameCleared = 20019;
constexpr int kActionGameOver = 20021;
}  // namespace

void CTrigger::RunSetupAction(CConditionActionData*) {}

BOOL CTrigger::RunActions(int t) {
  CTriggerData* data = GetTrigger(t);
  if (!data) return FALSE;
  BOOL left = FALSE;
  const int n = data->m_arActions.GetSize();
  for (int i = 0; i < n; ++i) {
    if (!g_pCurMap && !BattleBarExists()) break;
    CConditionActionData& a = data->m_arActions[i];
    if (!a.m_bPending) continue;
    switch (a.m_nType) {
      case kActionSetupUnit:
        RunSetupAction(&a);
        a.m_bPending = 0;
        break;
      case kActionGameCleared:
        a.m_bPending = 0;
        GameClearedSequence(0);
        left = TRUE;
        break;
      case kActionGameOver:
        GameOverSequence();
        left = TRUE;
        break;
      default: break;
    }
  }
  return left;
}
