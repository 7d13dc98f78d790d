/*
 * Checks what CZipFile accepts, refuses and reports when it is attached to a package file. Most
 * tests take one path: BuildZip makes an archive in memory and fills a ZipLayout with its offsets,
 * a few bytes are changed at those offsets, and Attached writes the result to disk, opens it and
 * attaches. A BoxRecorder alive during the attach collects the messages to compare. Refusals leave
 * the reader with no records, whereas a bad local header or index raises a box but keeps the
 * archive attached. The writer adds an index by default, so ThreeEntries() gives four records, the
 * index being number 3.
 */
#include <functional>
#include "support/case_name.h"

#include "package/ZipFile.h"
#include "package_fixture.h"

using namespace pkgtest;
using quel::tools::MakeZipEntry;
using quel::tools::PutLE16;
using quel::tools::PutLE32;

namespace {

const char kIndexMissing[] =
    "Can't find the INDEX file in this package!\n\nMaybe the package has not include it, or the "
    "package\nhas been modified by other application.\n\nYou could use SAVE command to creat it.";

std::vector<quel::tools::ZipEntry> ThreeEntries() {
  return {MakeZipEntry("MainUI/a.bmp", Bytes("BMaaaa")), MakeZipEntry("b.txt", Bytes("hello")),
          MakeZipEntry("c.txt", Bytes("xyz"))};
}

// Member order matters: members are destroyed in reverse, so the reader goes before the CFile it
// was given a pointer to, and the file before its directory. The recorder is built before the
// constructor body attaches, so it sees the messages.
struct Attached {
  ScratchDir dir;
  BoxRecorder boxes;
  CFile file;
  CZipFile zip;
  BOOL result = FALSE;
  explicit Attached(const std::vector<uint8_t>& bytes, bool centralOnly = false) {
    std::string path = dir / "pkg.slg";
    EXPECT_TRUE(quel::tools::WriteFileBytes(path, bytes));
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    result = centralOnly ? zip.AttachCentralOnly(&file) : zip.AttachedFile(&file);
  }
};

// Inserts n bytes before the end record and grows the stated directory size.
void PadDirectory(std::vector<uint8_t>& b, const quel::tools::ZipLayout& lay, size_t n) {
  b.insert(b.begin() + lay.eocdOffset, n, 0);
  // The end record has moved by n, so its size field, 12 bytes in, is now at eocdOffset + n + 12.
  // The layout isn't updated, so its eocdOffset is stale after this call.
  PutLE32(b, lay.eocdOffset + n + 12, lay.cdSize + uint32_t(n));
}

// A case may both attach and name a box, as the local header cases do. A title with a null text
// checks the title alone.
struct DamageCase {
  const char* what;
  std::function<void(std::vector<uint8_t>&, const quel::tools::ZipLayout&)> damage;
  BOOL attaches;
  const char* title;  // of the first box; nullptr = none
  const char* text;
};

class ZipDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ZipDamage, RefusesOrAttachesWithItsMessage) {
  const DamageCase& c = GetParam();
  quel::tools::ZipLayout lay;
  std::vector<uint8_t> bytes = quel::tools::BuildZip(ThreeEntries(), {}, &lay);
  c.damage(bytes, lay);
  Attached a(bytes);
  EXPECT_EQ(a.result, c.attaches);
  if (c.title) {
    // Fatal, because the next lines index the first box. Boxes after the first aren't compared or
    // counted.
    ASSERT_FALSE(a.boxes.shown().empty());
    EXPECT_EQ(a.boxes.shown()[0].title, c.title);
    if (c.text) {
      EXPECT_EQ(a.boxes.shown()[0].text, c.text);
    }
  } else {
    // The text is streamed just when the check fails, that is when a box exists, so indexing [0]
    // is in range here.
    EXPECT_TRUE(a.boxes.shown().empty()) << a.boxes.shown()[0].text;
  }
  // After a refusal even index 0 is out of range, and the getters must answer with null or 0
  // instead of records read before the fault was found.
  if (!a.result) {
    EXPECT_EQ(a.zip.GetCount(), 0);
    EXPECT_EQ(a.zip.GetName(0), nullptr);
    EXPECT_EQ(a.zip.GetDataPosition(0), 0u);
  }
}

const char kEnd[] = "The END OF CENTRAL DIR STRUCTURE is error!";
const char kCount[] =
    "\tcheck_zip_format:\n\nThe pkg.slg's total number entries in central dir (ECEN)\nor total number "
    "of entries in central dir on this disk (ENUM)\nis error!";

