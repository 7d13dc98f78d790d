/*
 * Checks how game paths with backslashes and any letter case are turned into real files in two
 * folders: the program folder, and the user folder laid over it. Reads look in the user folder
 * first and fall back to the program folder, while writes and deletes touch only the user folder
 * when there is one. Most tests put files in the temporary folders and compare what Resolve
 * returns; others go through plat_fopen and the Win32 find and delete calls, which follow the same
 * rules.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "plat/big5.h"
#include "plat/crt.h"
#include "plat/paths.h"
#include "platform_fixture.h"
#include "win32/win_api.h"

class PathsTest : public PlatformTest {
 protected:
  std::string Res(const std::string& p, bool write = false) {
    auto r = plat::Resolve(p.c_str(), write);
    return r ? *r : "<none>";
  }
};

TEST_F(PathsTest, ReadsFindNamesWhateverTheirCase) {
  prog.Write("sound/BtnDown.WAV", "w");
  prog.Write("MapSection/hong.FLC", "f");
  prog.Write("data/unit.gox", "u");
  const std::string P = prog.path();
  struct Case {
    std::string in, out;
  };
  // A leading backslash means the program folder, not the root of the disk. Going up with .. is
  // allowed as long as the path stays inside, so data\..\sound works while data\..\..\x is
  // refused.
  const Case cases[] = {
      {"Sound\\btndown.wav", P + "/sound/BtnDown.WAV"},
      {"\\Mapsection\\Hong.flc", P + "/MapSection/hong.FLC"},
      {P + "/\\\\data\\\\unit.gox", P + "/data/unit.gox"},  // the program folder prefix, doubled separators
      {P + "\\DATA\\.\\Unit.GOX", P + "/data/unit.gox"},
      {"data\\..\\sound\\btndown.wav", P + "/sound/BtnDown.WAV"},
      {"\\data\\missing.gox", "<none>"},
      {"\\nodir\\unit.gox", "<none>"},
      {"..\\outside", "<none>"},
      {"data\\..\\..\\x", "<none>"},
      {"/etc/passwd", "<none>"},
      {"", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Res(c.in), c.out) << c.in;
}

TEST_F(PathsTest, Big5NamesAreNeverFolded) {
  // A4 61 and A4 41 are two different characters that differ only in an
  // ASCII-letter trail byte.
  prog.Write("t/\xA4\x61x.bmp", "1");
  // The plain letters around the character still ignore case; only its second byte must match
  // exactly.
  EXPECT_EQ(Res("t\\\xA4\x61X.BMP"), prog.path() + "/t/\xA4\x61x.bmp");
  EXPECT_EQ(Res("t\\\xA4\x41x.bmp"), "<none>");
}

TEST_F(PathsTest, SeveralMatchesPreferExactThenFirstSorted) {
  prog.Write("d/ABC.txt", "1");
  prog.Write("d/abc.txt", "2");
  EXPECT_EQ(Res("d\\abc.txt"), prog.path() + "/d/abc.txt");
  EXPECT_TRUE(plat::test::DebugLines().empty());
  // Neither name matches exactly, so the first in byte order wins: capitals sort before small
  // letters, which puts ABC.txt first. The choice is logged, while the exact match above stayed
  // silent.
  EXPECT_EQ(Res("d\\Abc.txt"), prog.path() + "/d/ABC.txt");
  ASSERT_EQ(plat::test::DebugLines().size(), 1u);
  EXPECT_NE(plat::test::DebugLines()[0].bytes.find("several names"), std::string::npos);
}

TEST_F(PathsTest, WritesGoToTheOverlayAndKeepTheirSpelling) {
  prog.Write("Save/old.krx", "o");
  // A new file keeps its spelling; the folder takes the program folder's.
  EXPECT_EQ(Res("\\save\\NewFile.KRX", true), user.path() + "/save/NewFile.KRX");
  // A write makes no folder that neither side knows. Once the program folder has Bonus, the same
  // request succeeds and creates Bonus in the user folder.
  EXPECT_EQ(Res("\\bonus\\dz.log", true), "<none>");  // no such folder anywhere
  prog.Write("Bonus/readme", "");
  EXPECT_EQ(Res("\\bonus\\dz.log", true), user.path() + "/Bonus/dz.log");
  EXPECT_TRUE(user.Exists("Bonus"));
  // An existing overlay file keeps its own spelling.
  user.Write("save/Slot.krx", "s");
  EXPECT_EQ(Res("\\SAVE\\slot.KRX", true), user.path() + "/save/Slot.krx");
}

TEST_F(PathsTest, OverlayReadsPreferTheUserFolder) {
  prog.Write("save/save01.krx", "program");
  EXPECT_EQ(Res("\\save\\save01.krx"), prog.path() + "/save/save01.krx");
  // The file does not exist in the user folder yet, so it is created there under the spelling
  // given here, and the program's copy stays as it was.
  FILE* f = plat_fopen("\\SAVE\\Save01.krx", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("user", f);
  std::fclose(f);
  // The new overlay file is found at once (our own create refreshes the cache).
  EXPECT_EQ(Res("\\save\\SAVE01.KRX"), user.path() + "/save/Save01.krx");
  f = plat_fopen("\\save\\save01.krx", "rb");
  ASSERT_NE(f, nullptr);
  char buf[16] = {};
  // Four bytes are the length of "user"; the program's copy would give seven.
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 4u);
  std::fclose(f);
  EXPECT_STREQ(buf, "user");
  // Paths under the user folder itself resolve there.
  EXPECT_EQ(Res(user.path() + "\\save\\save01.krx"), user.path() + "/save/Save01.krx");
}

TEST_F(PathsTest, WithoutAUserFolderWritesGoToTheProgramFolder) {
  // SetUp has already started the core with a user folder, so it is shut down before starting
  // again without one.
  plat::ShutdownCore();
  Start(false);
  EXPECT_EQ(Res("\\save\\a.krx", true), prog.path() + "/save/a.krx");
}

TEST_F(PathsTest, FindFileAndDeleteFollowTheOverlay) {
  prog.Write("save/save01.krx", "p");
  prog.Write("save/save03.krx", "p");
  user.Write("save/SAVE01.krx", "u");
  user.Write("save/save02.krx", "u");
  WIN32_FIND_DATAA d;
  std::vector<std::string> names;
  HANDLE h = FindFirstFileA("\\save\\save0?.KRX", &d);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  do names.push_back(d.cFileName);
  while (FindNextFileA(h, &d));
  EXPECT_TRUE(FindClose(h));
  // The list merges both folders: save01 exists in each but appears once, under the user folder's
  // spelling.
  EXPECT_EQ(names, (std::vector<std::string>{"SAVE01.krx", "save02.krx", "save03.krx"}));
  // The last successful find was save03.krx with its one byte, and the failed call that ended the
  // loop left the record as it was.
  EXPECT_EQ(d.nFileSizeLow, 1u);

  int all = 0;
  h = FindFirstFileA("\\SAVE\\*.krx", &d);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  do ++all;
  while (FindNextFileA(h, &d));
  FindClose(h);
  EXPECT_EQ(all, 3);
  EXPECT_EQ(FindFirstFileA("\\save\\save09.krx", &d), INVALID_HANDLE_VALUE);
  h = FindFirstFileA("\\save\\Save02.krx", &d);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FindClose(h);

  EXPECT_TRUE(DeleteFileA("\\save\\save02.krx"));
  EXPECT_FALSE(user.Exists("save/save02.krx"));
  EXPECT_EQ(FindFirstFileA("\\save\\save02.krx", &d), INVALID_HANDLE_VALUE);
  // A delete does not reach through to the program folder; it fails and the file stays.
  EXPECT_FALSE(DeleteFileA("\\save\\save03.krx"));  // only in the read-only program folder
  EXPECT_TRUE(prog.Exists("save/save03.krx"));
}

TEST(PathChars, PathCharNextStepsOverUtf8) {
  // The characters take 1, 3, 1 and 4 bytes, so they start at offsets 0, 1, 4 and 5 and the
  // terminator is at 9.
  const char* s = "a\xE4\xB8\xAD/\xF0\x9F\x98\x80";
  const char* p = plat::PathCharNext(s);
  EXPECT_EQ(p - s, 1);
  p = plat::PathCharNext(p);
  EXPECT_EQ(p - s, 4);
  EXPECT_EQ(*p, '/');
  p = plat::PathCharNext(plat::PathCharNext(p));
  EXPECT_EQ(p - s, 9);
  EXPECT_EQ(plat::PathCharNext(p), p);  // stays at the NUL
  const char* cut = "\xE4\xB8";         // a truncated sequence stops at the NUL
  EXPECT_EQ(plat::PathCharNext(cut), cut + 2);
}
