/*
 * Defines the one shared hook table, whose entries start out null.
 */
#include "frame/GameHooks.h"

GameHooks g_GameHooks;
