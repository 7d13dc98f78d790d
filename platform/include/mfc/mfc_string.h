// CString: a byte string holding Big5 text (never UTF-8). Lengths and
// indexes count bytes; searches and case changes step over Big5 characters
// so that a trail byte such as 0x5C ('\\') or 0x61 ('a') is never matched,
// folded or split.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "win32/win_types.h"

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(const char* s) : m_s(s ? s : "") {}  // NOLINT: implicit like the framework's
  CString(const char* s, int n) : m_s(s ? std::string(s, size_t(n > 0 ? n : 0)) : std::string()) {}
  explicit CString(char ch, int repeat = 1) : m_s(size_t(repeat > 0 ? repeat : 0), ch) {}
  explicit CString(std::string_view s) : m_s(s) {}

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* s) {
    m_s = s ? s : "";
    return *this;
  }
  CString& operator=(char ch) {
    m_s.assign(1, ch);
    return *this;
  }

  CString& operator+=(const CString& s) {
    m_s += s.m_s;
    return *this;
  }
  CString& operator+=(const char* s) {
    if (s) m_s += s;
    return *this;
  }
  CString& operator+=(char ch) {
    m_s += ch;
    return *this;
  }

  int GetLength() const { return int(m_s.size()); }
  BOOL IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }

  // Byte access; out of range reads give 0.
  char GetAt(int i) const { return i >= 0 && i < GetLength() ? m_s[size_t(i)] : '\0'; }
  char operator[](int i) const { return GetAt(i); }
  void SetAt(int i, char ch) {
    if (i >= 0 && i < GetLength()) m_s[size_t(i)] = ch;
  }

  // strcmp order (bytes unsigned); CompareNoCase folds ASCII letters only.
  int Compare(const char* s) const;
  int CompareNoCase(const char* s) const;

  CString Left(int n) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int n) const;

  // Index of the first character equal to ch / starting sub, at or after
  // start; -1 when none. Only character starts are tried.
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;

  CString& MakeUpper();
  CString& MakeLower();

  void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* fmt, va_list args);

  // A writable buffer of at least minLength bytes plus a NUL; ReleaseBuffer
  // sets the length (-1: up to the first NUL).
  char* GetBuffer(int minLength = 0);
  void ReleaseBuffer(int newLength = -1);

  const char* GetString() const { return m_s.c_str(); }
  operator const char*() const { return m_s.c_str(); }  // NOLINT: LPCSTR conversion
  const std::string& str() const { return m_s; }

  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const CString& b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
  friend bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
  friend bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
  friend CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
  }
  friend CString operator+(char a, const CString& b) {
    CString r(a);
    r += b;
    return r;
  }

 private:
  std::string m_s;
};
