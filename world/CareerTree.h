// The three career trees, filled at start-up from the unit and card
// databases. Empty until the career trees are built.
#pragma once

void InitCareerTrees();
