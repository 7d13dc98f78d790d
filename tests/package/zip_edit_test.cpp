// The editing half writes whole archives; Python's zipfile and Info-ZIP's
// unzip judge them, and our reader reads them back.
#include "package/ZipFile.h"
#include "package_fixture.h"

using namespace pkgtest;
using quel::tools::MakeZipEntry;

namespace {

// An archive on disk, opened and attached for editing. Members are destroyed in reverse order: the
// zip object goes before the file it is attached to, and the folder goes last. The recorder exists
// before the attach, so the reader's own boxes are caught too.
struct Edited {
  ScratchDir dir;
  BoxRecorder boxes;
  std::string path;
  CFile file;
  CZipFile zip;
  explicit Edited(const std::vector<uint8_t>& archive) {
    path = dir / "Data.slg";
    // EXPECT is used because GoogleTest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(quel::tools::WriteFileBytes(path, archive));
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_TRUE(zip.AttachedFile(&file));
  }
};

// The tests address these entries as 0, 1 and 2, in this order.
std::vector<quel::tools::ZipEntry> Originals() {
  return {MakeZipEntry("MainUI/a.bmp", Bytes("BM-a")), MakeZipEntry("MainUI/b.bmp", Bytes("BM-b")),
          MakeZipEntry("c.txt", Bytes("ccc"))};
}

bool UnzipAccepts(const std::string& path) {
  return std::system(("unzip -tq '" + path + "' >/dev/null 2>&1").c_str()) == 0;
}

// Three originals less the one left out, plus two additions, make four entries; the fresh index is
// the fifth and stands last. Entries behind the dropped one move up, so c.txt is 2 before the save
// and 1 after it.
TEST(ZipEdit, SavesEveryEditAsAWholeArchiveWithAFreshIndex) {
  Edited e(quel::tools::BuildZip(Originals()));
  ASSERT_TRUE(e.zip.RenameEntry(0, "MainUI/renamed.bmp"));
  ASSERT_TRUE(e.zip.SetEntryComment(2, "about c"));
  ASSERT_TRUE(e.zip.SetEntryDateTime(2, 101, 2, 3, 4, 5, 6));  // 2001-02-03 04:05:06
  ASSERT_TRUE(e.zip.SetEntryFlag(1, 1));                       // left out
  // The backslash becomes '/' in the stored name, "new/pics/added.bmp".
  e.zip.SetAddFolder("new\\pics");
  ASSERT_TRUE(e.zip.AddData("added.bmp", "BM-new", 6));
  std::string loose = e.dir / "loose.txt";
  std::string empty = e.dir / "empty.txt";
  ASSERT_TRUE(quel::tools::WriteFileBytes(loose, Bytes("from disk")));
  ASSERT_TRUE(quel::tools::WriteFileBytes(empty, {}));
  e.zip.SetAddFolder("");
  // The result counts the files really added: the empty and the missing one each show a box and
  // are passed over without stopping the rest.
  EXPECT_EQ(e.zip.AddFiles({loose, empty, e.dir / "missing.txt"}), 1);
  auto shown = e.boxes.shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "The size of " + empty + " is 0 Byte..\nThis file will be skiped.");
  EXPECT_EQ(shown[1].text, "Can't open file:" + e.dir / "missing.txt");
  EXPECT_TRUE(e.zip.IsModified());
  ASSERT_TRUE(e.zip.Save());
  EXPECT_FALSE(e.zip.IsModified());

  EXPECT_TRUE(PyCheckZip(e.path));
  EXPECT_TRUE(UnzipAccepts(e.path));
  CFile f;
  ASSERT_TRUE(f.Open(e.path.c_str(), CFile::modeRead));
  CZipFile back;
  ASSERT_TRUE(back.AttachedFile(&f));
  EXPECT_TRUE(back.IsIndexPresent());
  ASSERT_EQ(back.GetCount(), 5);
  const char* names[] = {"MainUI/renamed.bmp", "c.txt", "new/pics/added.bmp", "loose.txt", "res_index.idx"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(back.GetName(i), names[i]);
  // A zip names each entry twice, in the central directory and in the local header, so a rename
  // has to reach both.
  EXPECT_EQ(back.GetLocalHeader(0)->name, "MainUI/renamed.bmp");
  EXPECT_STREQ(back.GetComment(1), "about c");
  int y, mo, d, h, mi, s;
  back.GetDateTime(1, &y, &mo, &d, &h, &mi, &s);
  EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({2001, 2, 3, 4, 5, 6}));
  std::vector<uint8_t> all = ReadAll(e.path);
  // Entries are stored without compression, so the bytes at the data position are the content
  // itself.
  auto data = [&](int i) {
    return std::string(all.begin() + back.GetDataPosition(i),
                       all.begin() + back.GetDataPosition(i) + back.GetCompressedSize(i));
  };
  EXPECT_EQ(data(0), "BM-a");
  EXPECT_EQ(data(2), "BM-new");
  EXPECT_EQ(data(3), "from disk");
  // No temporary file is left beside the package.
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(e.dir.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 3);  // Data.slg, loose.txt, empty.txt
}

