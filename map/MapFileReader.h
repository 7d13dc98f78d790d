// A cursor over the bytes of a stage map file. Every read is bounded by the
// file: a read past its end fails and leaves the output untouched, so a
// damaged file can only make the load fail.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32/win_types.h"

class CMapFileReader {
 public:
  CMapFileReader(const BYTE* data, size_t size) : m_pData(data), m_nSize(size) {}

  bool Dword(DWORD* out);
  bool Int(int* out);
  bool Word(WORD* out);
  bool Skip(size_t n);
  // A text(n) field: a line ended by LF, at most n - 1 bytes with its LF,
  // NUL-terminated in out (n bytes). strip drops the LF. A line without its
  // LF inside n - 1 bytes is a damaged field: false.
  bool Text(char* out, size_t n, bool strip);

  size_t Remaining() const { return m_nSize - m_nPos; }
  // Whether count records of at least each bytes can still follow.
  bool CanHold(uint64_t count, uint64_t each) const { return count * each <= Remaining(); }

 private:
  const BYTE* m_pData;
  size_t m_nSize;
  size_t m_nPos = 0;
};

// A file name from the map that becomes a disk path under a game folder:
// nothing holding "..", no drive and no leading separator.
bool IsSafeMapFileName(const char* name);
