/*
 * Forwards trace text and error messages to Win32 and reads files in blocks into a caller's
 * vector.
 */
#include "graphics/GraphicsPlatform.h"

#include <cstdio>

#include "plat/crt.h"
#include "win32/win_api.h"

namespace gfx {

void DebugTrace(const std::string& text) { OutputDebugStringA(text.c_str()); }

void ErrorBox(const char* text, const char* caption) { MessageBoxA(nullptr, text, caption, MB_OK); }

bool ReadWholeFile(const char* path, std::vector<BYTE>* out) {
  // Cleared before the open, so a failed open leaves no old bytes behind.
  out->clear();
  FILE* f = path ? plat_fopen(path, "rb") : nullptr;
  if (!f) return false;
  BYTE buf[65520];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
  std::fclose(f);
  return true;
}

}  // namespace gfx
