// Platform declarations the package code uses.
// TEMPORARY private stand-in until the platform's file, memory and message
// box layer lands; replaced by its headers then.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "win32/win_types.h"

using SIZE_T = size_t;
#define MB_OK 0x0
#define MB_YESNO 0x4
#define IDOK 1
#define IDYES 6
#define IDNO 7
#define GMEM_FIXED 0x0
#define GMEM_MOVEABLE 0x2
#define GMEM_ZEROINIT 0x40
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

namespace pkgstub {
struct Box {
  std::string text, title;
  UINT type;
};
inline std::function<int(const Box&)>& Hook() {
  static std::function<int(const Box&)> h;
  return h;
}
}  // namespace pkgstub

inline int MessageBoxA(HWND, const char* text, const char* title, UINT type) {
  if (pkgstub::Hook()) return pkgstub::Hook()({text ? text : "", title ? title : "", type});
  return (type & MB_YESNO) ? IDYES : IDOK;
}
inline int AfxMessageBox(const char* text) { return MessageBoxA(nullptr, text, "Quelmara SLG", MB_OK); }

inline HGLOBAL GlobalAlloc(UINT flags, SIZE_T n) {
  auto* p = static_cast<size_t*>(std::malloc(n + 16));
  if (!p) return nullptr;
  p[0] = n;
  if (flags & GMEM_ZEROINIT) std::memset(p + 2, 0, n);
  return reinterpret_cast<HGLOBAL>(p);
}
inline void* GlobalLock(HGLOBAL h) { return h ? reinterpret_cast<size_t*>(h) + 2 : nullptr; }
inline BOOL GlobalUnlock(HGLOBAL) { return TRUE; }
inline HGLOBAL GlobalFree(HGLOBAL h) {
  std::free(h);
  return nullptr;
}
inline SIZE_T GlobalSize(HGLOBAL h) { return h ? reinterpret_cast<size_t*>(h)[0] : 0; }

class CString {
 public:
  CString(const std::string& s = {}) : s_(s) {}
  operator const char*() const { return s_.c_str(); }
 private:
  std::string s_;
};

class CFile {
 public:
  enum { modeRead = 0, modeWrite = 1, modeCreate = 0x1000, shareCompat = 0, shareDenyWrite = 0x20, shareDenyNone = 0x40 };
  enum { begin = 0, current = 1, end = 2 };
  CFile() = default;
  ~CFile() { Close(); }
  BOOL Open(const char* path, UINT flags) {
    Close();
    f_ = std::fopen(path, (flags & modeCreate) ? "wb" : (flags & modeWrite) ? "r+b" : "rb");
    if (!f_) return FALSE;
    path_ = path;
    return TRUE;
  }
  void Close() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
  }
  ULONGLONG Seek(LONGLONG off, UINT from) {
    std::fseek(f_, long(off), from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END);
    return ULONGLONG(std::ftell(f_));
  }
  UINT Read(void* buf, UINT n) { return f_ ? UINT(std::fread(buf, 1, n, f_)) : 0; }
  void Write(const void* buf, UINT n) {
    if (f_) std::fwrite(buf, 1, n, f_);
  }
  ULONGLONG GetLength() {
    if (!f_) return 0;
    long at = std::ftell(f_);
    std::fseek(f_, 0, SEEK_END);
    long len = std::ftell(f_);
    std::fseek(f_, at, SEEK_SET);
    return ULONGLONG(len);
  }
  CString GetFileName() const {
    size_t p = path_.find_last_of("/\\");
    return CString(p == std::string::npos ? path_ : path_.substr(p + 1));
  }
  CString GetFilePath() const { return CString(path_); }

 private:
  std::FILE* f_ = nullptr;
  std::string path_;
};
