// The cells a line spell runs along: from the target cell away from the
// caster along the diagonal between them, one cell per unit of the card's
// area size, stepping as the staggered rows of the grid require.
#pragma once

#include <vector>

#include "win32/win_types.h"

// One step along a keypad diagonal (1, 3, 7, 9; rows grow downwards) from
// a cell of an odd or even row; other directions leave the cell as it is.
POINT StepDiagonal(POINT cell, int direction);
// size cells from the target on (none for a size of 0 or less).
std::vector<POINT> LineSpellCells(POINT caster, POINT target, int size);
