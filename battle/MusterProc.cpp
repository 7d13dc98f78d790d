#include "battle/MusterProc.h"

int g_nMusterTutorial = -1;
