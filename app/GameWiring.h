// The wiring of the tiers: fills the engine's hooks (frame/GameHooks.h) with
// the game's own routines.
#pragma once

// Every hook at once; the program calls it before start-up, the test
// programs before their first test.
void InstallGameHooks();
