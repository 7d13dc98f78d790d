/*
 * Checks CZipPackage from opening a package to handing out entries: the tree it builds, lookups by
 * name, pictures loaded as packed DIBs and plain reads. The Package fixture writes an archive,
 * opens it and keeps the recorder and scratch directory alive around it; its Dib() copies a loaded
 * block into a vector and frees it, so tests can compare bytes. Mode 0 works from the tree of
 * archive records, while mode 1 takes positions from the index and has no reader. Loads need an
 * open package: after a failed Open or a Close they have to fail.
 */
#include <cstring>
#include <functional>
#include "support/case_name.h"

#include "package/ZipPackage.h"
#include "package_fixture.h"
#include "support/bmp_bytes.h"

using namespace pkgtest;
using quel::tools::MakeZipEntry;

namespace {

// A package written by Python's zipfile, opened by a package object.
struct Package {
  ScratchDir dir;
  BoxRecorder boxes;
  CZipPackage pkg;
  std::string path;
  BOOL opened = FALSE;
  explicit Package(const std::vector<quel::tools::ZipEntry>& entries, int mode = 0, bool python = true) : pkg(mode) {
    path = dir / "Data.slg";
    if (python)
      EXPECT_TRUE(PyWriteZip(dir, path, entries));
    else
      EXPECT_TRUE(quel::tools::WriteFileBytes(path, quel::tools::BuildZip(entries)));
    opened = pkg.Open(path.c_str());
  }
  // The block of a loaded DIB as bytes; empty when the load failed.
  std::vector<uint8_t> Dib(const char* name) {
    HGLOBAL h = nullptr;
    // A failed load must also null the handle, so a caller can't lock or free a stale one. On
    // success the caller owns the block and has to unlock it before freeing it.
    if (!pkg.LoadDIB(name, &h)) {
      EXPECT_EQ(h, nullptr);
      return {};
    }
    const auto* p = static_cast<const uint8_t*>(GlobalLock(h));
    std::vector<uint8_t> out(p, p + GlobalSize(h));
    GlobalUnlock(h);
    GlobalFree(h);
    return out;
  }
};

// The second byte of a Big5 character can equal an ASCII letter or a backslash. Code that folds
// case or splits paths byte by byte can alter such a character or cut it in two.
const std::string kBig5Letters = "card/\xA4\x41\xA4\x42.bmp";    // trail bytes 'A', 'B'
const std::string kBig5Backslash = "card/\xB3\x5C\xA5\x5C.bmp";  // trail bytes '\'

// The widths 4, 5 and 6 tell the three pictures apart after a load. Records are numbered in this
// order, with notes.txt as 4 and the index after it.
std::vector<quel::tools::ZipEntry> GamePictures() {
  testbmp::Spec s;
  std::vector<quel::tools::ZipEntry> e = {quel::tools::MakeZipFolder("MainUI/"),
                                          MakeZipEntry("MainUI/xt13.bmp", testbmp::Make(s).file)};
  s.width = 5;
  e.push_back(MakeZipEntry(kBig5Letters, testbmp::Make(s).file));
  s.width = 6;
  e.push_back(MakeZipEntry(kBig5Backslash, testbmp::Make(s).file));
  e.push_back(MakeZipEntry("notes.txt", Bytes("plain text")));
  return e;
}

TEST(ZipPackage, LookupsIgnoreCaseAndSeparatorButNotALeadingOne) {
  Package p(GamePictures());
  ASSERT_TRUE(p.opened);
  CTreeList* tree = p.pkg.GetTree();
  TREE_NODE* node = tree->FindPath("MainUI\\xt13.bmp", TREE_FIND_FILE);
  ASSERT_NE(node, nullptr);
  for (const char* same : {"MAINUI\\XT13.BMP", "mainui\\xt13.bmp", "MainUI/xt13.bmp", "mainUI/XT13.bmp"})
    EXPECT_EQ(tree->FindPath(same, TREE_FIND_FILE), node) << same;
  // A leading separator isn't skipped, the folder has to be given, and a folder's name or an empty
  // path doesn't match as a file.
  for (const char* none : {"\\MainUI\\xt13.bmp", "/MainUI/xt13.bmp", "MainUI\\xt14.bmp", "xt13.bmp", "MainUI", ""})
    EXPECT_EQ(tree->FindPath(none, TREE_FIND_FILE), nullptr) << none;
  EXPECT_NE(tree->FindPath("mainui", TREE_FIND_FOLDER), nullptr);
  EXPECT_EQ(p.Dib("\\MainUI\\xt13.bmp").size(), 0u);
  // Header 40, 256 colours * 4 = 1024, and 3 rows of 4 bytes = 12.
  EXPECT_EQ(p.Dib("MAINUI/XT13.BMP").size(), 40u + 1024 + 12);
}

TEST(ZipPackage, Big5NamesAreFoundByTheirBytes) {
  Package p(GamePictures());
  ASSERT_TRUE(p.opened);
  std::string backslashed = kBig5Letters;
  backslashed[4] = '\\';
  for (const std::string& name : {kBig5Letters, backslashed, kBig5Backslash}) {
    std::vector<uint8_t> dib = p.Dib(name.c_str());
    ASSERT_FALSE(dib.empty()) << name;
    LONG width;
    std::memcpy(&width, &dib[4], 4);
    EXPECT_EQ(width, name == kBig5Backslash ? 6 : 5);
  }
}

TEST(ZipPackage, BuildsTheTreeWithRecordsOfEachEntry) {
  quel::tools::ZipEntry e = MakeZipEntry("MainUI/sub/pic.bmp", testbmp::Make({}).file);
  e.externalAttr = 0x27;  // read-only, hidden, system, archive
  e.comment = "a comment";
  // DOS dates count years from 1980, so 21 is 2001, followed by month and day. The time below
  // holds hours, minutes and half the seconds: 3 gives 6 seconds.
  e.dosDate = uint16_t((21 << 9) | (2 << 5) | 3);
  e.dosTime = uint16_t((4 << 11) | (5 << 5) | 3);
  Package p({e, MakeZipEntry("a.txt", Bytes("x"))}, 0, /*python=*/false);
  ASSERT_TRUE(p.opened);
  CTreeList* tree = p.pkg.GetTree();
  EXPECT_EQ(tree->GetRoot()->name, "data.slg");
  TREE_NODE* n = tree->FindPath("mainui/sub/pic.bmp", TREE_FIND_FILE);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->name, "pic.bmp");
  EXPECT_EQ(tree->GetType(n), 8);
  EXPECT_EQ(tree->GetIndex(n), 0);
  EXPECT_STREQ(tree->GetDateText(n), "2001-02-03 04:05:06");
  int y, mo, d, h, mi, s;
  ASSERT_TRUE(tree->GetDateTime(n, &y, &mo, &d, &h, &mi, &s));
  EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({2001, 2, 3, 4, 5, 6}));
  EXPECT_STREQ(tree->GetAttrText(n), "SRHA");
  BOOL folder, system, readOnly, hidden, archive;
  ASSERT_TRUE(tree->GetAttributes(n, &folder, &system, &readOnly, &hidden, &archive));
  EXPECT_EQ(std::vector<BOOL>({folder, system, readOnly, hidden, archive}), std::vector<BOOL>({0, 1, 1, 1, 1}));
  EXPECT_STREQ(tree->GetSizeText(n), (std::to_string(e.data.size()) + "B").c_str());
  EXPECT_STREQ(tree->GetComment(n), "a comment");
  EXPECT_EQ(tree->GetStoredSize(n), e.data.size());
  EXPECT_TRUE(p.pkg.GetBmpInfo(n));
  EXPECT_STREQ(tree->GetPicDesc(n), "4x3x8b bmp");
  // The package has no folder entry, so mainui and sub come from the path alone; sub lies inside
  // mainui and isn't counted here. Folder and root names are in lower case.
  EXPECT_EQ(tree->GetRoot()->childCount, 3);  // mainui, a.txt, res_index.idx
}