// The added numbers are field positions in the zip format. From eocdOffset: 4 and 6 disk numbers,
// 8 and 10 entry counts, 12 directory size, 16 directory offset, 20 comment length. From
// centralOffset: 20 compressed size, 28, 30 and 32 the lengths of name, extra field and comment,
// 42 local header offset. From localOffset: 26 name length. One case adds 23 to the directory size
// because the end record is 22 bytes: 22 more still ends with the file, 23 is one past it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZipDamage,
    ::testing::Values(
        DamageCase{"intact", [](auto&, auto&) {}, TRUE, nullptr, nullptr},
        DamageCase{"no local header first", [](auto& b, auto&) { b[0] = 'Q'; }, FALSE, "Error",
                   "\tcheck_format:\n\nThe pkg.slg file format is Unkowned!\nMaybe isn't zip format or "
                   "this file is corrupted"},
        DamageCase{"no end record", [](auto& b, auto& l) { b[l.eocdOffset] = 0; }, FALSE, "Error",
                   "This file maybe has been damaged!\n\tCan't open this file;("},
        DamageCase{"truncated inside the directory", [](auto& b, auto& l) { b.resize(l.cdOffset + 20); }, FALSE,
                   "Error", "This file maybe has been damaged!\n\tCan't open this file;("},
        DamageCase{"both disk numbers set",
                   [](auto& b, auto& l) {
                     // Both numbers have to be non-zero for the multiple disk refusal; the case
                     // that sets just the first one attaches without a box.
                     PutLE16(b, l.eocdOffset + 4, 1);
                     PutLE16(b, l.eocdOffset + 6, 1);
                   },
                   FALSE, "Unsupported Zip Format",
                   "\tcheck_zip_format:\n\nThe pkg.slg's format is multiple disk format!"},
        DamageCase{"spanned with its directory on another disk",
                   [](auto& b, auto& l) {
                     PutLE16(b, l.eocdOffset + 4, 1);
                     PutLE16(b, l.eocdOffset + 6, 1);
                     // This offset alone would give the kEnd message, as a later case shows.
                     // Expecting the disk message here fixes the order of the checks: disk numbers
                     // before directory bounds.
                     PutLE32(b, l.eocdOffset + 16, 0x7FFFFFF0);
                   },
                   FALSE, "Unsupported Zip Format",
                   "\tcheck_zip_format:\n\nThe pkg.slg's format is multiple disk format!"},
        DamageCase{"one disk number set", [](auto& b, auto& l) { PutLE16(b, l.eocdOffset + 4, 1); }, TRUE, nullptr,
                   nullptr},
        DamageCase{"entry counts differ", [](auto& b, auto& l) { PutLE16(b, l.eocdOffset + 8, 3); }, FALSE, "Error",
                   kCount},
        DamageCase{"no entries",
                   [](auto& b, auto& l) {
                     // The counts agree, so a check for a difference alone would let this through;
                     // zero has to be refused for itself.
                     PutLE16(b, l.eocdOffset + 8, 0);
                     PutLE16(b, l.eocdOffset + 10, 0);
                   },
                   FALSE, "Error", kCount},
        DamageCase{"directory offset past the file",
                   [](auto& b, auto& l) { PutLE32(b, l.eocdOffset + 16, 0x7FFFFFF0); }, FALSE, "Error", kEnd},
        DamageCase{"directory size past the file", [](auto& b, auto& l) { PutLE32(b, l.eocdOffset + 12, 0xFFFFFF00u); },
                   FALSE, "Error", kEnd},
        DamageCase{"directory size past the file by one",
                   [](auto& b, auto& l) { PutLE32(b, l.eocdOffset + 12, l.cdSize + 23); }, FALSE, "Error", kEnd},
        DamageCase{"end comment runs past the file", [](auto& b, auto& l) { PutLE16(b, l.eocdOffset + 20, 100); },
                   FALSE, "Error", kEnd},
        DamageCase{"directory shorter than its records",
                   [](auto& b, auto& l) {
                     // The offset still points at the first record, so the four records run 10
                     // bytes beyond the stated end.
                     PutLE32(b, l.eocdOffset + 12, l.cdSize - 10);
                     PutLE32(b, l.eocdOffset + 16, l.cdOffset);
                   },
                   FALSE, "Fatal error!", nullptr},
        DamageCase{"records end before the stated size", [](auto& b, auto& l) { PadDirectory(b, l, 4); }, FALSE,
                   "Fatal error!", nullptr},
        DamageCase{"central signature", [](auto& b, auto& l) { b[l.centralOffset[1]] = 'X'; }, FALSE, "Error",
                   "CZipFile::init_cds:\nCentral file header signature != 0x02014B50"},
        DamageCase{"central name length 0", [](auto& b, auto& l) { PutLE16(b, l.centralOffset[2] + 28, 0); }, FALSE,
                   "Error", "CZipFile::init_cds:\nFile name is NULL !"},
        DamageCase{"name runs past the directory",
                   [](auto& b, auto& l) { PutLE16(b, l.centralOffset[3] + 28, 0xFFFF); }, FALSE, "Fatal error!",
                   nullptr},
        DamageCase{"extra field runs past the directory",
                   [](auto& b, auto& l) { PutLE16(b, l.centralOffset[0] + 30, 0x8000); }, FALSE, "Fatal error!",
                   nullptr},
        DamageCase{"comment runs past the directory", [](auto& b, auto& l) { PutLE16(b, l.centralOffset[3] + 32, 47); },
                   FALSE, "Fatal error!", nullptr},
        DamageCase{"local signature in the middle", [](auto& b, auto& l) { b[l.localOffset[1]] = 'X'; }, TRUE, "Error!",
                   "CZipFile::init_lfh:\nLocal File Header Signature != 0x04034B50h !"},
        DamageCase{"local name length 0", [](auto& b, auto& l) { PutLE16(b, l.localOffset[2] + 26, 0); }, TRUE, "Error",
                   "CZipFile::init_lfh:\nFile name is NULL !"},
        DamageCase{"local header offset past the file",
                   [](auto& b, auto& l) { PutLE32(b, l.centralOffset[2] + 42, 0x7FFFFFF0); }, TRUE, "Error!",
                   "CZipFile::init_lfh:\nLocal File Header Signature != 0x04034B50h !"},
        DamageCase{"index of the wrong size", [](auto& b, auto& l) { PutLE32(b, l.centralOffset[3] + 20, 12); }, TRUE,
                   "Quelmara SLG", kIndexMissing}),
    CaseName());

