/*
 * Tests the string class on byte strings that hold Big5 text. Lengths and positions count bytes,
 * but searches and case changes must step over whole characters, because a trail byte can equal a
 * backslash or a letter. The later tests cover cutting, comparing, formatting and direct writing
 * into the buffer.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "mfc/mfc_string.h"

// Big5 characters whose trail byte is an ASCII character: 功 = A5 5C ('\\'),
// 許 = B3 5C, and A4 61 (trail 'a').
#define GONG "\xA5\x5C"
#define XU "\xB3\x5C"
#define TA "\xA4\x61"
// Differs from TA only as A differs from a, so a bytewise case change would turn one character
// into the other.
#define TA_UPPER_TRAIL "\xA4\x41"

TEST(CStringBig5, SearchesNeverMatchATrailByte) {
  struct Case {
    const char* text;
    const char* sub;
    int find;
    int start;
  };
  const Case cases[] = {
      {GONG "\\x", "\\", 2, 0}, {XU GONG "a", "a", 4, 0},          {TA "a", "a", 2, 0},
      {TA "a", "\x61", 2, 1},  // a start inside a character still skips its trail
      {"ab" GONG, "\\", -1, 0}, {"x" GONG "\\" TA, "\\" TA, 3, 0}, {GONG GONG, GONG, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CString s(c.text);
    EXPECT_EQ(s.Find(c.sub, c.start), c.find);
    // One-byte texts also go through the single-character overload, which must agree.
    if (std::strlen(c.sub) == 1) {
      EXPECT_EQ(s.Find(c.sub[0], c.start), c.find);
    }
  }
  EXPECT_EQ(CString("a\\" GONG).ReverseFind('\\'), 1);
  EXPECT_EQ(CString(GONG GONG).ReverseFind('\\'), -1);
  // The backslash at 5 is the trail of the character starting at 4; the real one is at 6.
  EXPECT_EQ(CString("dir\\" XU "\\f").ReverseFind('\\'), 6);
}

TEST(CStringBig5, CaseChangesLeaveTrailBytesAlone) {
  CString up(TA "b" TA_UPPER_TRAIL "c");
  up.MakeUpper();
  EXPECT_EQ(up, TA "B" TA_UPPER_TRAIL "C");
  CString low(TA_UPPER_TRAIL "B" TA);
  low.MakeLower();
  EXPECT_EQ(low, TA_UPPER_TRAIL "b" TA);

  EXPECT_EQ(CString(TA "X").CompareNoCase(TA "x"), 0);
  EXPECT_NE(CString(TA "X").CompareNoCase(TA_UPPER_TRAIL "x"), 0);  // different characters
  EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
  EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
}

TEST(CString, BytesCountAndCompareUnsigned) {
  CString s(GONG "ab");
  EXPECT_EQ(s.GetLength(), 4);
  EXPECT_EQ(s.Left(2), GONG);
  EXPECT_EQ(s.Mid(2), "ab");
  // Cuts by bytes, even through a character. The expected text is split because a is a hex digit.
  EXPECT_EQ(s.Mid(1, 2),
            "\x5C"
            "a");
  EXPECT_EQ(s.Right(3),
            "\x5C"
            "ab");
  EXPECT_EQ(s.Mid(9), "");
  EXPECT_EQ(s.Right(9), s);
  EXPECT_EQ(s.GetAt(1), '\\');
  EXPECT_EQ(s[99], '\0');
  // Big5 sorts after ASCII, as strcmp does.
  EXPECT_LT(CString("z"), CString(GONG));
  EXPECT_LT(CString("z").Compare(GONG), 0);
}

TEST(CString, BuildsAndFormats) {
  CString a = "ab";
  a += 'c';
  a += CString("d");
  CString b = "x" + a + "y";
  EXPECT_EQ(b, "xabcdy");
  EXPECT_TRUE(b != "xabcd");
  b.Empty();
  EXPECT_TRUE(b.IsEmpty());

  CString f;
  f.Format("%s %02d %03d %c", GONG, 7, 42, 'Z');
  EXPECT_EQ(f, GONG " 07 042 Z");
  CString longer;
  // 299 zeros and the 1: the result must not be cut to a small buffer.
  longer.Format("%0300d", 1);
  EXPECT_EQ(longer.GetLength(), 300);
  EXPECT_EQ(longer.Right(2), "01");

  CString buf;
  char* p = buf.GetBuffer(8);
  std::strcpy(p, "12345678");
  buf.ReleaseBuffer();
  EXPECT_EQ(buf, "12345678");
  // Asking for 0 keeps the present text; the NUL written at 3 then sets the length, since
  // ReleaseBuffer without a count looks for it.
  p = buf.GetBuffer(0);
  p[3] = '\0';
  buf.ReleaseBuffer();
  EXPECT_EQ(buf, "123");
  buf.GetBuffer(10);
  // An explicit count sets the length itself.
  buf.ReleaseBuffer(2);
  EXPECT_EQ(buf, "12");
  EXPECT_STREQ(static_cast<const char*>(buf), "12");
}
