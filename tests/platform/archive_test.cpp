/*
 * Checks the byte layout that CArchive writes and reads: fixed-width numbers, the length forms of
 * strings, raw blocks and wide strings. Store runs a callback on a storing archive and returns the
 * file's bytes, while Load puts given bytes in a file and runs a callback on a loading archive.
 * Most tests compare against bytes written out by hand, so an error made the same way in both
 * directions still shows. The rest cover short input, the wrong direction and the file position
 * left after Close.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mfc/mfc_file.h"
#include "platform_fixture.h"

namespace {

// Archive field types whose width differs between the game's platform and
// this one must not compile.
template <class T>
concept Storable = requires(CArchive& ar, T v) {
  // Asks only whether the expression compiles. A type that converts to several of the stored types
  // makes the call ambiguous, and that counts as not storable too.
  ar << v;
};
template <class T>
concept Loadable = requires(CArchive& ar, T& v) {
  ar >> v;
};
static_assert(Storable<int32_t> && Storable<uint32_t> && Storable<int16_t> && Storable<uint16_t>);
static_assert(Storable<uint8_t> && Storable<float> && Storable<double> && Storable<CString>);
static_assert(!Storable<long> && !Storable<unsigned long> && !Storable<bool> && !Storable<char>);
static_assert(!Storable<int*> && !Storable<const char*>);
static_assert(!Loadable<long> && !Loadable<bool> && !Loadable<char> && !Loadable<int*>);

std::string Hex(const std::string& b) {
  static const char* d = "0123456789ABCDEF";
  std::string s;
  // The unsigned type matters: a plain char above 0x7F can be negative, and the shifted value
  // would then index before the digit table.
  for (unsigned char c : b) {
    if (!s.empty()) s += ' ';
    s += d[c >> 4];
    s += d[c & 15];
  }
  return s;
}

// Takes int values so that zeros and bytes above 0x7F can be listed as they are; a text literal
// turned into a string would stop at the first zero.
std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += char(b);
  return s;
}

class ArchiveTest : public PlatformTest {
 protected:
  // The inner scope ends the archive and then the file before the bytes are read back. The name
  // has no folder, and a file created that way is found in the user folder, whereas Load places
  // its input in the program folder.
  std::string Store(const std::function<void(CArchive&)>& fn) {
    {
      CFile f("out.bin", CFile::modeCreate | CFile::modeWrite);
      CArchive ar(&f, CArchive::store);
      fn(ar);
      ar.Close();
    }
    return user.Read("out.bin");
  }
  // An exception from the callback passes on to the caller, with the archive and the file closed
  // by unwinding. The truncation test depends on that.
  void Load(const std::string& bytes, const std::function<void(CArchive&)>& fn) {
    prog.Write("in.bin", bytes);
    CFile f("in.bin", CFile::modeRead | CFile::shareDenyWrite);
    CArchive ar(&f, CArchive::load);
    fn(ar);
  }
};

struct StringCase {
  size_t length;
  std::string prefix;
};

TEST_F(ArchiveTest, StringLengthFormsBothWays) {
  // The lengths sit on the edges of each form. 254 is the last to fit one byte; 255 needs FF and a
  // 16-bit word. 65533 is the last for the word, because FFFE there marks a wide string, so 65534
  // moves on to FF FF FF and 32 bits. 70000 is 0x00011170, stored as 70 11 01 00.
  const StringCase cases[] = {
      {0, Bytes({0x00})},
      {17, Bytes({0x11})},
      {254, Bytes({0xFE})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {65533, Bytes({0xFF, 0xFD, 0xFF})},
      {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(c.length, 'x');
    // A running alphabet instead of one repeated letter, so that lost or shifted bytes change the
    // text.
    for (size_t i = 0; i < text.size(); ++i) text[i] = char('a' + i % 26);
    std::string out = Store([&](CArchive& ar) { ar << CString(text.c_str()); });
    ASSERT_EQ(out.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Hex(out.substr(0, c.prefix.size())), Hex(c.prefix));
    EXPECT_EQ(out.substr(c.prefix.size()), text);
    CString back;
    // The added tail shows that loading took exactly the string: the next byte read must be its t.
    Load(out + "tail", [&](CArchive& ar) {
      ar >> back;
      uint8_t t;
      ar >> t;
      EXPECT_EQ(t, 't');
    });
    EXPECT_EQ(back.str(), text);
  }
}

TEST_F(ArchiveTest, GoldenRecord) {
  std::string out = Store([](CArchive& ar) {
    ar << CString("Kyrel.Qov.Ver.4.3") << CString("Trigger header") << int32_t(-1) << uint16_t(0x1234) << int16_t(-2)
       << uint8_t(0xAB) << uint32_t(0xDEADBEEF) << 1.5f << -2.25;
    ar.Write("RAW", 3);
  });
  // The escape ends at K because K is no hex digit; a tag starting with A to F would need a split
  // literal. 0x11 is the 17 characters of the tag.
  std::string expected = "\x11Kyrel.Qov.Ver.4.3";
  EXPECT_EQ(expected.size(), 18u);  // the save stamp starts at offset 18
  expected += "\x0ETrigger header";
  // Low byte first: -1, 0x1234 as 34 12, -2 as FE FF, the single AB, then 0xDEADBEEF as EF BE AD
  // DE.
  expected += Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0xFE, 0xFF, 0xAB, 0xEF, 0xBE, 0xAD, 0xDE});
  expected += Bytes({0x00, 0x00, 0xC0, 0x3F});                          // 1.5f
  expected += Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xC0});  // -2.25
  expected += "RAW";
  EXPECT_EQ(Hex(out), Hex(expected));

  Load(out, [](CArchive& ar) {
    CString a, b;
    int32_t i;
    uint16_t w;
    int16_t s;
    uint8_t by;
    uint32_t d;
    float f;
    double g;
    // Zeroed, so the three bytes read below are still followed by a NUL for the string comparison.
    char raw[8] = {};
    ar >> a >> b >> i >> w >> s >> by >> d >> f >> g;
    EXPECT_EQ(a, "Kyrel.Qov.Ver.4.3");
    EXPECT_EQ(b, "Trigger header");
    EXPECT_EQ(i, -1);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(by, 0xAB);
    EXPECT_EQ(d, 0xDEADBEEFu);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(g, -2.25);
    EXPECT_EQ(ar.Read(raw, 8), 3u);  // a short raw read is no error
    EXPECT_STREQ(raw, "RAW");
  });
}

TEST_F(ArchiveTest, WideStringsAreConvertedToBig5) {
  // FF FE FF marks UTF-16LE; "A測" = 41 00 2C 6E.
  CString s;
  // The length 02 counts UTF-16 units, not bytes, so four bytes follow it.
  Load(Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x2C, 0x6E}), [&](CArchive& ar) { ar >> s; });
  EXPECT_EQ(Hex(s.str()), "41 B4 FA");
  // After the marker the length takes every form again; a word below 0xFFFF,
  // 0xFFFE among them, is the length itself.
  auto wideAs = [](std::string lengthBytes, size_t chars) {
    std::string b = Bytes({0xFF, 0xFE, 0xFF}) + lengthBytes;
    for (size_t i = 0; i < chars; ++i) b += Bytes({0x41, 0x00});
    return b;
  };
  const struct {
    std::string bytes;
    size_t chars;
  } rows[] = {
      {wideAs(Bytes({0xFF, 0x03, 0x01}), 0x103), 0x103},
      {wideAs(Bytes({0xFF, 0xFE, 0xFF}), 0xFFFE), 0xFFFE},
      {wideAs(Bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}), 0x10000), 0x10000},
  };
  for (const auto& r : rows) {
    CString w;
    Load(r.bytes, [&](CArchive& ar) { ar >> w; });
    EXPECT_EQ(w.str(), std::string(r.chars, 'A')) << r.chars;
  }
}

TEST_F(ArchiveTest, TruncationThrowsEndOfFileAtTheFirstShortField) {
  struct Case {
    const char* name;
    std::string bytes;
    std::function<void(CArchive&)> read;
  };
  // Each input stops inside the field its reader asks for last. The huge length claims 0x7FFFFFFF
  // characters with a single byte behind it, and must end in the same exception as the others. In
  // the last case the string and the 7 load well before the lone 9 falls short of an int32.
  const Case cases[] = {
      {"int32", Bytes({1, 2, 3}),
       [](CArchive& ar) {
         int32_t v;
         ar >> v;
       }},
      {"uint16", Bytes({1}),
       [](CArchive& ar) {
         uint16_t v;
         ar >> v;
       }},
      {"string body", Bytes({5, 'a', 'b'}),
       [](CArchive& ar) {
         CString v;
         ar >> v;
       }},
      {"string length", Bytes({0xFF, 0x10}),
       [](CArchive& ar) {
         CString v;
         ar >> v;
       }},
      {"huge length", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'x'}),
       [](CArchive& ar) {
         CString v;
         ar >> v;
       }},
      {"after good fields", Bytes({2, 'o', 'k', 7, 0, 0, 0, 9}),
       [](CArchive& ar) {
         CString s;
         int32_t a, b;
         ar >> s >> a;
         EXPECT_EQ(a, 7);
         ar >> b;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the flag, a load that returned normally would pass unnoticed.
    bool thrown = false;
    try {
      Load(c.bytes, c.read);
    } catch (const CArchiveException& e) {
      thrown = true;
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_TRUE(thrown);
  }
}

TEST_F(ArchiveTest, DirectionIsChecked) {
  prog.Write("in.bin", "abc");
  CFile f("in.bin", CFile::modeRead);
  CArchive ar(&f, CArchive::load);
  EXPECT_TRUE(ar.IsLoading());
  try {
    ar << int32_t(1);
    FAIL() << "stored into a loading archive";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
  }
}

TEST_F(ArchiveTest, LoadingArchiveGivesBackItsReadAhead) {
  // The string takes one length byte and two characters, so the file must stand at 3 after Close,
  // however much the archive had read ahead. The file is declared outside the scope because it has
  // to outlive the archive.
  prog.Write("in.bin", std::string("\x02hi", 3) + "rest");
  CFile f("in.bin", CFile::modeRead);
  {
    CArchive ar(&f, CArchive::load);
    CString s;
    ar >> s;
    ar.Close();
  }
  EXPECT_EQ(f.GetPosition(), 3u);
}

}  // namespace

namespace {

TEST_F(ArchiveTest, SaveLayoutAroundAThumbnailBlock) {
  // tag, stamp, place, 16-bit kind, a 160x120 16-bit BMP block, a body stub:
  // fields cross the 4096-byte buffer many times.
  std::string bmp(38454, '\0');
  for (size_t i = 0; i < bmp.size(); ++i) bmp[i] = char(i * 7);
  std::string out = Store([&](CArchive& ar) {
    ar << CString("Kyrel.Qov.Ver.4.3") << CString("12/31 23:59") << CString("\xA5\x5C\xB3\x5C") << uint16_t(1);
    ar.Write(bmp.data(), UINT(bmp.size()));
    for (int32_t i = 0; i < 3000; ++i) ar << i << CString(i % 2 ? "odd" : "");
  });
  // A string costs its length byte and its text, hence 18, 12 and 5. Each of the 3000 records
  // takes four bytes and a length byte, and the 1500 odd ones add three letters.
  EXPECT_EQ(out.size(), 18u + 12u + 5u + 2u + 38454u + 3000u * 5u + 1500u * 3u);
  // Split after the escape, since the digits 12 would otherwise be read as part of it.
  EXPECT_EQ(out.substr(18, 12),
            "\x0B"
            "12/31 23:59");
  Load(out, [&](CArchive& ar) {
    CString tag, stamp, place;
    uint16_t kind;
    ar >> tag >> stamp >> place >> kind;
    EXPECT_EQ(place, "\xA5\x5C\xB3\x5C");
    EXPECT_EQ(kind, 1);
    std::string back(bmp.size(), '\0');
    ASSERT_EQ(ar.Read(back.data(), UINT(back.size())), back.size());
    EXPECT_EQ(back, bmp);
    for (int32_t i = 0; i < 3000; ++i) {
      int32_t v;
      CString s;
      ar >> v >> s;
      ASSERT_EQ(v, i);
      ASSERT_EQ(s.GetLength(), i % 2 ? 3 : 0);
    }
    uint8_t extra;
    // The whole file has been consumed, so even one more byte must throw.
    EXPECT_THROW(ar >> extra, CArchiveException);
  });
}

}  // namespace