TEST(ZipFile, FixtureArchivesPassAnIndependentCheck) {
  // The damage table starts from archives of the tools' writer: Python's
  // zipfile and Info-ZIP's unzip accept them, index included.
  ScratchDir dir;
  auto entries = ThreeEntries();
  entries.push_back(quel::tools::MakeZipFolder("MainUI/"));
  entries[0].comment = "c";
  ASSERT_TRUE(quel::tools::WriteFileBytes(dir / "t.slg", quel::tools::BuildZip(entries)));
  EXPECT_TRUE(PyCheckZip(dir / "t.slg"));
  // The / binds tighter than +, so the path is joined first and then put between single quotes,
  // which keep a path with blanks as one shell argument.
  EXPECT_EQ(std::system(("unzip -tq '" + dir / "t.slg" + "' >/dev/null 2>&1").c_str()), 0);
}

// Records that end before the stated size: padding after them, or a size
// stated too large that still lies inside the file (it reaches into the end
// record).
TEST(ZipFile, RecordsShortOfTheStatedSizeNameIt) {
  // 0 stands for the padding variant; the others just raise the size field. 22 is the largest that
  // stays in the file, as the end record has 22 bytes; 23 gets another message, in the damage
  // table.
  for (uint32_t more : {0u, 1u, 8u, 22u}) {
    quel::tools::ZipLayout lay;
    std::vector<uint8_t> bytes = quel::tools::BuildZip(ThreeEntries(), {}, &lay);
    uint32_t stated = lay.cdSize + more;
    if (more == 0) {
      PadDirectory(bytes, lay, 4);
      // Four zero bytes now lie between the last record and the end record, so the message has to
      // name cdSize + 4.
      stated = lay.cdSize + 4;
    } else {
      PutLE32(bytes, lay.eocdOffset + 12, stated);
    }
    Attached a(bytes);
    EXPECT_FALSE(a.result) << more;
    ASSERT_EQ(a.boxes.shown().size(), 1u) << more;
    EXPECT_EQ(a.boxes.shown()[0].title, "Fatal error!") << more;
    EXPECT_EQ(a.boxes.shown()[0].text, "ptr_buffer != &m_pZipCDSBuffer[" + std::to_string(stated) + "]!") << more;
  }
}