// Names and kinds of a tree, depth first, for comparing two builds.
std::string Shape(const TREE_NODE* n) {
  // A non-zero kind is a folder. Children stand in the brackets of their parent in sibling order,
  // so a different order changes the text as much as a different name does.
  std::string s = (n->kind ? "D:" : "F:") + n->name + "(";
  for (const TREE_NODE* c = n->firstChild; c; c = c->next) s += Shape(c);
  return s + ")";
}

TEST(ZipPackage, FolderEntryBeforeOrAfterItsFileBuildsTheSameTree) {
  auto pic = MakeZipEntry("MainUI/a.bmp", testbmp::Make({}).file);
  Package first({quel::tools::MakeZipFolder("MainUI/"), pic});
  Package last({pic, quel::tools::MakeZipFolder("MainUI/")});
  ASSERT_TRUE(first.opened && last.opened);
  EXPECT_EQ(Shape(first.pkg.GetTree()->GetRoot()), Shape(last.pkg.GetTree()->GetRoot()));
  EXPECT_EQ(Shape(first.pkg.GetTree()->GetRoot()), "D:data.slg(D:mainui(F:a.bmp())F:res_index.idx())");
}

TEST(ZipPackage, ASecondEntryOfTheSamePathTakesOverItsNode) {
  testbmp::Spec wide;
  wide.width = 9;
  // The names differ in case alone and so share one node, which takes the record number and data
  // of the later entry. Width 9 identifies that one.
  Package p({MakeZipEntry("a.bmp", testbmp::Make({}).file), MakeZipEntry("A.BMP", testbmp::Make(wide).file)});
  ASSERT_TRUE(p.opened);
  TREE_NODE* n = p.pkg.GetTree()->FindPath("a.bmp", TREE_FIND_FILE);
  EXPECT_EQ(p.pkg.GetTree()->GetIndex(n), 1);
  std::vector<uint8_t> dib = p.Dib("a.bmp");
  ASSERT_FALSE(dib.empty());
  EXPECT_EQ(dib[4], 9);
}

