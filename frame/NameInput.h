// The modal name-entry dialog over the frozen game screen.
#pragma once

#include "win32/win_types.h"

// Edits the Big5 name in buffer (room for maxLength bytes and the
// terminator). On OK the buffer takes the typed name, at most maxLength
// bytes, never a split character; on Cancel it stays as it was. TRUE either
// way; FALSE only when the screen snapshot could not be taken.
BOOL N1ChineseInput(char* buffer, int maxLength);

// Repaints part of the window from the snapshot taken for the dialog.
void N1ChineseInputPaint(HDC dc, const RECT* area);