TEST(ZipFile, NullFileIsRefused) {
  BoxRecorder boxes;
  CZipFile zip;
  EXPECT_FALSE(zip.AttachedFile(nullptr));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "CZipFile Error");
  EXPECT_EQ(boxes.shown()[0].text, "AttachedFile:\nCan't attach with a null *CFile! ;(");
}

TEST(ZipFile, TinyFilesAreRefused) {
  // Nothing, a bare local header signature and half of one. The second starts like a zip but has
  // no end record behind it, so the signature alone isn't enough.
  for (const std::string& content : {std::string(), std::string("PK\x03\x04", 4), std::string("PK")}) {
    Attached a(Bytes(content));
    EXPECT_FALSE(a.result);
    ASSERT_EQ(a.boxes.shown().size(), 1u);
  }
}

TEST(ZipFile, ReadsAnArchiveWrittenByPython) {
  ScratchDir dir;
  const std::string big5 = "photo/\xA4\x40\x5C\xB1\x69.bmp";  // trail bytes '@' and '\'
  std::vector<quel::tools::ZipEntry> entries = {quel::tools::MakeZipFolder("MainUI/"),
                                                MakeZipEntry("MainUI/xt13.bmp", Bytes("BM0123456789")),
                                                MakeZipEntry(big5, Bytes("big5")), MakeZipEntry("empty.txt", {})};
  std::string path = dir / "py.slg";
  ASSERT_TRUE(PyWriteZip(dir, path, entries));
  BoxRecorder boxes;
  CFile f;
  ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
  CZipFile zip;
  ASSERT_TRUE(zip.AttachedFile(&f));
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_TRUE(zip.IsIndexPresent());
  ASSERT_EQ(zip.GetCount(), 5);
  EXPECT_STREQ(zip.GetName(2), big5.c_str());
  EXPECT_STREQ(zip.GetArchiveName(), "py.slg");
  EXPECT_TRUE(zip.IsFolder(0));
  EXPECT_FALSE(zip.IsFolder(1));
  std::vector<uint8_t> all = ReadAll(path);
  EXPECT_EQ(zip.GetArchiveLength(), all.size());
  // Skips the folder at 0 and stops before the index at 4, which isn't in entries. The data is
  // stored without compression, so the slice of the raw file must equal the source, down to the
  // empty slice of entry 3.
  for (int i = 1; i < 4; ++i) {
    std::vector<uint8_t> got(all.begin() + zip.GetDataPosition(i),
                             all.begin() + zip.GetDataPosition(i) + zip.GetCompressedSize(i));
    EXPECT_EQ(got, entries[size_t(i)].data) << i;
    EXPECT_EQ(zip.GetUncompressedSize(i), entries[size_t(i)].data.size());
  }
  int y, mo, d, h, mi, s;
  ASSERT_TRUE(zip.GetDateTime(1, &y, &mo, &d, &h, &mi, &s));
  EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({2001, 2, 3, 4, 5, 6}));
  BOOL folder, system, ro, hidden, archive;
  zip.GetAttributes(1, &folder, &system, &ro, &hidden, &archive);
  EXPECT_EQ(std::vector<BOOL>({folder, system, ro, hidden, archive}), std::vector<BOOL>({0, 0, 0, 0, 1}));
  DWORD pos = 0, size = 0;
  ASSERT_TRUE(zip.FindIndex(&pos, &size));
  EXPECT_EQ(pos, zip.GetDataPosition(4));
  // The index takes four bytes per record and counts itself: 5 records * 4 = 20. The four-record
  // archives elsewhere have 16.
  EXPECT_EQ(size, 20u);
}

TEST(ZipFile, EndRecordIsFoundBehindTheLongestComment) {
  ScratchDir dir;
  std::string path = dir / "c.slg";
  // 65535 is the most the 16-bit comment length can state. With the 22 bytes of the end record
  // itself, the search has to reach back 65557 bytes from the end of the file.
  ASSERT_TRUE(PyWriteZip(dir, path, ThreeEntries(), "res_index.idx", std::string(65535, 'c')));
  {
    BoxRecorder boxes;
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    CZipFile zip;
    EXPECT_TRUE(zip.AttachedFile(&f));
    EXPECT_EQ(std::string(zip.GetArchiveComment()), std::string(65535, 'c'));
  }
  // One byte more puts the end record out of the search's reach.
  std::vector<uint8_t> bytes = ReadAll(path);
  // The record now begins 65558 bytes before the end. The stated comment length stays 65535.
  bytes.push_back('c');
  Attached a(bytes);
  EXPECT_FALSE(a.result);
  ASSERT_EQ(a.boxes.shown().size(), 1u);
  EXPECT_EQ(a.boxes.shown()[0].text, "This file maybe has been damaged!\n\tCan't open this file;(");
}

