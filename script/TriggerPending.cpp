// PROVISIONAL: the unit set-up action comes with the script actions; until
// then running it does nothing.
#include "script/Trigger.h"

void CTrigger::RunSetupAction(CConditionActionData*) {}
