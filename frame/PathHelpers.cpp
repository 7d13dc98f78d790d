/*
 * Builds paths under g_szDirName, checks names that come from data, draws random numbers and reads
 * the unit size. MakeFullPath and MakeDirPath share JoinDir, which fills a fixed buffer and
 * reports a refusal as 0; the std::string versions report it as empty text and have no length
 * limit. No separator is added after g_szDirName, so it has to be there already.
 */
#include "frame/PathHelpers.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "plat/crt.h"
#include "vantrel/globals.h"
#include "win32/win_api.h"

namespace {

// A name from data must not step out of the program folder.
bool ClimbsOut(const char* name) {
  const char* p = name;
  while (*p) {
    const char* end = p;
    while (*end && *end != '\\' && *end != '/') ++end;
    // Only a whole component of two dots counts: "maps\..\x" is refused, "a..b" passes.
    if (end - p == 2 && p[0] == '.' && p[1] == '.') return true;
    p = *end ? end + 1 : end;
  }
  return false;
}

// g_szDirName + name into out (kPathBufferSize bytes); 0 and an empty
// buffer when refused.
int JoinDir(char* out, const char* name, const char* who) {
  if (ClimbsOut(name)) {
    char line[400];
    std::snprintf(line, sizeof line, "%s: refused \"..\" in \"%.300s\"\n", who, name);
    OutputDebugStringA(line);
    out[0] = '\0';
    return 0;
  }
  const int n = std::snprintf(out, kPathBufferSize, "%s%s", g_szDirName, name);
  // snprintf returns the length the whole text needs, so 260 or more means it was cut; 259 bytes
  // still fit beside the terminator.
  if (n < 0 || n >= kPathBufferSize) {
    char line[400];
    std::snprintf(line, sizeof line, "%s: path too long for \"%.300s\"\n", who, name);
    OutputDebugStringA(line);
    out[0] = '\0';
    return 0;
  }
  return n;
}

}  // namespace

int MakeFullPath(char* out, const char* format, ...) {
  char name[kPathBufferSize];
  va_list ap;
  va_start(ap, format);
  const int n = std::vsnprintf(name, sizeof name, format, ap);
  va_end(ap);
  if (n < 0 || n >= kPathBufferSize) {
    OutputDebugStringA("MakeFullPath: name too long\n");
    out[0] = '\0';
    return 0;
  }
  return JoinDir(out, name[0] == '\\' ? name + 1 : name, "MakeFullPath");
}

int MakeDirPath(char* out, const char* name) { return JoinDir(out, name, "MakeDirPath"); }

std::string MakePath(const char* name) {
  if (!name) return {};
  if (ClimbsOut(name)) {
    OutputDebugStringA("MakePath: refused \"..\"\n");
    return {};
  }
  return std::string(g_szDirName) + name;
}

std::string MakePathStr(const std::string& name) { return MakePath(name.c_str()); }

std::string MakeEffectPath(const std::string& name) {
  return MakePathStr((g_b565 ? "GoxFSF\\effect\\" : "GoxFFF\\effect\\") + name);
}

float RandUnitSigned() {
  const int a = plat::rand();
  const int b = plat::rand();
  // The difference of two draws lies in -1..1, with values near 0 the most frequent.
  return float(a - b) / float(plat::kRandMax);
}

float RandFloat(float hi, float lo) { return float(plat::rand()) * (hi - lo) / float(plat::kRandMax) + lo; }

int RandInt(int hi, int lo) {
  // Counted in 64 bits because hi - lo may not fit an int. For hi 5 and lo 2 the span is 4, the
  // remainder 0..3 and the result 2..5.
  const long long span = (long long)hi - lo + 1;
  if (span <= 0) return lo;
  return int(plat::rand() % span + lo);
}

float RandFloatSigned(float hi, float lo) {
  if (plat::rand() & 1) return RandFloat(hi, lo);
  // The mirrored range: with hi 5 and lo 2 this gives -5..-2, while the other branch gives 2..5.
  return float(plat::rand()) * (hi - lo) / float(plat::kRandMax) - hi;
}

int ParseUnitSize(const char* cmdLine, int current) {
  if (!cmdLine || !*cmdLine) return current;
  long long v = 0;
  for (const char* p = cmdLine; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    if (v > 192) v = 193;  // saturate: only the clamp matters past here
  }
  if (v < 52) return 52;
  if (v > 192) return 192;
  return int(v);
}

bool IsPlainDataName(const char* name) {
  if (!name || !*name || name[0] == '\\' || name[0] == '/' || std::strchr(name, ':')) return false;
  return !ClimbsOut(name);
}