TEST(ZipFile, LaterEntriesAfterABadLocalHeaderHaveNoData) {
  quel::tools::ZipLayout lay;
  std::vector<uint8_t> bytes = quel::tools::BuildZip(ThreeEntries(), {}, &lay);
  bytes[lay.localOffset[1] + 1] = 'Q';
  Attached a(bytes);
  ASSERT_TRUE(a.result);
  EXPECT_EQ(a.zip.GetDataPosition(0), lay.dataOffset[0]);
  // Reading of local headers stops at the first bad one, so the intact headers after it, the
  // index's included, get no position either. Their central records stay, hence the count of 4.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(a.zip.GetDataPosition(i), 0u) << i;
  EXPECT_EQ(a.zip.GetCount(), 4);
}

TEST(ZipFile, HeadersCloseTogetherAndFarApartAllReadRight) {
  // Small entries back to back, one far larger than a read of headers, and
  // a bad header among the last small ones.
  std::vector<quel::tools::ZipEntry> entries;
  for (int i = 0; i < 400; ++i) {
    // Sizes cycle from 0 to 240 bytes, so headers fall at uneven distances. Entry 200 would have
    // 160 bytes by the cycle (200 % 7 = 4) and gets 70000 to force a long jump.
    const size_t size = i == 200 ? 70000 : size_t(i % 7) * 40;
    entries.push_back(MakeZipEntry("F" + std::to_string(i % 9) + "/e" + std::to_string(i) + ".bmp",
                                   std::vector<uint8_t>(size, uint8_t(i))));
  }
  // A well-formed extra field: two bytes of id, a little-endian length of 3, then three bytes. It
  // moves the entry's data by 7 bytes, which a reader that ignores the local extra length would
  // miss.
  entries[150].extra = {0x55, 0x66, 3, 0, 1, 2, 3};
  quel::tools::ZipLayout lay;
  std::vector<uint8_t> bytes = quel::tools::BuildZip(entries, {}, &lay);
  bytes[lay.localOffset[350]] = 'Q';
  Attached a(bytes);
  ASSERT_TRUE(a.result);
  for (int i = 0; i < 350; ++i) {
    ASSERT_EQ(a.zip.GetDataPosition(i), lay.dataOffset[size_t(i)]) << i;
    ASSERT_EQ(a.zip.GetLocalHeader(i)->name, entries[size_t(i)].name) << i;
  }
  EXPECT_EQ(a.zip.GetLocalHeader(150)->extra, entries[150].extra);
  for (int i = 350; i < 400; ++i) EXPECT_EQ(a.zip.GetDataPosition(i), 0u) << i;
}

// The name is matched without regard to case but in full, extension included. A missing index
// doesn't refuse the archive: the attach succeeds and raises one box.
TEST(ZipFile, IndexRules) {
  struct Case {
    const char* indexName;
    bool withIndex;
    bool present;
  } cases[] = {{"res_index.idx", true, true},
               {"RES_INDEX.IDX", true, true},
               {"res_index.dat", true, false},
               {"res_index.idx", false, false}};
  for (const Case& c : cases) {
    quel::tools::ZipOptions opt;
    opt.withIndex = c.withIndex;
    opt.indexName = c.indexName;
    Attached a(quel::tools::BuildZip(ThreeEntries(), opt));
    EXPECT_TRUE(a.result) << c.indexName;
    EXPECT_EQ(a.zip.IsIndexPresent(), c.present) << c.indexName;
    EXPECT_EQ(a.boxes.shown().size(), c.present ? 0u : 1u) << c.indexName;
    if (!c.present) {
      EXPECT_EQ(a.boxes.shown()[0].text, kIndexMissing);
    }
  }
}

