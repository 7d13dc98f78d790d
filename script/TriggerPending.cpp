// PROVISIONAL: stand-ins for the script calls the game state makes, until
// the script reader and the actions replace them.
#include "script/Trigger.h"
#include "win32/win_api.h"

CTrigger::~CTrigger() {
  for (int i = 0; i < m_arTriggers.GetSize(); ++i) delete m_arTriggers[i];
}

void CTrigger::RunSetupAction(CConditionActionData*) {}

CTriggleExecutor::~CTriggleExecutor() { delete m_pTrigger; }

void CTriggleExecutor::LoadFile(const char*) {
  delete m_pTrigger;
  m_pTrigger = new CTrigger;
  OutputDebugStringA("CTriggleExecutor::LoadFile: stage scripts cannot be read yet\n");
}