// The year sits above bit 9 as years since 1980, with the month from bit 5 and the day below. The
// argument counts from 1900: 101 gives 21, and 207 gives 127, the most seven bits can hold.
// Seconds are kept in steps of two, so 59 becomes 29.
TEST(ZipEdit, DosDatesCountFrom1980) {
  struct Case {
    int year;
    WORD date;
  } cases[] = {{80, (0 << 9) | (1 << 5) | 1}, {101, (21 << 9) | (1 << 5) | 1}, {207, (127 << 9) | (1 << 5) | 1}};
  for (const Case& c : cases) EXPECT_EQ(CZipFile::EncodeDosDate(c.year, 1, 1), c.date) << c.year;
  EXPECT_EQ(CZipFile::EncodeDosTime(23, 59, 59), (23 << 11) | (59 << 5) | 29);
}

TEST(ZipEdit, AMissingIndexIsOfferedAndMayBeDeclined) {
  quel::tools::ZipOptions noIndex;
  noIndex.withIndex = false;
  for (int answer : {IDOK, IDCANCEL}) {
    Edited e(quel::tools::BuildZip(Originals(), noIndex));
    // The answer is queued first because the question is asked inside Save.
    e.boxes.Answer(answer);
    ASSERT_TRUE(e.zip.Save());
    auto shown = e.boxes.shown();
    ASSERT_EQ(shown.size(), 2u);  // the reader's note, then the offer
    EXPECT_EQ(shown[1].title, "Saving File - Attention");
    EXPECT_EQ(shown[1].text,
              "The index file of this package don't exist.\nWould you want to create a index file for this "
              "package?");
    // Declining still saves a valid zip, just without an index, which Python's check demands and
    // unzip does not.
    EXPECT_EQ(PyCheckZip(e.path), answer == IDOK);
    EXPECT_TRUE(UnzipAccepts(e.path));
  }
}

TEST(ZipEdit, AFailedSaveLeavesThePackageAsItWas) {
  quel::tools::ZipLayout lay;
  std::vector<uint8_t> bytes = quel::tools::BuildZip(Originals(), {}, &lay);
  // This breaks the signature of entry 1's local header. The central directory is intact, so
  // attaching succeeds and the trouble appears only when Save has to copy the entry.
  bytes[lay.localOffset[1]] = 'X';  // entry 1's data cannot be found
  Edited e(bytes);
  e.zip.RenameEntry(0, "x.bmp");
  EXPECT_FALSE(e.zip.Save());
  EXPECT_EQ(ReadAll(e.path), bytes);
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(e.dir.path())) files += entry.is_regular_file();
  // Only the package remains, so a failed save also removes whatever it had begun to write.
  EXPECT_EQ(files, 1);
}

// No file is attached here, so SaveAs has nothing but the added data to write, and no box may ask
// about an index.
TEST(ZipEdit, ANewArchiveFromAddedDataOnly) {
  ScratchDir dir;
  BoxRecorder boxes;
  CZipFile zip;
  zip.SetAddFolder("MainUI\\");
  ASSERT_TRUE(zip.AddData("xt13.bmp", "BM13", 4));
  ASSERT_TRUE(zip.SaveAs((dir / "Data.slg").c_str()));
  EXPECT_TRUE(PyCheckZip(dir / "Data.slg"));
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(ZipEdit, SavingAgainKeepsWhatWasAdded) {
  Edited e(quel::tools::BuildZip(Originals()));
  ASSERT_TRUE(e.zip.AddData("new.bmp", "BM-new", 6));
  ASSERT_TRUE(e.zip.SetEntryFlag(2, 1));
  ASSERT_TRUE(e.zip.Save());
  const std::vector<uint8_t> first = ReadAll(e.path);
  // The second save follows without new edits and must give the same bytes: the added entry is
  // neither lost nor doubled, and the dropped one stays out.
  ASSERT_TRUE(e.zip.Save());
  EXPECT_EQ(ReadAll(e.path), first);
  CFile f;
  ASSERT_TRUE(f.Open(e.path.c_str(), CFile::modeRead));
  CZipFile back;
  ASSERT_TRUE(back.AttachedFile(&f));
  // Two originals, the added entry and the index; new.bmp takes position 2, which c.txt had.
  ASSERT_EQ(back.GetCount(), 4);
  EXPECT_STREQ(back.GetName(2), "new.bmp");
}

TEST(ZipEdit, ExtractCopiesOneEntry) {
  Edited e(quel::tools::BuildZip(Originals()));
  ASSERT_TRUE(e.zip.ExtractFile(2, (e.dir / "out.txt").c_str()));
  EXPECT_EQ(ReadAll(e.dir / "out.txt"), Bytes("ccc"));
  // An index past the last entry is refused with false.
  EXPECT_FALSE(e.zip.ExtractFile(9, (e.dir / "none.txt").c_str()));
}

}  // namespace