struct GoodBmp {
  const char* what;
  testbmp::Spec spec;
  uint32_t colours;  // expected in the block and in biClrUsed
};

class LoadDibGood : public ::testing::TestWithParam<GoodBmp> {};

TEST_P(LoadDibGood, BecomesAPackedDibWithAPlainHeader) {
  const GoodBmp& c = GetParam();
  testbmp::Bmp bmp = testbmp::Make(c.spec);
  Package p({MakeZipEntry("pic/Test.BmP", bmp.file)});
  ASSERT_TRUE(p.opened);
  std::vector<uint8_t> dib = p.Dib("PIC\\test.bmp");
  const size_t image = bmp.pixels.size();
  // For 17 colours at 5x2 and 8 bits: 40 + 4 * 17 + 2 rows of 8 bytes = 124. Rows are padded to
  // four bytes, and a header of 108 or 124 bytes shrinks to 40.
  ASSERT_EQ(dib.size(), 40 + 4 * c.colours + image);
  BITMAPINFOHEADER bi;
  std::memcpy(&bi, dib.data(), 40);
  EXPECT_EQ(DWORD(bi.biSize), 40u);
  EXPECT_EQ(LONG(bi.biWidth), c.spec.width);
  EXPECT_EQ(LONG(bi.biHeight), c.spec.height);
  EXPECT_EQ(int(bi.biBitCount), c.spec.bits);
  EXPECT_EQ(DWORD(bi.biClrUsed), c.colours);
  EXPECT_EQ(size_t(bi.biSizeImage), image);
  EXPECT_EQ(std::vector<uint8_t>(dib.begin() + 40, dib.begin() + 40 + 4 * c.colours), bmp.palette);
  EXPECT_EQ(std::vector<uint8_t>(dib.begin() + 40 + 4 * c.colours, dib.end()), bmp.pixels);
  if (c.spec.headerSize == 40) {  // a plain file's headers come through byte for byte but the filled-in fields
    std::vector<uint8_t> head(bmp.file.begin() + 14, bmp.file.begin() + 54);
    // Offsets 20 and 32 of the info header are biSizeImage and biClrUsed. The loader writes real
    // values there even if the file leaves them 0; the other 32 bytes must be unchanged.
    testbmp::Put32(head, 20, uint32_t(image));
    testbmp::Put32(head, 32, c.colours);
    EXPECT_EQ(std::vector<uint8_t>(dib.begin(), dib.begin() + 40), head);
  }
}

testbmp::Spec S(int w, int h, int bits, int header = 40, uint32_t clr = 0, bool sizeImage = true) {
  testbmp::Spec s;
  s.width = w;
  s.height = h;
  s.bits = bits;
  s.headerSize = header;
  s.clrUsed = clr;
  s.writeSizeImage = sizeImage;
  return s;
}

