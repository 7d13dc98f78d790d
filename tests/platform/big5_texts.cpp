// Compiled with the Big5 execution charset, like the game's text tables.
#include <gtest/gtest.h>

#include <string>

#include "plat/big5.h"

namespace {

std::string Hex(const char* s) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
    if (!out.empty()) out += ' ';
    out += d[*p >> 4];
    out += d[*p & 15];
  }
  return out;
}

}  // namespace

TEST(Big5Texts, LiteralsAreStoredAsCodePage950) {
  // Trail bytes equal to '\\' must come out whole.
  EXPECT_EQ(Hex("功"), "A5 5C");
  EXPECT_EQ(Hex("許"), "B3 5C");
  EXPECT_EQ(Hex("未使用"), "A5 BC A8 CF A5 CE");
  EXPECT_EQ(Hex("許可\\"), "B3 5C A5 69 5C");
}

TEST(Big5, ConvertsBothWaysAndMarksBadBytes) {
  EXPECT_EQ(plat::Big5ToUtf8("\xA5\x5C"
                             "a"),
            "\xE5\x8A\x9F"
            "a");                                                               // 功a
  EXPECT_EQ(plat::Utf8ToBig5("\xE6\xB8\xAC\xE8\xA9\xA6"), "\xB4\xFA\xB8\xD5");  // 測試
  bool ok = true;
  EXPECT_EQ(plat::Big5ToUtf8("x\xA5", &ok), "x?");  // a lead with no trail
  EXPECT_FALSE(ok);
  EXPECT_EQ(plat::Utf8ToBig5("\xF0\x9F\x98\x80!", &ok).back(), '!');  // no Big5 code
  EXPECT_FALSE(ok);

  const char* s =
      "\xA5\x5C"
      "a\xB3";
  EXPECT_EQ(plat::Big5Next(s), s + 2);
  EXPECT_EQ(plat::Big5Next(s + 2), s + 3);
  EXPECT_EQ(plat::Big5Next(s + 3), s + 4);  // a lead before the NUL is one byte
  EXPECT_EQ(plat::Big5Next(s + 4), s + 4);
}
