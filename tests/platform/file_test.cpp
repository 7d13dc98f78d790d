/*
 * Drives CFile and CStdioFile against two folders, prog for the program's own files and user for
 * what gets saved. The tests plant bytes in prog or write through the file classes with backslash
 * paths, then check the raw bytes on disk. Writes land in user, so a file in prog keeps its
 * contents.
 */
#include <gtest/gtest.h>

#include "mfc/mfc_file.h"
#include "platform_fixture.h"

using FileTest = PlatformTest;

TEST_F(FileTest, ReadStringStripsLineEnds) {
  prog.Write("bonus/exam.txt", "one\r\ntwo\n\r\nlast\r");
  CStdioFile f("\\bonus\\exam.txt", CFile::modeRead | CFile::typeText);
  std::vector<std::string> lines;
  CString line;
  while (f.ReadString(line)) lines.push_back(line.str());
  // The lone CR at the very end is stripped too. The blank third line comes back as an empty
  // string with a true result, so only the return value tells it from the end of the file.
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));
  EXPECT_FALSE(f.ReadString(line));
}

TEST_F(FileTest, ReadStringKeepsBig5AndLongLines) {
  std::string big(10000, 'q');
  prog.Write("t.txt", "\xA5\x5C\r\n" + big + "\n");
  CStdioFile f("t.txt", CFile::modeRead);
  CString line;
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line, "\xA5\x5C");
  // The position counts raw bytes: two for the character plus the CR and LF that were stripped
  // from the result.
  EXPECT_EQ(f.GetPosition(), 4u);
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line.GetLength(), 10000);
}

TEST_F(FileTest, ConstructorThrowsOpenReturnsFalse) {
  try {
    CFile f("\\data\\missing.gox", CFile::modeRead);
    FAIL() << "opened a missing file";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_strFileName, "\\data\\missing.gox");
  }
  CFile f;
  CFileException err;
  EXPECT_FALSE(f.Open("\\data\\missing.gox", CFile::modeRead, &err));
  EXPECT_EQ(err.m_cause, CFileException::fileNotFound);
  EXPECT_FALSE(f.IsOpen());
}

TEST_F(FileTest, ReadWriteSeekLengthAndName) {
  {
    CFile f("\\save\\Save01.krx", CFile::modeCreate | CFile::modeWrite);
    f.Write("hello world", 11);
    EXPECT_EQ(f.GetLength(), 11u);
    EXPECT_EQ(f.GetFileName(), "Save01.krx");
  }
  EXPECT_EQ(user.Read("save/Save01.krx"), "hello world");
  CFile f("\\SAVE\\save01.KRX", CFile::modeRead | CFile::shareDenyWrite);
  char buf[16] = {};
  EXPECT_EQ(f.Seek(6, CFile::begin), 6u);
  // Only 11 - 6 = 5 bytes remain, so the read comes up short and the zeroed buffer supplies the
  // terminator for the string compare.
  EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
  EXPECT_STREQ(buf, "world");
  EXPECT_EQ(f.GetPosition(), 11u);
  EXPECT_EQ(f.Seek(-5, CFile::end), 6u);
}

TEST_F(FileTest, OpenAlwaysKeepsContentsAndCopiesTheOriginalUp) {
  // The high score: create if missing, keep what is there, read and write.
  prog.Write("bonus/dz.log", std::string("\x10\0\0\0", 4));
  const UINT always = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite;
  {
    CFile f("\\bonus\\dz.log", always);
    int32_t v = 0;
    ASSERT_EQ(f.Read(&v, 4), 4u);
    EXPECT_EQ(v, 16);
    v = 99;
    // The read left the position at 4; writing there would grow the file to 8 bytes instead of
    // replacing the value.
    f.SeekToBegin();
    f.Write(&v, 4);
  }
  EXPECT_EQ(prog.Read("bonus/dz.log"), std::string("\x10\0\0\0", 4));  // the original is untouched
  EXPECT_EQ(user.Read("bonus/dz.log"), std::string("\x63\0\0\0", 4));
  CFile again("\\bonus\\dz.log", always);
  EXPECT_EQ(again.GetLength(), 4u);
}
