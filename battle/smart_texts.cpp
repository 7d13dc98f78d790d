// Compiled with the CP950 execution character set: every literal here is Big5.
#include "battle/Smart.h"

const char g_szNoAiCareer[] = "此職業無人工智能，請接洽葛忒，職業ID : %d";
