/*
 * Steps through Big5 text one character at a time and converts between CP950, UTF-8 and UTF-16LE
 * with iconv. The three public conversions share one routine; each passes its own descriptor,
 * which is opened on first use, kept for later calls and guarded by its own mutex. Undecodable
 * input is reported through ok and shows up as '?' in the result, so a caller gets a string back
 * either way.
 */
#include "plat/big5.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace plat {

const char* Big5Next(const char* p) {
  if (!p || *p == '\0') return p;
  // A lead byte right before the terminator counts as one byte, so the pointer cannot step over
  // the NUL.
  if (Big5IsLead(static_cast<unsigned char>(p[0])) && p[1] != '\0') return p + 2;
  return p + 1;
}

size_t Big5NextIndex(std::string_view s, size_t i) {
  if (i >= s.size()) return s.size();
  // The bound check keeps the result within s.size(): a lead byte in last place counts as a single
  // byte.
  if (Big5IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) return i + 2;
  return i + 1;
}

namespace {

// One cached descriptor per direction; iconv descriptors carry state, so
// each use is serialised.
struct Converter {
  const char* to;
  const char* from;
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  std::mutex mu;
};

Converter g_b5ToU8{"UTF-8", "CP950", reinterpret_cast<iconv_t>(-1), {}};
Converter g_u8ToB5{"CP950", "UTF-8", reinterpret_cast<iconv_t>(-1), {}};
Converter g_u16ToB5{"CP950", "UTF-16LE", reinterpret_cast<iconv_t>(-1), {}};

// unit: how many input bytes one bad sequence skips (1 for byte encodings,
// 2 for UTF-16).
std::string Convert(Converter& c, std::string_view in, size_t unit, bool* ok) {
  std::lock_guard<std::mutex> lock(c.mu);
  // A failed open leaves cd at -1, so the next call tries again.
  if (c.cd == reinterpret_cast<iconv_t>(-1)) c.cd = iconv_open(c.to, c.from);
  bool allOk = true;
  std::string out;
  if (c.cd == reinterpret_cast<iconv_t>(-1)) {
    // No converter on this system: keep ASCII, mark the rest.
    for (char ch : in) {
      if (static_cast<unsigned char>(ch) < 0x80) {
        out += ch;
      } else {
        out += '?';
        allOk = false;
      }
    }
    if (ok) *ok = allOk;
    return out;
  }
  // Puts the descriptor back in its initial state, since an earlier call may have left some
  // behind.
  iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
  out.reserve(in.size() * 2 + 8);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buf[1024];
  while (srcLeft > 0) {
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    size_t r = iconv(c.cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, size_t(dst - buf));
    if (r == size_t(-1)) {
      // buf is full. Its bytes are already in out and src has moved on, so the next round
      // continues with an empty buffer.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (truncated input): one '?' and skip a unit.
      allOk = false;
      out += '?';
      // An odd last byte of UTF-16 has srcLeft 1 and unit 2. Skipping just 1 keeps srcLeft from
      // wrapping below zero and ends the loop.
      size_t skip = srcLeft < unit ? srcLeft : unit;
      src += skip;
      srcLeft -= skip;
      iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  char* dst = buf;
  size_t dstLeft = sizeof buf;
  // A null input makes iconv write out whatever it still holds at the end of the text.
  iconv(c.cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buf, size_t(dst - buf));
  if (ok) *ok = allOk;
  return out;
}

}  // namespace

std::string Big5ToUtf8(std::string_view big5, bool* ok) { return Convert(g_b5ToU8, big5, 1, ok); }
std::string Utf8ToBig5(std::string_view utf8, bool* ok) { return Convert(g_u8ToB5, utf8, 1, ok); }
std::string Utf16leToBig5(std::string_view utf16le, bool* ok) { return Convert(g_u16ToB5, utf16le, 2, ok); }

const char* PathCharNext(const char* p) {
  if (!p || *p == '\0') return p;
  unsigned char c = static_cast<unsigned char>(*p);
  // Number of continuation bytes the first byte announces: 0xE4 gives 2, while ASCII, a stray
  // continuation byte or 0xF8 and up give 0. The loop below also stops at the first byte that is
  // not a continuation, so a cut sequence cannot run past the NUL.
  int extra = c >= 0xF0 && c <= 0xF7 ? 3 : c >= 0xE0 ? (c <= 0xEF ? 2 : 0) : c >= 0xC0 ? 1 : 0;
  ++p;
  while (extra-- > 0 && (static_cast<unsigned char>(*p) & 0xC0) == 0x80) ++p;
  return p;
}

}  // namespace plat