TEST(ZipFile, CompressedEntriesAreListedAsTheirStoredBytes) {
  auto entries = ThreeEntries();
  entries[1].method = 8;
  quel::tools::ZipLayout lay;
  Attached a(quel::tools::BuildZip(entries, {}, &lay));
  ASSERT_TRUE(a.result);
  EXPECT_EQ(a.zip.GetCentralRecord(1)->method, 8);
  EXPECT_EQ(a.zip.GetDataPosition(1), lay.dataOffset[1]);
}

TEST(ZipFile, ReattachingReplacesEveryRecord) {
  ScratchDir dir;
  BoxRecorder boxes;
  std::vector<quel::tools::ZipEntry> many;
  for (int i = 0; i < 40; ++i) many.push_back(MakeZipEntry("many/entry" + std::to_string(i) + ".txt", Bytes("x")));
  ASSERT_TRUE(quel::tools::WriteFileBytes(dir / "big.slg", quel::tools::BuildZip(many)));
  quel::tools::ZipLayout lay;
  std::vector<uint8_t> small = quel::tools::BuildZip(ThreeEntries(), {}, &lay);
  ASSERT_TRUE(quel::tools::WriteFileBytes(dir / "small.slg", small));
  PutLE32(small, lay.eocdOffset + 12, lay.cdSize - 1);  // then a damaged one
  ASSERT_TRUE(quel::tools::WriteFileBytes(dir / "bad.slg", small));
  CFile big, good, bad;
  ASSERT_TRUE(big.Open((dir / "big.slg").c_str(), CFile::modeRead));
  ASSERT_TRUE(good.Open((dir / "small.slg").c_str(), CFile::modeRead));
  ASSERT_TRUE(bad.Open((dir / "bad.slg").c_str(), CFile::modeRead));
  CZipFile zip;
  ASSERT_TRUE(zip.AttachedFile(&big));
  EXPECT_EQ(zip.GetCount(), 41);
  // A failed attach clears the 41 records of the archive before it and doesn't fall back to them.
  // The reader can then be attached again.
  EXPECT_FALSE(zip.AttachedFile(&bad));
  EXPECT_EQ(zip.GetCount(), 0);
  EXPECT_FALSE(zip.IsIndexPresent());
  ASSERT_TRUE(zip.AttachedFile(&good));
  EXPECT_EQ(zip.GetCount(), 4);
  EXPECT_STREQ(zip.GetName(2), "c.txt");
}

TEST(ZipFile, CentralOnlyAttachReadsNoLocalHeaders) {
  quel::tools::ZipLayout lay;
  std::vector<uint8_t> bytes = quel::tools::BuildZip(ThreeEntries(), {}, &lay);
  bytes[lay.localOffset[0]] = 'X';  // only the start signature is looked at
  bytes[0] = 'P';
  Attached a(bytes, /*centralOnly=*/true);
  ASSERT_TRUE(a.result);
  EXPECT_TRUE(a.boxes.shown().empty());
  EXPECT_EQ(a.zip.GetDataPosition(1), 0u);
  DWORD pos = 0, size = 0;
  // FindIndex gives the data offset of the index even though the attach read no entry positions.
  ASSERT_TRUE(a.zip.FindIndex(&pos, &size));
  EXPECT_EQ(pos, lay.dataOffset[3]);
  EXPECT_EQ(size, 16u);
}

TEST(ZipFile, FindIndexWithoutAnIndexSaysSo) {
  quel::tools::ZipOptions opt;
  opt.withIndex = false;
  Attached a(quel::tools::BuildZip(ThreeEntries(), opt), true);
  ASSERT_TRUE(a.result);
  // The single box counted below covers both calls, so the central-only attach itself stayed
  // silent about the missing index.
  EXPECT_FALSE(a.zip.FindIndex(nullptr, nullptr));
  ASSERT_EQ(a.boxes.shown().size(), 1u);
  EXPECT_EQ(a.boxes.shown()[0].text, "Can't find the INDEX file of the package!");
}

TEST(ZipFile, DetachedQueriesAnswerNothing) {
  CZipFile zip;
  EXPECT_EQ(zip.GetCount(), 0);
  EXPECT_EQ(zip.GetName(0), nullptr);
  EXPECT_EQ(zip.GetComment(0), nullptr);
  EXPECT_EQ(zip.GetCompressedSize(0), 0u);
  EXPECT_EQ(zip.GetArchiveName(), nullptr);
  EXPECT_EQ(zip.GetFile(), nullptr);
  EXPECT_FALSE(zip.IsFolder(0));
}

}  // namespace
