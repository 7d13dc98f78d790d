// The deployment screen's tutorial counter, which the battle screen reads.
#pragma once

// 0 plays the battle tutorial when a battle begins; -1 at start.
extern int g_nMusterTutorial;
