/*
 * Cuts path strings into elements, file name, title and extension, and formats message text for a
 * box. Path routines whose result is a tail of the path return a pointer into the caller's string;
 * those that cut off the end copy into a per-thread buffer.
 */
#include "package/PackagePath.h"

#include <cstdio>
#include <cstring>

#include "package/PackagePlatform.h"

namespace {

// Per-thread result buffers for the routines that hand out a copy.
std::string& FirstElementBuffer() {
  thread_local std::string s;
  return s;
}
std::string& TitleBuffer() {
  // Separate from the element buffer, so a title stays valid while a path is being split.
  thread_local std::string s;
  return s;
}

bool IsSep(char c) { return c == '/' || c == '\\'; }

}  // namespace

const char* GetFirstPathElement(const char* path) {
  if (!path) return nullptr;
  if (IsSep(*path)) ++path;
  const char* end = path;
  while (*end && !IsSep(*end)) ++end;
  // The last element has no separator behind it: "data/a.bmp" gives "data", but "a.bmp" gives
  // NULL.
  if (!*end) return nullptr;
  std::string& out = FirstElementBuffer();
  out.assign(path, end);
  return out.c_str();
}

const char* SkipFirstPathElement(const char* path) {
  if (!path) return nullptr;
  for (const char* p = path; *p; ++p)
    if (IsSep(*p)) return p + 1;
  return nullptr;
}

const char* GetFileNameFromPath(const char* path) {
  if (!path) return nullptr;
  const char* slash = std::strrchr(path, '/');
  if (slash) return slash + 1;
  const char* back = std::strrchr(path, '\\');
  if (back) return back + 1;
  return path;
}

const char* GetFileTitleFromPath(const char* path) {
  const char* name = GetFileNameFromPath(path);
  if (!name) return nullptr;
  const char* dot = std::strchr(name, '.');
  std::string& out = TitleBuffer();
  out.assign(name, dot ? size_t(dot - name) : std::strlen(name));
  return out.c_str();
}

const char* GetFileExt(const char* path) {
  if (!path) return nullptr;
  const char* dot = std::strrchr(path, '.');
  if (!dot) return nullptr;
  const char* back = std::strrchr(path, '\\');
  const char* sep = back ? back : std::strrchr(path, '/');
  if (sep && sep > dot) return nullptr;
  return dot + 1;
}

std::string FormatZipMessage(const char* format, va_list ap) {
  va_list copy;
  // Measuring uses up its va_list, so it runs on a copy and leaves ap for the real pass.
  va_copy(copy, ap);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  // One byte more for the terminating null, which the resize drops again.
  std::string out(size_t(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, ap);
  out.resize(size_t(n));
  return out;
}

void ZipMessageBox(HWND owner, const char* title, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string text = FormatZipMessage(format, ap);
  va_end(ap);
  MessageBoxA(owner, text.c_str(), title, MB_OK);
}
