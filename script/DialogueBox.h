// The stage script's blocking pictures: the dialogue box over the running
// map, the battle-start banner with its animation, and a timed message box.
#pragma once

#include "mfc/mfc_string.h"

// Shows the text, with the portrait of unit index `unit` (none for -1 or an
// index outside the roster), until a click or g_nShowDlgSpeed ms; -1.
int ShowDialogueBox(const char* text, int unit);
// The objective text for g_nShowDlgSpeed ms (clicks do not shorten it),
// then the battle-start animation once.
void ShowBattleStartBanner(CString text);
// The empty message picture for g_nShowDlgSpeed ms. Nothing calls it.
void ShowTimedMessageBox();