// With a colour count of 0 in the file, the table has 1 << bits colours up to 8 bits: 256, 16 and
// 2 for 8, 4 and 1. Odd widths exercise the row padding: 5 pixels at 24 bits take 15 bytes and are
// stored as 16.
INSTANTIATE_TEST_SUITE_P(Cases, LoadDibGood,
                         ::testing::Values(GoodBmp{"8 bits all colours", S(4, 3, 8), 256},
                                           GoodBmp{"8 bits 17 colours", S(5, 2, 8, 40, 17), 17},
                                           GoodBmp{"24 bits no table", S(3, 3, 24), 0},
                                           // No table above 8 bits, though 1 << bits would ask for one.
                                           GoodBmp{"16 bits no table", S(3, 3, 16), 0},
                                           GoodBmp{"32 bits no table", S(2, 3, 32), 0},
                                           GoodBmp{"4 bits", S(7, 2, 4), 16}, GoodBmp{"1 bit", S(9, 2, 1), 2},
                                           GoodBmp{"size image 0", S(5, 3, 8, 40, 0, false), 256},
                                           GoodBmp{"24 bits size image 0", S(5, 3, 24, 40, 0, false), 0},
                                           GoodBmp{"108 byte header", S(4, 3, 8, 108, 20), 20},
                                           GoodBmp{"124 byte header", S(4, 2, 8, 124), 256},
                                           GoodBmp{"124 byte header 24 bits", S(2, 2, 24, 124), 0}));

struct BadBmp {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> damage;
};

class LoadDibBad : public ::testing::TestWithParam<BadBmp> {};

TEST_P(LoadDibBad, IsRefused) {
  std::vector<uint8_t> file = testbmp::Make(S(4, 3, 8)).file;
  GetParam().damage(file);
  // good.bmp is left whole to show that one refused picture doesn't spoil loads from the same
  // package. The refusal is silent: no box.
  Package p({MakeZipEntry("bad.bmp", file), MakeZipEntry("good.bmp", testbmp::Make({}).file)});
  ASSERT_TRUE(p.opened);
  EXPECT_TRUE(p.Dib("bad.bmp").empty());
  EXPECT_FALSE(p.Dib("good.bmp").empty());
  EXPECT_TRUE(p.boxes.shown().empty());
}

using testbmp::Put16;
using testbmp::Put32;

// The file to damage is 4x3 at 8 bits: 14 + 40 + 1024 + 12 = 1090 bytes. Some values sit just
// across a limit: header size 39, 257 colours, or 53 bytes where the two headers need 54.
// 0x40000001 colours * 4 wraps to 4 in 32 bits, so a check made after such a multiplication would
// accept it. An image size of 8 is below the 12 bytes of the rows, and 100 bytes of colour table
// hold 25 of 256 colours.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadDibBad,
    ::testing::Values(BadBmp{"not BM", [](auto& f) { f[1] = 'A'; }},
                      BadBmp{"core header", [](auto& f) { Put32(f, testbmp::kBiSize, 12); }},
                      BadBmp{"header under 40", [](auto& f) { Put32(f, testbmp::kBiSize, 39); }},
                      BadBmp{"header past the entry", [](auto& f) { Put32(f, testbmp::kBiSize, 0x10000); }},
                      BadBmp{"257 colours", [](auto& f) { Put32(f, testbmp::kBiClrUsed, 257); }},
                      BadBmp{"colour count overflowing", [](auto& f) { Put32(f, testbmp::kBiClrUsed, 0x40000001); }},
                      BadBmp{"negative height", [](auto& f) { Put32(f, testbmp::kBiHeight, uint32_t(-3)); }},
                      BadBmp{"zero width", [](auto& f) { Put32(f, testbmp::kBiWidth, 0); }},
                      BadBmp{"absurd width", [](auto& f) { Put32(f, testbmp::kBiWidth, 0x7FFFFFFF); }},
                      BadBmp{"7 bits", [](auto& f) { Put16(f, testbmp::kBiBitCount, 7); }},
                      BadBmp{"image size past the entry", [](auto& f) { Put32(f, testbmp::kBiSizeImage, 1 << 20); }},
                      BadBmp{"image size under the rows", [](auto& f) { Put32(f, testbmp::kBiSizeImage, 8); }},
                      BadBmp{"pixel offset past the entry", [](auto& f) { Put32(f, testbmp::kBfOffBits, 0xFFFFFF); }},
                      BadBmp{"rows cut short", [](auto& f) { f.resize(f.size() - 1); }},
                      BadBmp{"colour table cut short", [](auto& f) { f.resize(54 + 100); }},
                      BadBmp{"headers only", [](auto& f) { f.resize(53); }}),
    CaseName());

