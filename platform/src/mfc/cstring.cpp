/*
 * Implements CString's comparing, cutting, searching, case changes and formatting on bytes that
 * may hold two-byte Big5 characters. Searches and case changes step with Big5NextIndex, so a trail
 * byte is not taken for an ASCII character. Left, Mid and Right count bytes and can cut a
 * character in two.
 */
#include <cstdio>
#include <cstring>
#include <vector>

#include "mfc/mfc_string.h"
#include "plat/big5.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// Applies f to one-byte characters and skips the rest: a Big5 trail byte can have the value of an
// ASCII letter, and changing it would give another character.
template <class F>
void ForEachSingleByte(std::string& s, F f) {
  for (size_t i = 0; i < s.size();) {
    size_t next = plat::Big5NextIndex(s, i);
    if (next - i == 1) s[i] = f(s[i]);
    i = next;
  }
}

}  // namespace

int CString::Compare(const char* s) const { return Sign(m_s.compare(s ? s : "")); }

// Character bounds come from m_s; bytes of a two-byte character must match exactly, case included.
// Comparing as unsigned sorts bytes from 0x80 up after ASCII, and a string that is a prefix of the
// other sorts first.
int CString::CompareNoCase(const char* s) const {
  std::string_view b = s ? s : "";
  size_t i = 0;
  while (i < m_s.size() && i < b.size()) {
    size_t next = plat::Big5NextIndex(m_s, i);
    for (size_t k = i; k < next && k < b.size(); ++k) {
      bool single = next - i == 1;
      unsigned char x = (unsigned char)(single ? Lower(m_s[k]) : m_s[k]);
      unsigned char y = (unsigned char)(single ? Lower(b[k]) : b[k]);
      if (x != y) return x < y ? -1 : 1;
    }
    i = next;
  }
  if (m_s.size() == b.size()) return 0;
  return m_s.size() < b.size() ? -1 : 1;
}

CString CString::Left(int n) const {
  if (n <= 0) return CString();
  return CString(std::string_view(m_s).substr(0, size_t(n)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // The count is not shortened for a negative start: Mid(-2, 3) of "abcdef" gives "abc".
  if (first < 0) first = 0;
  if (count <= 0 || first >= GetLength()) return CString();
  return CString(std::string_view(m_s).substr(size_t(first), size_t(count)));
}

CString CString::Right(int n) const {
  if (n <= 0) return CString();
  if (n >= GetLength()) return *this;
  return CString(std::string_view(m_s).substr(m_s.size() - size_t(n)));
}

int CString::Find(char ch, int start) const {
  char sub[2] = {ch, '\0'};
  // A NUL would make sub an empty string, which matches anywhere.
  if (ch == '\0') return -1;
  return Find(sub, start);
}

int CString::Find(const char* sub, int start) const {
  if (!sub || start < 0 || start > GetLength()) return -1;
  size_t n = std::strlen(sub);
  // Walk character starts from the beginning so "start" landing on a trail
  // byte cannot make a trail match.
  for (size_t i = 0; i <= m_s.size();) {
    if (i >= size_t(start) && m_s.compare(i, n, sub) == 0 && i + n <= m_s.size()) return int(i);
    // The end itself is tried before stopping, so an empty sub can match there.
    if (i == m_s.size()) break;
    i = plat::Big5NextIndex(m_s, i);
  }
  return -1;
}

// Scans forward and keeps the last hit, because from the back a trail byte cannot be told from a
// single character.
int CString::ReverseFind(char ch) const {
  int found = -1;
  for (size_t i = 0; i < m_s.size();) {
    size_t next = plat::Big5NextIndex(m_s, i);
    if (next - i == 1 && m_s[i] == ch) found = int(i);
    i = next;
  }
  return found;
}

CString& CString::MakeUpper() {
  ForEachSingleByte(m_s, Upper);
  return *this;
}

CString& CString::MakeLower() {
  ForEachSingleByte(m_s, Lower);
  return *this;
}

void CString::Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatV(fmt, args);
  va_end(args);
}

void CString::FormatV(const char* fmt, va_list args) {
  if (!fmt) {
    m_s.clear();
    return;
  }
  char small[256];
  // The first vsnprintf uses up its list, so it gets a copy and args stays fresh for the second
  // pass.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (n < 0) {
    m_s.clear();
    return;
  }
  // 255 characters fit beside the NUL; from 256 on the text is formatted again into a buffer of n
  // + 1 bytes.
  if (size_t(n) < sizeof small) {
    m_s.assign(small, size_t(n));
    return;
  }
  std::vector<char> big(size_t(n) + 1);
  std::vsnprintf(big.data(), big.size(), fmt, args);
  m_s.assign(big.data(), size_t(n));
}

// The string keeps the padded size until ReleaseBuffer: GetBuffer(10) on "abc" leaves 11 bytes, so
// callers must release before using the length.
char* CString::GetBuffer(int minLength) {
  size_t want = minLength > 0 ? size_t(minLength) : 0;
  // One more byte so a NUL written at [minLength] stays inside the string.
  if (want + 1 > m_s.size()) m_s.resize(want + 1, '\0');
  return m_s.data();
}

// A negative length cuts at the first NUL; one beyond the current size is ignored.
void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0)
    m_s.resize(std::strlen(m_s.c_str()));
  else if (size_t(newLength) <= m_s.size())
    m_s.resize(size_t(newLength));
}
