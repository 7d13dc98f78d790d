// Big5 (code page 950) helpers. Every text the player sees is held as Big5
// bytes; trail bytes cover 0x40-0x7E and 0xA1-0xFE, so a trail can look like
// '\\', 'a' or '['. Never fold, split or search Big5 text as if it were ASCII.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// 0x81..0xFE starts a two-byte character.
constexpr bool Big5IsLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The next character after p: two bytes for a lead followed by a non-NUL
// byte, otherwise one. At the terminating NUL p itself is returned.
const char* Big5Next(const char* p);
// The same over a counted buffer: the index after the character at i.
size_t Big5NextIndex(std::string_view s, size_t i);

// Conversions through cached iconv descriptors. A byte sequence with no
// mapping becomes '?' (one per bad byte); ok, when given, reports whether
// everything converted.
std::string Big5ToUtf8(std::string_view big5, bool* ok = nullptr);
std::string Utf8ToBig5(std::string_view utf8, bool* ok = nullptr);
// UTF-16LE code units (as bytes) to Big5.
std::string Utf16leToBig5(std::string_view utf16le, bool* ok = nullptr);

// The next character of a file path: paths on this system are UTF-8, so a
// lead byte steps over its continuation bytes. Never steps past the NUL.
const char* PathCharNext(const char* p);

}  // namespace plat
