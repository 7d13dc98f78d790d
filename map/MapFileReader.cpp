/*
 * Decodes a map file in memory from front to back: little-endian numbers, LF-ended lines and
 * skipped stretches. The calls share one position, which moves only on success, so they must
 * follow the record's field order.
 */
#include "map/MapFileReader.h"

#include <cstring>

bool CMapFileReader::Dword(DWORD* out) {
  if (Remaining() < 4) return false;
  // Built from single bytes, so alignment and host byte order do not matter; 2C 01 00 00 gives
  // 300.
  const BYTE* p = m_pData + m_nPos;
  *out = DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
  m_nPos += 4;
  return true;
}

bool CMapFileReader::Int(int* out) {
  DWORD v;
  if (!Dword(&v)) return false;
  *out = int(v);
  return true;
}

bool CMapFileReader::Word(WORD* out) {
  if (Remaining() < 2) return false;
  const BYTE* p = m_pData + m_nPos;
  *out = WORD(p[0] | p[1] << 8);
  m_nPos += 2;
  return true;
}

bool CMapFileReader::Skip(size_t n) {
  if (Remaining() < n) return false;
  m_nPos += n;
  return true;
}

bool CMapFileReader::Text(char* out, size_t n, bool strip) {
  if (n < 2) return false;
  const size_t limit = n - 1 < Remaining() ? n - 1 : Remaining();
  const void* lf = std::memchr(m_pData + m_nPos, '\n', limit);
  if (!lf) return false;
  const size_t len = size_t(static_cast<const BYTE*>(lf) - (m_pData + m_nPos)) + 1;
  const size_t keep = strip ? len - 1 : len;
  std::memcpy(out, m_pData + m_nPos, keep);
  out[keep] = '\0';
  m_nPos += len;
  return true;
}

// An empty name passes, while two dots in a row are refused anywhere, even in a..b.
bool IsSafeMapFileName(const char* name) {
  if (!name) return false;
  if (name[0] == '\\' || name[0] == '/') return false;
  if (name[0] && name[1] == ':') return false;
  return std::strstr(name, "..") == nullptr;
}
