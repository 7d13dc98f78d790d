/*
 * Checks the settings store through both its calls and the exact text it leaves in settings.ini in
 * the fixture's user directory. Tests either write the file by hand and read it through Settings,
 * or write through Settings and compare the file's bytes. Together they fix the typed line format,
 * name matching without regard to case, the preservation of lines that are not understood, and
 * what happens to a file that cannot be parsed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/settings.h"
#include "platform_fixture.h"

using plat::Settings;
using plat::SettingStatus;

using SettingsTest = PlatformTest;

TEST_F(SettingsTest, MissingStoredAndWrongType) {
  DWORD v = 77;
  EXPECT_EQ(Settings::ReadDword("", "UnitSize", &v), SettingStatus::Missing);
  EXPECT_EQ(v, 77u);  // untouched
  ASSERT_TRUE(Settings::WriteDword("", "UnitSize", 80));
  // The value holds a byte above 0x7F, two backslashes, an inner blank and a final blank, to
  // exercise the escaping.
  ASSERT_TRUE(Settings::WriteString("", "Label", "\xA5\x5C\\ x "));
  EXPECT_EQ(Settings::ReadDword("", "unitsize", &v), SettingStatus::Ok);
  EXPECT_EQ(v, 80u);
  EXPECT_EQ(Settings::ReadDword("", "Label", &v), SettingStatus::WrongType);
  std::string s;
  EXPECT_EQ(Settings::ReadString("", "LABEL", &s), SettingStatus::Ok);
  EXPECT_EQ(s, "\xA5\x5C\\ x ");
  EXPECT_EQ(Settings::ReadString("", "UnitSize", &s), SettingStatus::WrongType);
  EXPECT_EQ(Settings::ReadDword("Other", "UnitSize", &v), SettingStatus::Missing);
  // The file keeps the spelling used by the write. Backslashes, the high byte and the final blank
  // are escaped as \xNN, while the inner blank stays plain; the empty section gets a header of its
  // own.
  EXPECT_EQ(user.Read("settings.ini"), "[]\nUnitSize = dword:80\nLabel = sz:\\xA5\\x5C\\x5C x\\x20\n");
}

TEST_F(SettingsTest, ReadsHandWrittenForms) {
  // Lines ahead of the first header belong to the empty section. Carriage returns, leading blanks
  // and missing blanks around the equals sign are all accepted.
  user.Write("settings.ini",
             "; kept\r\n"
             "MoveSpeed = dword:0x3F\r\n"
             "[Player]\r\n"
             "  name=sz:abc\r\n"
             "Big = dword:4294967295\r\n"
             "TooBig = dword:4294967296\r\n"
             "Neg = dword:-1\r\n"
             "Plain = 12\r\n");
  struct Case {
    const char* section;
    const char* name;
    SettingStatus status;
    DWORD value;
  };
  // 4294967295 is the largest DWORD; one more is refused rather than wrapped to 0. A value without
  // a type prefix has the wrong type, and a name is not looked up in the empty section when its
  // own section lacks it.
  const Case cases[] = {
      {"", "movespeed", SettingStatus::Ok, 0x3F},        {"player", "BIG", SettingStatus::Ok, 0xFFFFFFFFu},
      {"Player", "TooBig", SettingStatus::WrongType, 0}, {"Player", "Neg", SettingStatus::WrongType, 0},
      {"Player", "Plain", SettingStatus::WrongType, 0},  {"Player", "MoveSpeed", SettingStatus::Missing, 0},
  };
  for (const auto& c : cases) {
    DWORD v = 0;
    EXPECT_EQ(Settings::ReadDword(c.section, c.name, &v), c.status) << c.section << "/" << c.name;
    if (c.status == SettingStatus::Ok) {
      EXPECT_EQ(v, c.value) << c.name;
    }
  }
  std::string s;
  EXPECT_EQ(Settings::ReadString("PLAYER", "Name", &s), SettingStatus::Ok);
  EXPECT_EQ(s, "abc");
}

TEST_F(SettingsTest, RewritesKeepUnknownLinesAndReplaceTheFileWhole) {
  user.Write("settings.ini",
             "; a comment\n"
             "Future = qword:1\n"
             "SoundVolumn = dword:5\n"
             "\n"
             "[Extra]\n"
             "x = sz:1\n");
  // Held open, the old file keeps its inode and contents: a rewrite in place
  // would show through it.
  const std::string path = user.path() + "/settings.ini";
  int old = open(path.c_str(), O_RDONLY);
  ASSERT_GE(old, 0);
  // An existing name is changed in place and keeps the file's spelling. A new name goes after the
  // last entry of its section, ahead of the blank line, and a new section goes at the end.
  ASSERT_TRUE(Settings::WriteDword("", "soundvolumn", 9));
  ASSERT_TRUE(Settings::WriteDword("", "MusicVolumn", 3));
  ASSERT_TRUE(Settings::WriteDword("extra", "CGPlay", 63));
  ASSERT_TRUE(Settings::WriteDword("New", "A", 1));
  EXPECT_EQ(user.Read("settings.ini"),
            "; a comment\n"
            "Future = qword:1\n"
            "SoundVolumn = dword:9\n"
            "MusicVolumn = dword:3\n"
            "\n"
            "[Extra]\n"
            "x = sz:1\n"
            "CGPlay = dword:63\n"
            "\n"
            "[New]\n"
            "A = dword:1\n");
  // Inode numbers are not compared: overlay filesystems may hand the same
  // number to the new file; the old contents seen through the open
  // descriptor are what prove the replacement.
  struct stat before {};
  ASSERT_EQ(fstat(old, &before), 0);
  // One byte more than is read, so the text stays terminated.
  char first[12] = {};
  EXPECT_EQ(pread(old, first, 11, 0), 11);
  EXPECT_STREQ(first, "; a comment");
  // The length of the text first written: 12 + 17 + 22 + 1 + 8 + 9 bytes.
  EXPECT_EQ(before.st_size, 69);
  close(old);
  // The temporary file must not be left behind once the new contents are in place.
  EXPECT_FALSE(user.Exists("settings.ini.tmp"));
}

TEST_F(SettingsTest, DamagedFileReadsAsEmptyWithADebugLine) {
  // Control bytes, an unclosed header, an embedded zero (hence the explicit length of 21) and 2
  // MiB of text. The first three start with a good line, which must not be read either: damage
  // anywhere discards the whole file.
  const std::string damaged[] = {
      std::string("UnitSize = dword:80\n\x01\x02garbage\n"),
      std::string("UnitSize = dword:80\n[broken\n"),
      std::string("UnitSize = dword:80\0\n", 21),
      std::string(2 << 20, 'x'),
  };
  for (const auto& bytes : damaged) {
    // Cleared each round, so the debug line found below was caused by this file.
    plat::test::ClearRecorders();
    user.Write("settings.ini", bytes);
    DWORD v = 0;
    EXPECT_EQ(Settings::ReadDword("", "UnitSize", &v), SettingStatus::Missing);
    ASSERT_FALSE(plat::test::DebugLines().empty());
    EXPECT_NE(plat::test::DebugLines().back().bytes.find("damaged"), std::string::npos);
  }
  // The next write keeps the damaged file aside and starts afresh.
  user.Write("settings.ini", "[broken\n");
  ASSERT_TRUE(Settings::WriteDword("", "UnitSize", 52));
  EXPECT_EQ(user.Read("settings.ini.bad"), "[broken\n");
  DWORD v = 0;
  EXPECT_EQ(Settings::ReadDword("", "UnitSize", &v), SettingStatus::Ok);
  EXPECT_EQ(v, 52u);
}