TEST(ZipPackage, OnlyBmpEntriesLoad) {
  std::vector<uint8_t> bmp = testbmp::Make({}).file;
  Package p({MakeZipEntry("a.bmp.txt", bmp), MakeZipEntry("b.BMP", bmp), MakeZipEntry("empty.bmp", {})});
  ASSERT_TRUE(p.opened);
  EXPECT_TRUE(p.Dib("a.bmp.txt").empty());
  EXPECT_FALSE(p.Dib("b.bmp").empty());
  EXPECT_TRUE(p.Dib("empty.bmp").empty());
  EXPECT_TRUE(p.Dib("missing.bmp").empty());
  // Starts as a non-null value to show that LoadDIB clears the output even when the name is null.
  HGLOBAL h = reinterpret_cast<HGLOBAL>(1);
  EXPECT_FALSE(p.pkg.LoadDIB(nullptr, &h));
  EXPECT_EQ(h, nullptr);
}

TEST(ZipPackage, RowsPastTheEndOfTheFileReadAsAPartialPicture) {
  // The last entry's stored size reaches past the file: the rows that are
  // there are kept and the rest is black.
  testbmp::Bmp bmp = testbmp::Make(S(64, 64, 8));
  std::vector<uint8_t> cut(bmp.file.begin(), bmp.file.begin() + 14 + 40 + 1024 + 100);
  quel::tools::ZipOptions opt;
  opt.withIndex = false;
  quel::tools::ZipLayout lay;
  std::vector<quel::tools::ZipEntry> entries = {MakeZipEntry("big.bmp", cut)};
  std::vector<uint8_t> bytes = quel::tools::BuildZip(entries, opt, &lay);
  // Field 20 of the central record is the compressed size. Stating the full picture, 14 + 40 +
  // 1024 + 4096 = 5174 bytes, makes the entry look complete although the file ends sooner.
  quel::tools::PutLE32(bytes, lay.centralOffset[0] + 20, uint32_t(bmp.file.size()));
  ScratchDir dir;
  BoxRecorder boxes;
  ASSERT_TRUE(quel::tools::WriteFileBytes(dir / "Data.slg", bytes));
  CZipPackage pkg;
  ASSERT_TRUE(pkg.Open((dir / "Data.slg").c_str()));
  HGLOBAL h = nullptr;
  ASSERT_TRUE(pkg.LoadDIB("big.bmp", &h));
  const auto* p = static_cast<const uint8_t*>(GlobalLock(h));
  ASSERT_EQ(GlobalSize(h), 40u + 1024 + 64 * 64);
  const uint8_t* rows = p + 40 + 1024;
  EXPECT_EQ(std::vector<uint8_t>(rows, rows + 100), std::vector<uint8_t>(bmp.pixels.begin(), bmp.pixels.begin() + 100));
  // The 100 picture bytes are followed in the file by the central directory and end record, which
  // land in the rows as well. Black begins where the file ends, so this counts from the first
  // pixel to the end of the file.
  const size_t afterFile = bytes.size() - (lay.dataOffset[0] + 14 + 40 + 1024);
  EXPECT_TRUE(std::all_of(rows + afterFile, rows + 64 * 64, [](uint8_t b) { return b == 0; }));
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(ZipPackage, MissingOrDamagedPackageOpensNothing) {
  ScratchDir dir;
  BoxRecorder boxes;
  CZipPackage pkg;
  EXPECT_FALSE(pkg.Open((dir / "Data.slg").c_str()));
  // A file that isn't there fails without a message, unlike the damaged one below, which raises
  // one box.
  EXPECT_TRUE(boxes.shown().empty());
  HGLOBAL h = nullptr;
  EXPECT_FALSE(pkg.LoadDIB("MainUI\\xt13.bmp", &h));
  ASSERT_TRUE(quel::tools::WriteFileBytes(dir / "Data.slg", Bytes("not a zip at all")));
  EXPECT_FALSE(pkg.Open((dir / "Data.slg").c_str()));
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_FALSE(pkg.LoadDIB("MainUI\\xt13.bmp", &h));
  EXPECT_FALSE(pkg.IsOpened());
}

TEST(ZipPackage, LoadsAfterCloseFailCleanly) {
  Package p(GamePictures());
  ASSERT_TRUE(p.opened);
  EXPECT_TRUE(p.pkg.Close());
  EXPECT_TRUE(p.Dib("MainUI\\xt13.bmp").empty());
  BYTE* buf = nullptr;
  DWORD len = 7;
  EXPECT_FALSE(p.pkg.ReadFile("notes.txt", &buf, &len));
  EXPECT_EQ(buf, nullptr);
  EXPECT_FALSE(p.pkg.Close());
  EXPECT_TRUE(p.pkg.Open(p.path.c_str()));  // reopening works
  EXPECT_FALSE(p.Dib("MainUI\\xt13.bmp").empty());
}

TEST(ZipPackage, AFailedReopenLeavesTheReaderOnALiveFile) {
  Package p(GamePictures());
  ASSERT_TRUE(p.opened);
  // The failed Open ends loads by name, but the reader object and the file it reads have to stay
  // valid together. Record 4 is notes.txt.
  EXPECT_FALSE(p.pkg.Open((p.dir / "missing.slg").c_str()));
  EXPECT_TRUE(p.Dib("MainUI\\xt13.bmp").empty());
  // The reader still reads the file it was attached to.
  ASSERT_TRUE(p.pkg.GetZipFile()->ExtractFile(4, (p.dir / "notes.txt").c_str()));
  EXPECT_EQ(ReadAll(p.dir / "notes.txt"), Bytes("plain text"));
}

TEST(ZipPackage, ReadFileGivesTheStoredBytes) {
  Package p(GamePictures());
  ASSERT_TRUE(p.opened);
  BYTE* buf = nullptr;
  DWORD len = 0;
  ASSERT_TRUE(p.pkg.ReadFile("NOTES.TXT", &buf, &len));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), len), "plain text");
  // The caller owns the array from ReadFile and frees it with delete[].
  delete[] buf;
  EXPECT_FALSE(p.pkg.ReadFile("nothing.txt", &buf, &len));
  EXPECT_FALSE(p.pkg.Find("notes.txt", nullptr, nullptr));  // index mode only
}

