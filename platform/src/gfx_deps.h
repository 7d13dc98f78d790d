// Foundations the display code uses (debugger output, paths, the frame
// counter, Big5). Stand-ins are used only until those land on this branch.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#if __has_include("plat/diag.h")
#include "plat/big5.h"
#include "plat/clock.h"
#include "plat/diag.h"
#include "plat/paths.h"
#define QUEL_GFX_HAVE_CORE 1
#else
namespace plat {
inline void DebugOut(const char* s) { std::fputs(s, stderr); }
inline std::optional<std::string> Resolve(const char* p, bool) { return std::string(p); }
inline uint64_t& StandInPresents() {
  static uint64_t n = 0;
  return n;
}
inline void NotePresent() { ++StandInPresents(); }
inline uint64_t PresentCount() { return StandInPresents(); }
inline std::string Big5ToUtf8(std::string_view s, bool* ok = nullptr) {
  if (ok) *ok = true;
  return std::string(s);
}
inline size_t Big5NextIndex(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  return (c >= 0x81 && c <= 0xFE && i + 1 < s.size() && s[i + 1] != 0) ? i + 2 : i + 1;
}
inline constexpr size_t kRecorderLimit = 65536;
}  // namespace plat
#endif
