/*
 * Reads the directory of a zip archive into records, answers questions about its entries and
 * writes an edited archive. Attaching finds the end record near the file's tail, follows it to the
 * central directory and, in the full variant, goes on to the local headers. The parsed records
 * stay as read, while edits go to copies under the same entry numbers and new files wait in a
 * separate queue. Saving merges both, works out the offsets, writes a temporary file and renames
 * it over the target. The attached file object is borrowed, so it must stay usable while entries
 * are read or saved.
 */
#include "package/ZipFile.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

#include "package/PackagePath.h"
#include "package/ZipBytes.h"
#include "plat/crc32.h"
#include "plat/paths.h"

namespace {

using zipbytes::Le16;
using zipbytes::Le32;
using zipbytes::Put16;
using zipbytes::Put32;
using zipbytes::PutBytes;

// Sizes of the fixed parts; names, extra fields and comments follow them and are added separately
// wherever an offset is computed.
constexpr DWORD kEndRecordSize = 22;
constexpr DWORD kCentralRecordSize = 46;
constexpr DWORD kLocalHeaderSize = 30;
constexpr DWORD kMaxEndComment = 65535;

// Folds A to Z by hand, so the result doesn't depend on the locale; bytes outside that range must
// match exactly.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

CZipFile::CZipFile() = default;

CZipFile::~CZipFile() { FreeRecords(); }

// The title is shown as given and only the format takes arguments, printf style, so they must
// match its placeholders.
void CZipFile::Box(const char* title, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string text = FormatZipMessage(format, ap);
  va_end(ap);
  MessageBoxA(m_hOwner, text.c_str(), title, MB_OK);
}

// The parsed records must be cleared before ClearEditState, which copies them: in this order the
// edit copies end up empty too.
void CZipFile::FreeRecords() {
  m_arCDS.clear();
  m_arLFH.clear();
  m_strComment.clear();
  m_dwMaxCompressedSize = 0;
  ClearEditState();
}

// Drops pending edits by copying the parsed records again. The edit copies, flags and checksums
// must keep the same length as m_arCDS, since the setters check an index against m_arCDS and then
// use it on these vectors.
void CZipFile::ClearEditState() {
  m_bModified = FALSE;
  m_arEditCDS = m_arCDS;
  m_arEditLFH = m_arLFH;
  m_arEntryFlag.assign(m_arCDS.size(), 0);
  m_arEntryCrc.assign(m_arCDS.size(), 0);
  m_arAdded.clear();
}

BOOL CZipFile::ReadAt(DWORD position, void* buffer, DWORD size) {
  // The sum is taken in 64 bits: position 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 in 32 bits
  // and pass the length test.
  if (!m_pFile || uint64_t(position) + size > m_dwArchiveLength) return FALSE;
  try {
    m_pFile->Seek(LONGLONG(position), CFile::begin);
    // A short read counts as failure, so callers get the whole range or FALSE; a size of zero
    // succeeds without touching the buffer.
    return size == 0 || m_pFile->Read(buffer, size) == size;
  } catch (...) {
    return FALSE;  // a failing file reads as damage
  }
}

// The archive must begin with a local header at offset 0, so a zip with other data in front, or
// one without entries, is refused here.
BOOL CZipFile::CheckFormat() {
  BYTE sig[4];
  if (!ReadAt(0, sig, 4) || Le32(sig) != kLocalSig) {
    Box("Error",
        "\tcheck_format:\n\nThe %s file format is Unkowned!\nMaybe isn't zip format or this file is "
        "corrupted",
        m_strArchiveName.c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL CZipFile::InitEndRecord() {
  // Read the tail once and search it backwards: the same positions as a
  // byte-by-byte search, end - 22 down to end - 65557, none before 0.
  const DWORD len = m_dwArchiveLength;
  bool found = false;
  DWORD pos = 0;
  std::vector<BYTE> tail;
  if (len >= kEndRecordSize) {
    // The end record is 22 bytes plus a comment of at most 65535, so it can't start earlier than
    // 65557 bytes before the end. For a file of 100000 bytes the search begins at offset 34443.
    DWORD span = std::min<DWORD>(len, kEndRecordSize + kMaxEndComment);
    DWORD start = len - span;
    tail.resize(span);
    if (ReadAt(start, tail.data(), span)) {
      // The decrement inside the condition lets the unsigned counter reach offset 0 without
      // wrapping. With a file of exactly 22 bytes off starts at 1, and the body runs once with 0.
      for (DWORD off = span - kEndRecordSize + 1; off-- > 0;) {
        if (Le32(&tail[off]) == kEndSig) {
          found = true;
          pos = start + off;
          break;
        }
      }
    }
  }
  if (!found) {
    Box("Error", "This file maybe has been damaged!\n\tCan't open this file;(");
    return FALSE;
  }
  // Turns the file position back into an index into tail, whose first byte lies at len -
  // tail.size().
  const BYTE* r = &tail[pos - (len - tail.size())];
  m_dwEndSignature = Le32(r);
  m_wDiskNumber = Le16(r + 4);
  m_wCentralDisk = Le16(r + 6);
  m_wEntriesOnDisk = Le16(r + 8);
  m_wEntriesTotal = Le16(r + 10);
  m_dwCentralSize = Le32(r + 12);
  m_dwCentralOffset = Le32(r + 16);
  m_wCommentLength = Le16(r + 20);
  m_dwEndPosition = pos;
  // Noted here but judged after the format checks below; until then it guards the copy of the
  // comment against running past the tail.
  const bool commentFits = uint64_t(pos) + kEndRecordSize + m_wCommentLength <= len;
  if (commentFits && m_wCommentLength)
    m_strComment.assign(reinterpret_cast<const char*>(r + kEndRecordSize), m_wCommentLength);
  if (m_dwEndSignature != kEndSig) {
    Box("Error", "The END OF CENTRAL DIR STRUCTURE is error!");
    return FALSE;
  }
  if (m_wDiskNumber != 0 && m_wCentralDisk != 0) {
    Box("Unsupported Zip Format", "\tcheck_zip_format:\n\nThe %s's format is multiple disk format!",
        m_strArchiveName.c_str());
    return FALSE;
  }
  // The count must be nonzero and the same in both fields, because the directory loop and the
  // buffers it fills go by m_wEntriesTotal.
  if (m_wEntriesOnDisk == 0 || m_wEntriesTotal == 0 || m_wEntriesOnDisk != m_wEntriesTotal) {
    Box("Error",
        "\tcheck_zip_format:\n\nThe %s's total number entries in central dir (ECEN)\nor total number "
        "of entries in central dir on this disk (ENUM)\nis error!",
        m_strArchiveName.c_str());
    return FALSE;
  }
  // Checked after the format checks, so a spanned archive is still named as
  // one: the directory and a comment must lie inside the file. A directory
  // stated larger than its records but still inside the file is read, and
  // refused by the directory check for its size.
  if (!commentFits || uint64_t(m_dwCentralOffset) + m_dwCentralSize > len) {
    Box("Error", "The END OF CENTRAL DIR STRUCTURE is error!");
    return FALSE;
  }
  return TRUE;
}

// Walks the directory record by record, checking the fixed part and then the variable part against
// the stated size before either is used. The records must fill the directory exactly, with one for
// each entry counted in the end record.
BOOL CZipFile::InitCentralDirectory() {
  const DWORD size = m_dwCentralSize;
  m_pZipCDSBuffer.assign(size, 0);  // never parse stale bytes of an earlier attach
  if (!ReadAt(m_dwCentralOffset, m_pZipCDSBuffer.data(), size)) {
    Box("Error", "The END OF CENTRAL DIR STRUCTURE is error!");
    return FALSE;
  }
  const BYTE* base = m_pZipCDSBuffer.data();
  DWORD at = 0;
  m_arCDS.reserve(m_wEntriesTotal);
  for (int i = 0; i < m_wEntriesTotal; ++i) {
    // Tests that the 46 fixed bytes fit before they are read; a directory of size 0 fails here on
    // the first entry.
    if (uint64_t(at) + kCentralRecordSize > size) {
      Box("Fatal error!", "ptr_buffer != &m_pZipCDSBuffer[%d]!", int(size));
      return FALSE;
    }
    const BYTE* r = base + at;
    ZIP_CDStag rec;
    rec.signature = Le32(r);
    if (rec.signature != kCentralSig) {
      Box("Error", "CZipFile::init_cds:\nCentral file header signature != 0x02014B50");
      return FALSE;
    }
    rec.versionMadeBy = r[4];
    rec.versionMadeByHost = r[5];
    rec.versionNeeded = r[6];
    rec.versionNeededHost = r[7];
    rec.flags = Le16(r + 8);
    rec.method = Le16(r + 10);
    rec.time = Le16(r + 12);
    rec.date = Le16(r + 14);
    rec.crc32 = Le32(r + 16);
    rec.compressedSize = Le32(r + 20);
    rec.uncompressedSize = Le32(r + 24);
    rec.nameLength = Le16(r + 28);
    rec.extraLength = Le16(r + 30);
    rec.commentLength = Le16(r + 32);
    rec.diskNumberStart = Le16(r + 34);
    rec.internalAttr = Le16(r + 36);
    rec.externalAttr = Le32(r + 38);
    rec.localHeaderOffset = Le32(r + 42);
    if (rec.nameLength == 0) {
      Box("Error", "CZipFile::init_cds:\nFile name is NULL !");
      return FALSE;
    }
    // Summed in 64 bits before the name, extra field and comment are copied. A record with a
    // 9-byte name, no extra field and no comment moves at on by 55.
    const uint64_t next = uint64_t(at) + kCentralRecordSize + rec.nameLength + rec.extraLength + rec.commentLength;
    if (next > size) {
      Box("Fatal error!", "ptr_buffer != &m_pZipCDSBuffer[%d]!", int(size));
      return FALSE;
    }
    const BYTE* p = r + kCentralRecordSize;
    rec.name.assign(reinterpret_cast<const char*>(p), rec.nameLength);
    p += rec.nameLength;
    rec.extra.assign(p, p + rec.extraLength);
    p += rec.extraLength;
    rec.comment.assign(reinterpret_cast<const char*>(p), rec.commentLength);
    // Keeps the largest stored size among the entries; FreeRecords sets it back to 0 before the
    // next attach.
    m_dwMaxCompressedSize = std::max(m_dwMaxCompressedSize, rec.compressedSize);
    m_arCDS.push_back(std::move(rec));
    at = DWORD(next);
  }
  // Leftover bytes mean that the entry count and the directory size disagree, so the archive is
  // refused even though its records parsed.
  if (at != size) {
    Box("Fatal error!", "ptr_buffer != &m_pZipCDSBuffer[%d]!", int(size));
    return FALSE;
  }
  // One blank header per entry keeps both vectors the same length, so an entry number valid for
  // one is valid for the other even when the local headers aren't read.
  m_arLFH.assign(m_arCDS.size(), ZIP_LFHtag{});
  return TRUE;
}

// Fills in the local headers in directory order. The first bad one ends the loop after a message;
// it and the later entries keep their blank headers, and AttachedFile still attaches the archive.
void CZipFile::InitLocalHeaders() {
  auto headerEnd = [this](size_t j) {
    const ZIP_CDStag& c = m_arCDS[j];
    return uint64_t(c.localHeaderOffset) + kLocalHeaderSize + c.nameLength + c.extraLength;
  };
  // Small entries sit back to back, so the headers that follow within a
  // short span come in the same read; a far one is read on its own.
  constexpr uint64_t kSpan = 64 * 1024;
  std::vector<BYTE> span;
  uint64_t spanStart = 0, spanEnd = 0;
  // Copies a range to dst, from the cached span if it lies wholly inside, else after loading a new
  // span that begins at pos. The entry number i tells it which headers come next and may be loaded
  // along.
  auto read = [&](size_t i, uint64_t pos, BYTE* dst, size_t size) {
    if (pos + size > m_dwArchiveLength) return false;
    if (pos < spanStart || pos + size > spanEnd) {
      uint64_t end = pos + size;
      for (size_t j = i + 1; j < m_arCDS.size(); ++j) {
        const uint64_t e = headerEnd(j);
        // Stops at the first header that lies before pos, ends more than 64 KB after it or passes
        // the end of the file. With pos 0 and headers ending at 40, 5000 and 90000, the span
        // covers 0 to 5000.
        if (m_arCDS[j].localHeaderOffset < pos || e - pos > kSpan || e > m_dwArchiveLength) break;
        end = std::max(end, e);
      }
      span.resize(size_t(end - pos));
      if (!ReadAt(DWORD(pos), span.data(), DWORD(span.size()))) {
        // When the wider read fails, the cache is emptied and just the requested bytes are tried,
        // so that trouble in a later header doesn't fail this one.
        spanStart = spanEnd = 0;
        return ReadAt(DWORD(pos), dst, DWORD(size)) != FALSE;
      }
      spanStart = pos;
      spanEnd = end;
    }
    if (size) std::memcpy(dst, span.data() + (pos - spanStart), size);
    return true;
  };
  std::vector<BYTE> buf;
  for (size_t i = 0; i < m_arCDS.size(); ++i) {
    const ZIP_CDStag& c = m_arCDS[i];
    const uint64_t dataPos = headerEnd(i);
    // One read of the header with the central name and extra lengths; a
    // header past the end of the file reads short: as damaged as a bad signature.
    buf.resize(dataPos - c.localHeaderOffset);
    if (dataPos > m_dwArchiveLength || !read(i, c.localHeaderOffset, buf.data(), buf.size()) ||
        Le32(buf.data()) != kLocalSig) {
      Box("Error!", "CZipFile::init_lfh:\nLocal File Header Signature != 0x04034B50h !");
      return;
    }
    const BYTE* h = buf.data();
    ZIP_LFHtag l;
    l.signature = Le32(h);
    l.versionNeeded = Le16(h + 4);
    l.flags = Le16(h + 6);
    l.method = Le16(h + 8);
    l.time = Le16(h + 10);
    l.date = Le16(h + 12);
    l.crc32 = Le32(h + 14);
    l.compressedSize = Le32(h + 18);
    l.uncompressedSize = Le32(h + 22);
    l.nameLength = Le16(h + 26);
    l.extraLength = Le16(h + 28);
    if (l.nameLength == 0) {
      Box("Error", "CZipFile::init_lfh:\nFile name is NULL !");
      return;
    }
    // Other tools may write a local extra field unlike the central one: its
    // own lengths then need a read of their own.
    const size_t own = size_t(l.nameLength) + l.extraLength;
    if (kLocalHeaderSize + own > buf.size()) {
      buf.resize(kLocalHeaderSize + own);
      if (!read(i, uint64_t(c.localHeaderOffset) + kLocalHeaderSize, buf.data() + kLocalHeaderSize, own)) {
        Box("Error!", "CZipFile::init_lfh:\nLocal File Header Signature != 0x04034B50h !");
        return;
      }
    }
    // Taken after the resize above, which may move the buffer; h may point to freed memory from
    // there on and must not be used again.
    const BYTE* tail = buf.data() + kLocalHeaderSize;
    l.name.assign(reinterpret_cast<const char*>(tail), l.nameLength);
    l.extra.assign(tail + l.nameLength, tail + own);
    // The package's local headers repeat the central name and extra field,
    // so the central lengths place the data.
    l.dataPosition = DWORD(dataPos);
    m_arLFH[i] = std::move(l);
  }
}

// Common first half of both attach calls. The old state is cleared before the new file is
// examined, so a failed attach leaves the object detached and without records rather than with
// those of the earlier file.
BOOL CZipFile::AttachDirectory(CFile* pFile) {
  m_bAttached = FALSE;
  m_bIndexPresent = FALSE;
  m_pFile = pFile;
  FreeRecords();
  if (!pFile) {
    Box("CZipFile Error", "AttachedFile:\nCan't attach with a null *CFile! ;(");
    return FALSE;
  }
  // Set before the checks, since their messages quote the archive name.
  m_strArchiveName = std::string(static_cast<const char*>(pFile->GetFileName()));
  ULONGLONG len = 0;
  try {
    len = pFile->GetLength();
  } catch (...) {
    len = 0;
  }
  // Offsets are 32-bit in this format; a longer file reads as its first 4 GB.
  m_dwArchiveLength = DWORD(std::min<ULONGLONG>(len, 0xFFFFFFFFu));
  // The order matters: the end record supplies the offset, size and entry count that the central
  // directory needs, and the first failure skips the rest.
  if (!CheckFormat() || !InitEndRecord() || !InitCentralDirectory()) {
    FreeRecords();
    return FALSE;
  }
  return TRUE;
}

// Full attach, with local headers and index check. A missing index gives a warning and clears
// m_bIndexPresent, but the attach still succeeds.
BOOL CZipFile::AttachedFile(CFile* pFile) {
  if (!AttachDirectory(pFile)) return FALSE;
  InitLocalHeaders();
  m_bAttached = TRUE;
  m_bIndexPresent = CheckIndex();
  // Must follow the reading of both record sets, because the edit copies are taken from them as
  // they stand.
  ClearEditState();
  return TRUE;
}

// Skips the local headers, so GetDataPosition has nothing read from the file to report; FindIndex
// still works, as it computes its position from the central record.
BOOL CZipFile::AttachCentralOnly(CFile* pFile) {
  if (!AttachDirectory(pFile)) return FALSE;
  m_bAttached = TRUE;
  ClearEditState();
  return TRUE;
}

// The index must be the last entry and hold four bytes for each entry, itself included: a package
// of 3 entries needs an index of 12 bytes. Any entry added or removed without rebuilding it breaks
// this match.
BOOL CZipFile::CheckIndex() {
  const size_t n = m_arCDS.size();
  if (n && EqualsIgnoreAsciiCase(m_arCDS.back().name, m_strIndexName) &&
      uint64_t(m_arCDS.back().compressedSize) == 4ull * n)
    return TRUE;
  std::string text = "Can't find the INDEX file in this package!\n\n";
  text += "Maybe the package has not include it, or the package\n";
  text += "has been modified by other application.\n\n";
  text += "You could use SAVE command to creat it.";
  AfxMessageBox(text.c_str());
  return FALSE;
}

// Locates the index data from the central record alone. The outputs are written only on success,
// and either pointer may be null.
BOOL CZipFile::FindIndex(DWORD* pPosition, DWORD* pSize) {
  const size_t n = m_arCDS.size();
  if (m_bAttached && n && EqualsIgnoreAsciiCase(m_arCDS.back().name, m_strIndexName) &&
      uint64_t(m_arCDS.back().compressedSize) == 4ull * n) {
    const ZIP_CDStag& c = m_arCDS.back();
    const uint64_t pos = uint64_t(c.localHeaderOffset) + kLocalHeaderSize + c.nameLength + c.extraLength;
    if (pos + c.compressedSize <= m_dwArchiveLength) {
      if (pPosition) *pPosition = DWORD(pos);
      if (pSize) *pSize = c.compressedSize;
      return TRUE;
    }
  }
  Box("Error", "Can't find the INDEX file of the package!");
  return FALSE;
}

int CZipFile::GetCount() const { return m_bAttached ? int(m_arCDS.size()) : 0; }

// Returns the record as read from the file, not its edited copy, and null when detached or out of
// range. The pointer refers into m_arCDS, so a new attach invalidates it.
const ZIP_CDStag* CZipFile::GetCentralRecord(int i) const {
  if (!m_bAttached || i < 0 || size_t(i) >= m_arCDS.size()) return nullptr;
  return &m_arCDS[size_t(i)];
}

const ZIP_LFHtag* CZipFile::GetLocalHeader(int i) const {
  if (!m_bAttached || i < 0 || size_t(i) >= m_arLFH.size()) return nullptr;
  return &m_arLFH[size_t(i)];
}

const char* CZipFile::GetName(int i) const {
  const ZIP_CDStag* c = GetCentralRecord(i);
  return c ? c->name.c_str() : nullptr;
}
DWORD CZipFile::GetCompressedSize(int i) const {
  const ZIP_CDStag* c = GetCentralRecord(i);
  return c ? c->compressedSize : 0;
}
DWORD CZipFile::GetUncompressedSize(int i) const {
  const ZIP_CDStag* c = GetCentralRecord(i);
  return c ? c->uncompressedSize : 0;
}
// An entry without a comment gives null, the same as a bad entry number, so callers must test the
// result before using it as text.
const char* CZipFile::GetComment(int i) const {
  const ZIP_CDStag* c = GetCentralRecord(i);
  return c && c->commentLength ? c->comment.c_str() : nullptr;
}
DWORD CZipFile::GetDataPosition(int i) const {
  const ZIP_LFHtag* l = GetLocalHeader(i);
  return l ? l->dataPosition : 0;
}
BOOL CZipFile::IsFolder(int i) const {
  const ZIP_CDStag* c = GetCentralRecord(i);
  return c && (c->externalAttr & 0x10) ? TRUE : FALSE;
}

// Uses the DOS attribute bits in the low byte of the external attributes. A bad entry number sets
// the outputs to FALSE and returns FALSE.
BOOL CZipFile::GetAttributes(int i, BOOL* pFolder, BOOL* pSystem, BOOL* pReadOnly, BOOL* pHidden,
                             BOOL* pArchive) const {
  const ZIP_CDStag* c = GetCentralRecord(i);
  DWORD a = c ? c->externalAttr : 0;
  if (pFolder) *pFolder = (a & 0x10) != 0;
  if (pSystem) *pSystem = (a & 0x04) != 0;
  if (pReadOnly) *pReadOnly = (a & 0x01) != 0;
  if (pHidden) *pHidden = (a & 0x02) != 0;
  if (pArchive) *pArchive = (a & 0x20) != 0;
  return c ? TRUE : FALSE;
}

// Unpacks DOS fields: 7 bits of year from 1980, 4 of month, 5 of day, then 5 of hour, 6 of minute
// and 5 of second halves. Date 0x5821 gives 2024-01-01 and time 0x6C2A gives 13:33:20. A bad entry
// number gives zeros.
BOOL CZipFile::GetDateTime(int i, int* pYear, int* pMonth, int* pDay, int* pHour, int* pMinute, int* pSecond) const {
  const ZIP_CDStag* c = GetCentralRecord(i);
  WORD d = c ? c->date : 0, t = c ? c->time : 0;
  if (pYear) *pYear = c ? (d >> 9) + 1980 : 0;
  if (pMonth) *pMonth = (d >> 5) & 15;
  if (pDay) *pDay = d & 31;
  if (pHour) *pHour = t >> 11;
  if (pMinute) *pMinute = (t >> 5) & 63;
  if (pSecond) *pSecond = (t & 31) * 2;
  return c ? TRUE : FALSE;
}

const char* CZipFile::GetArchiveName() const { return m_bAttached ? m_strArchiveName.c_str() : nullptr; }
DWORD CZipFile::GetArchiveLength() const { return m_bAttached ? m_dwArchiveLength : 0; }

// ---- editing half ----

WORD CZipFile::EncodeDosDate(int yearSince1900, int month, int day) {
  // MS-DOS dates count years from 1980.
  return WORD((((yearSince1900 - 80) << 9) & 0xFE00) | ((month & 15) << 5) | (day & 31));
}

// Seconds are kept in steps of two, so an odd one is rounded down: 13:33:21 is stored as 0x6C2A
// and reads back as 13:33:20.
WORD CZipFile::EncodeDosTime(int hour, int minute, int second) {
  return WORD((hour << 11) | ((minute & 63) << 5) | ((second / 2) & 31));
}

// Changes the edit copy only, so GetComment goes on returning the text of the attached file. Null
// clears the comment, and a longer one is cut to 65535 bytes to fit its 16-bit length field.
BOOL CZipFile::SetEntryComment(int i, const char* comment) {
  if (!GetCentralRecord(i)) return FALSE;
  ZIP_CDStag& c = m_arEditCDS[size_t(i)];
  c.comment = comment ? comment : "";
  if (c.comment.size() > 0xFFFF) c.comment.resize(0xFFFF);
  c.commentLength = WORD(c.comment.size());
  m_bModified = TRUE;
  return TRUE;
}

// Refuses an empty name, which neither the reader nor the header builders accept, and one too long
// for the 16-bit length. The name is taken as given, without SetAddFolder's prefix or a change of
// slashes.
BOOL CZipFile::RenameEntry(int i, const char* newName) {
  if (!GetCentralRecord(i) || !newName || !*newName || std::strlen(newName) > 0xFFFF) return FALSE;
  ZIP_CDStag& c = m_arEditCDS[size_t(i)];
  c.name = newName;
  c.nameLength = WORD(c.name.size());
  ZIP_LFHtag& l = m_arEditLFH[size_t(i)];
  l.name = c.name;
  l.nameLength = c.nameLength;
  m_bModified = TRUE;
  return TRUE;
}

// Sets the prefix for later AddData calls; entries already queued keep theirs. A folder given as
// data\sub becomes data/sub/, and null or an empty text puts new entries at the top level.
void CZipFile::SetAddFolder(const char* folder) {
  m_strAddFolder = folder ? folder : "";
  for (char& ch : m_strAddFolder)
    if (ch == '\\') ch = '/';
  if (!m_strAddFolder.empty() && m_strAddFolder.back() != '/') m_strAddFolder += '/';
}

// The year counts from 1900, as EncodeDosDate subtracts 80 from it: 124 stands for 2024.
BOOL CZipFile::SetEntryDateTime(int i, int year, int month, int day, int hour, int minute, int second) {
  if (!GetCentralRecord(i)) return FALSE;
  ZIP_CDStag& c = m_arEditCDS[size_t(i)];
  c.date = EncodeDosDate(year, month, day);
  c.time = EncodeDosTime(hour, minute, second);
  m_arEditLFH[size_t(i)].date = c.date;
  m_arEditLFH[size_t(i)].time = c.time;
  m_bModified = TRUE;
  return TRUE;
}

// A nonzero flag leaves the entry out of the next save; setting it back to 0 before then keeps the
// entry.
BOOL CZipFile::SetEntryFlag(int i, int flag) {
  if (!GetCentralRecord(i)) return FALSE;
  m_arEntryFlag[size_t(i)] = flag;
  m_bModified = TRUE;
  return TRUE;
}

// Copies the data, so the caller may free its buffer at once. Nothing reaches a file until a save.
BOOL CZipFile::AddData(const char* name, const void* data, DWORD size) {
  if (!name || !*name) return FALSE;
  AddedEntry e;
  e.name = m_strAddFolder + name;
  for (char& ch : e.name)
    if (ch == '\\') ch = '/';
  // Tested after the folder prefix is added, because the full name has to fit the 16-bit length
  // field.
  if (e.name.size() > 0xFFFF) return FALSE;
  const BYTE* p = static_cast<const BYTE*>(data);
  if (size) e.data.assign(p, p + size);
  m_arAdded.push_back(std::move(e));
  m_bModified = TRUE;
  return TRUE;
}

// Each file that can't be used is reported and skipped while the others go on; the result counts
// those queued, so comparing it with paths.size() shows whether any were left out.
int CZipFile::AddFiles(const std::vector<std::string>& paths) {
  int added = 0;
  for (const std::string& path : paths) {
    CFile f;
    if (!f.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) {
      Box("Error", "Can't open file:%s", path.c_str());
      continue;
    }
    ULONGLONG len = f.GetLength();
    if (len == 0) {
      Box("Error", "The size of %s is 0 Byte..\nThis file will be skiped.", path.c_str());
      continue;
    }
    if (len > 0xFFFFFFFFu) {
      Box("Error", "Can't map view of file:%s", path.c_str());
      continue;
    }
    std::vector<BYTE> data(static_cast<size_t>(len));
    if (f.Read(data.data(), UINT(len)) != UINT(len)) {
      Box("Error", "Can't map view of file:%s", path.c_str());
      continue;
    }
    f.Close();
    if (AddData(GetFileNameFromPath(path.c_str()), data.data(), DWORD(len))) ++added;
  }
  return added;
}

namespace {
// The fields a local header and its central record share, in the same order.
void PutSharedHeaderFields(std::vector<BYTE>& b, const ZIP_CDStag& rec) {
  Put16(b, rec.flags);
  Put16(b, rec.method);
  Put16(b, rec.time);
  Put16(b, rec.date);
  Put32(b, rec.crc32);
  Put32(b, rec.compressedSize);
  Put32(b, rec.uncompressedSize);
  // The lengths come from the data that is written after the fixed part, not from the record's own
  // length fields, so the two can't drift apart.
  Put16(b, WORD(rec.name.size()));
  Put16(b, WORD(rec.extra.size()));
}
}  // namespace

// Builds the 30 fixed bytes, then name and extra field. An empty result means the record has no
// name, and SaveAs takes it as failure.
std::vector<BYTE> CZipFile::GetLHSWriteBuffer(const ZIP_CDStag& rec) {
  m_lhsWriteImage.clear();
  if (rec.name.empty()) {
    Box("Error", "CZipFile::GetLHSWriteBuffer:\nFile name is NULL !");
    return m_lhsWriteImage;
  }
  std::vector<BYTE>& b = m_lhsWriteImage;
  Put32(b, kLocalSig);
  // Joins two byte fields into one little-endian word: version 10 with host 0 is written as 0A 00.
  Put16(b, WORD(rec.versionNeeded | (rec.versionNeededHost << 8)));
  PutSharedHeaderFields(b, rec);
  PutBytes(b, rec.name.data(), rec.name.size());
  PutBytes(b, rec.extra.data(), rec.extra.size());
  return b;
}

// Builds the 46 fixed bytes, then name, extra field and comment, in the order InitCentralDirectory
// reads them. It must run after the record's localHeaderOffset has been settled.
std::vector<BYTE> CZipFile::GetNewCDSWriteBuffer(const ZIP_CDStag& rec) {
  m_cdsWriteImage.clear();
  if (rec.name.empty()) {
    Box("Error", "CZipFile::GetNewCDSWriteBuffer:\nFile name is NULL !");
    return m_cdsWriteImage;
  }
  std::vector<BYTE>& b = m_cdsWriteImage;
  Put32(b, kCentralSig);
  b.push_back(rec.versionMadeBy);
  b.push_back(rec.versionMadeByHost);
  b.push_back(rec.versionNeeded);
  b.push_back(rec.versionNeededHost);
  PutSharedHeaderFields(b, rec);
  Put16(b, WORD(rec.comment.size()));
  // The starting disk is written as 0, whatever the record held, since the output is a single
  // file.
  Put16(b, 0);
  Put16(b, rec.internalAttr);
  Put32(b, rec.externalAttr);
  Put32(b, rec.localHeaderOffset);
  PutBytes(b, rec.name.data(), rec.name.size());
  PutBytes(b, rec.extra.data(), rec.extra.size());
  PutBytes(b, rec.comment.data(), rec.comment.size());
  return b;
}

// Both disk numbers are 0 and the count appears twice, as InitEndRecord requires the two counts to
// agree. The comment of the attached archive is carried over.
std::vector<BYTE> CZipFile::GetEndWriteBuffer(WORD count, DWORD cdSize, DWORD cdOffset) {
  std::vector<BYTE>& b = m_endWriteImage;
  b.clear();
  Put32(b, kEndSig);
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, count);
  Put16(b, count);
  Put32(b, cdSize);
  Put32(b, cdOffset);
  Put16(b, WORD(m_strComment.size()));
  PutBytes(b, m_strComment.data(), m_strComment.size());
  return b;
}

BOOL CZipFile::ReadEntryData(int i, std::vector<BYTE>& out) {
  const ZIP_CDStag* c = GetCentralRecord(i);
  const ZIP_LFHtag* l = GetLocalHeader(i);
  // A local header takes at least 30 bytes, so no data can start at 0: that value marks a header
  // that wasn't read. An entry without data may still pass.
  if (!c || !l || (l->dataPosition == 0 && c->compressedSize != 0)) return FALSE;
  out.assign(c->compressedSize, 0);
  return ReadAt(l->dataPosition, out.data(), c->compressedSize);
}

// Writes the bytes as they are stored in the archive, without decompressing them. They are read
// before the output is created, so a failed read leaves an existing file at path untouched.
BOOL CZipFile::ExtractFile(int i, const char* path) {
  std::vector<BYTE> data;
  if (!path) return FALSE;
  try {
    if (!ReadEntryData(i, data)) return FALSE;
  } catch (const std::bad_alloc&) {
    Box("Error", "ExtractFile ERROR:\nCan't VirtualAlloc() for copy data buffer!");
    return FALSE;
  }
  CFile out;
  if (!out.Open(path, CFile::modeCreate | CFile::modeWrite)) return FALSE;
  if (!data.empty()) out.Write(data.data(), UINT(data.size()));
  out.Close();
  return TRUE;
}

BOOL CZipFile::Save() {
  if (!m_bAttached || !m_pFile) return FALSE;
  std::string path = static_cast<const char*>(m_pFile->GetFilePath());
  return SaveAs(path.c_str());
}

// Works in memory until the layout is known, then writes local headers with data, the central
// directory and the end record. With nothing attached it builds a package from the added entries
// alone.
BOOL CZipFile::SaveAs(const char* path) {
  if (!path || !*path) return FALSE;
  bool withIndex = true;
  if (m_bAttached && !m_bIndexPresent) {
    int answer = MessageBoxA(m_hOwner,
                             "The index file of this package don't exist.\nWould you want to create a "
                             "index file for this package?",
                             "Saving File - Attention", MB_OKCANCEL | MB_ICONQUESTION);
    // Cancel declines the index but not the save, which goes on without one.
    withIndex = answer == IDOK;
  }

  // The records to write, with their data, in order; the index goes last.
  struct Out {
    ZIP_CDStag rec;
    std::vector<BYTE> data;
  };
  std::vector<Out> outs;
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    if (m_arEntryFlag[size_t(i)]) continue;
    // Both the edited and the original name are tested, so an old index is dropped even if it was
    // renamed, and so is an entry renamed to the index name.
    if (EqualsIgnoreAsciiCase(m_arEditCDS[size_t(i)].name, m_strIndexName) ||
        EqualsIgnoreAsciiCase(m_arCDS[size_t(i)].name, m_strIndexName))
      continue;  // replaced by a fresh one
    Out o;
    o.rec = m_arEditCDS[size_t(i)];
    if (!ReadEntryData(i, o.data)) return FALSE;
    // Method 0 stores data unchanged, so its checksum can be computed from these bytes. For other
    // methods the zip checksum covers the uncompressed data, which isn't at hand, so the recorded
    // value stays.
    if (o.rec.method == 0) o.rec.crc32 = plat::crc32::Compute(o.data.data(), o.data.size());
    m_arEntryCrc[size_t(i)] = o.rec.crc32;
    outs.push_back(std::move(o));
  }
  // Makes a record for data stored without compression, hence the equal sizes and a checksum taken
  // directly from the bytes.
  auto fresh = [](const std::string& name, std::vector<BYTE> data) {
    Out o;
    o.rec.signature = kCentralSig;
    o.rec.versionMadeBy = 10;
    o.rec.versionNeeded = 10;
    o.rec.date = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
    o.rec.name = name;
    o.rec.nameLength = WORD(name.size());
    o.rec.externalAttr = 0x20;
    o.rec.compressedSize = o.rec.uncompressedSize = DWORD(data.size());
    o.rec.crc32 = plat::crc32::Compute(data.data(), data.size());
    o.data = std::move(data);
    return o;
  };
  for (const AddedEntry& a : m_arAdded) outs.push_back(fresh(a.name, a.data));
  // The argument is built before the push, so the + 1 counts the index itself: three files give 16
  // bytes. The zeros hold the place, as the size must be final before offsets are assigned.
  if (withIndex) outs.push_back(fresh(m_strIndexName, std::vector<BYTE>(4 * (outs.size() + 1), 0)));
  // The end record counts entries in 16 bits, so 65535 is the most it can hold.
  if (outs.empty() || outs.size() > 0xFFFF) return FALSE;

  // Place everything first: the index holds the data positions.
  uint64_t pos = 0;
  for (Out& o : outs) {
    o.rec.localHeaderOffset = DWORD(pos);
    pos += kLocalHeaderSize + o.rec.name.size() + o.rec.extra.size();
    if (withIndex) {
      auto& idx = outs.back().data;
      size_t k = size_t(&o - outs.data());
      DWORD dp = DWORD(pos);
      // Stores the position of the entry's data, past its header, as four little-endian bytes. A
      // first entry with a 5-byte name and no extra field has its data at 35, stored as 23 00 00
      // 00. The index entry records its own position too.
      for (int b = 0; b < 4; ++b) idx[4 * k + b] = BYTE(dp >> (8 * b));
    }
    pos += o.data.size();
    if (pos > 0xFFFFFFFFu) return FALSE;
  }
  if (withIndex) {
    Out& idx = outs.back();
    // Computed after the loop, because the index bytes change until the last position has been
    // filled in.
    idx.rec.crc32 = plat::crc32::Compute(idx.data.data(), idx.data.size());
  }

  // Temporary file beside the package: the package is replaced only once the
  // new archive is complete.
  std::optional<std::string> real = plat::ResolveForOpen(path, plat::OpenIntent::Write);
  if (!real) return FALSE;
  std::filesystem::path target(*real);
  std::filesystem::path folder = target.parent_path();
  // The same folder keeps the temporary file on the target's file system, which the rename at the
  // end needs.
  std::string tmpl = (folder.empty() ? std::string(".") : folder.string()) + "/pakXXXXXX";
  // Replaces the X characters in tmpl with a unique name and creates the file for its owner alone,
  // hence the wider mode set next.
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return FALSE;
  ::fchmod(fd, 0644);
  std::FILE* f = fdopen(fd, "wb");
  // Until fdopen succeeds the descriptor has to be closed here; afterwards fclose closes it along
  // with the stream.
  if (!f) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    return FALSE;
  }
  bool ok = true;
  // Once a write has failed, ok stays false and later calls do nothing, so the loops below can run
  // on without checks of their own.
  auto write = [&](const std::vector<BYTE>& b) {
    if (ok && !b.empty()) ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  };
  for (const Out& o : outs) {
    std::vector<BYTE> lh = GetLHSWriteBuffer(o.rec);
    ok = ok && !lh.empty();
    write(lh);
    write(o.data);
  }
  // After the layout loop pos is the end of the last entry's data, which is where the central
  // directory starts.
  const DWORD cdOffset = DWORD(pos);
  uint64_t cdSize = 0;
  for (const Out& o : outs) {
    std::vector<BYTE> cd = GetNewCDSWriteBuffer(o.rec);
    ok = ok && !cd.empty();
    cdSize += cd.size();
    write(cd);
  }
  // The directory, end record and comment count towards the 32-bit limit as well; the layout loop
  // covered only the entries.
  ok = ok && pos + cdSize + kEndRecordSize + m_strComment.size() <= 0xFFFFFFFFu;
  write(GetEndWriteBuffer(WORD(outs.size()), DWORD(cdSize), cdOffset));
  // Flush and close stand before the && so that they run after an earlier failure too. Buffered
  // data may meet a full disk only at this point, so their results decide whether the file is
  // complete.
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (ok) {
    // Swaps the finished file in under the target name. A descriptor already open on the old file
    // keeps its old contents, so the attached records still fit what it reads.
    std::filesystem::rename(tmpl, target, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(tmpl, ec);
    return FALSE;
  }
  plat::NotePathChanged(target.string());
  // The records still describe the attached file, so the edits and added
  // entries stay queued: a second save writes the same archive again
  // instead of dropping what was added.
  m_bModified = FALSE;
  return TRUE;
}
