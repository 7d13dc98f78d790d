/*
 * Copies Big5 text one whole character at a time while it fits.
 */
#include "frame/TextCopy.h"

#include <cstring>

#include "plat/big5.h"

int CopyBig5Bounded(char* out, int size, const char* text) {
  if (!out || size <= 0) return 0;
  int n = 0;
  if (text) {
    for (const char* p = text; *p;) {
      const char* next = plat::Big5Next(p);
      const int len = int(next - p);
      // With size 4, a second two-byte character stays out, as 2 + 2 > 3.
      if (n + len > size - 1) break;
      std::memcpy(out + n, p, size_t(len));
      n += len;
      p = next;
    }
  }
  out[n] = '\0';
  return n;
}
