#include "world/CareerTree.h"

void InitCareerTrees() {}
