// The few platform services the image readers use: the debugger sink, the
// error box and whole-file reads through the path resolver.
#pragma once

#include <string>
#include <vector>

#include "win32/win_types.h"

namespace gfx {

void DebugTrace(const std::string& text);
void ErrorBox(const char* text, const char* caption);
// The file's bytes; false when it cannot be opened.
bool ReadWholeFile(const char* path, std::vector<BYTE>* out);

}  // namespace gfx