TEST(ZipPackage, LongNamesAreFound) {
  // Both folder names and the file name are longer than the Windows MAX_PATH of 260, so a fixed
  // buffer of that size would cut them. The two folders differ by the last letter alone, so a cut
  // would also make them equal.
  const std::string folder(300, 'f'), file(1000, 'n');
  const std::string name = folder + "/" + folder + "x/" + file + ".bmp";
  Package p({MakeZipEntry(name, testbmp::Make({}).file)});
  ASSERT_TRUE(p.opened);
  std::string back = name;
  std::replace(back.begin(), back.end(), '/', '\\');
  EXPECT_FALSE(p.Dib(back.c_str()).empty());
}

TEST(ZipPackage, DeeplyNestedNamesBuildAndFreeTheirTree) {
  std::string name;
  // The name is 60005 bytes long, within the 65535 a zip name can have, and gives 30000 folders
  // inside each other. Code that recursed once per level to build or free the tree could run out
  // of stack.
  for (int i = 0; i < 30000; ++i) name += "a/";
  Package p({MakeZipEntry(name + "x.bmp", testbmp::Make({}).file)}, 0, /*python=*/false);
  ASSERT_TRUE(p.opened);
  EXPECT_FALSE(p.Dib((name + "x.bmp").c_str()).empty());
}

TEST(ZipPackage, IndexModeTakesPositionsFromTheIndex) {
  Package zero(GamePictures());
  Package index(GamePictures(), 1);
  ASSERT_TRUE(zero.opened);
  ASSERT_TRUE(index.opened);
  EXPECT_EQ(index.pkg.GetZipFile(), nullptr);
  DWORD pos = 0, size = 0;
  ASSERT_TRUE(index.pkg.Find("mainui/XT13.bmp", &pos, &size));
  // The mode 0 package, written from the same entries, serves as the reference for position and
  // size.
  TREE_NODE* n = zero.pkg.GetTree()->FindPath("MainUI\\xt13.bmp", TREE_FIND_FILE);
  EXPECT_EQ(pos, zero.pkg.GetTree()->GetDataPosition(n));
  EXPECT_EQ(size, zero.pkg.GetTree()->GetStoredSize(n));
  EXPECT_EQ(index.Dib("MainUI\\xt13.bmp"), zero.Dib("MainUI\\xt13.bmp"));
  EXPECT_FALSE(index.pkg.GetBmpInfo(n));
}

TEST(ZipPackage, IndexModeNeedsAnIndex) {
  ScratchDir dir;
  BoxRecorder boxes;
  ASSERT_TRUE(PyWriteZip(dir, dir / "Data.slg", GamePictures(), ""));
  CZipPackage pkg(1);
  // Attaching a CZipFile accepts an archive without an index, but this mode takes its positions
  // from there, so Open fails with the message that FindIndex gives.
  EXPECT_FALSE(pkg.Open((dir / "Data.slg").c_str()));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Can't find the INDEX file of the package!");
}

}  // namespace
