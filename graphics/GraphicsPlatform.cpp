#include "graphics/GraphicsPlatform.h"

#include <cstdio>

namespace gfx {

void DebugTrace(const std::string& text) { std::fputs(text.c_str(), stderr); }

void ErrorBox(const char* text, const char* caption) { std::fprintf(stderr, "[%s] %s\n", caption, text); }

bool ReadWholeFile(const char* path, std::vector<BYTE>* out) {
  out->clear();
  FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return false;
  BYTE buf[65520];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
  std::fclose(f);
  return true;
}

}  // namespace gfx
