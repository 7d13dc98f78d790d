// Reader of the resource package's zip directory (stored entries only), and
// the editing half that writes a whole new archive with a fresh index.
#pragma once

#include <string>
#include <vector>

#include "package/PackagePlatform.h"

// One central directory record.
struct ZIP_CDStag {
  DWORD signature = 0;
  BYTE versionMadeBy = 0;
  BYTE versionMadeByHost = 0;
  BYTE versionNeeded = 0;
  BYTE versionNeededHost = 0;
  WORD flags = 0;
  WORD method = 0;
  WORD time = 0;
  WORD date = 0;
  DWORD crc32 = 0;
  DWORD compressedSize = 0;
  DWORD uncompressedSize = 0;
  WORD nameLength = 0;
  WORD extraLength = 0;
  WORD commentLength = 0;
  WORD diskNumberStart = 0;
  WORD internalAttr = 0;
  DWORD externalAttr = 0;
  DWORD localHeaderOffset = 0;
  std::string name;  // raw bytes, never transcoded
  std::vector<BYTE> extra;
  std::string comment;  // empty with commentLength 0 = none
};

// One local header, with the position where the entry's data starts.
struct ZIP_LFHtag {
  DWORD signature = 0;
  WORD versionNeeded = 0;
  WORD flags = 0;
  WORD method = 0;
  WORD time = 0;
  WORD date = 0;
  DWORD crc32 = 0;
  DWORD compressedSize = 0;
  DWORD uncompressedSize = 0;
  WORD nameLength = 0;
  WORD extraLength = 0;
  std::string name;
  std::vector<BYTE> extra;
  DWORD dataPosition = 0;
};

class CZipFile {
 public:
  CZipFile();
  virtual ~CZipFile();
  CZipFile(const CZipFile&) = delete;
  CZipFile& operator=(const CZipFile&) = delete;

  // Parses the archive of an open file (the file stays the caller's).
  BOOL AttachedFile(CFile* pFile);
  // The start signature, end record and central directory only.
  BOOL AttachCentralOnly(CFile* pFile);
  BOOL FindIndex(DWORD* pPosition, DWORD* pSize);
  BOOL CheckIndex();

  // Per-entry queries: 0 or NULL while detached or out of range.
  int GetCount() const;
  const char* GetName(int i) const;
  DWORD GetCompressedSize(int i) const;
  DWORD GetUncompressedSize(int i) const;
  const char* GetComment(int i) const;
  DWORD GetDataPosition(int i) const;
  BOOL IsFolder(int i) const;
  BOOL GetAttributes(int i, BOOL* pFolder, BOOL* pSystem, BOOL* pReadOnly, BOOL* pHidden, BOOL* pArchive) const;
  BOOL GetDateTime(int i, int* pYear, int* pMonth, int* pDay, int* pHour, int* pMinute, int* pSecond) const;
  const ZIP_CDStag* GetCentralRecord(int i) const;
  const ZIP_LFHtag* GetLocalHeader(int i) const;

  const char* GetArchiveName() const;  // the file object's name
  DWORD GetArchiveLength() const;
  CFile* GetFile() const { return m_bAttached ? m_pFile : nullptr; }
  BOOL IsAttached() const { return m_bAttached; }
  BOOL IsIndexPresent() const { return m_bAttached && m_bIndexPresent; }
  DWORD GetMaxCompressedSize() const { return m_dwMaxCompressedSize; }
  const char* GetArchiveComment() const { return m_bAttached ? m_strComment.c_str() : nullptr; }
  void SetOwner(HWND hOwner) { m_hOwner = hOwner; }

  // ---- editing half (no screen uses it) ----
  BOOL SetEntryComment(int i, const char* comment);
  BOOL RenameEntry(int i, const char* newName);
  // Added files are named under this folder ('\' becomes '/', a '/' is appended).
  void SetAddFolder(const char* folder);
  // year counted from 1900
  BOOL SetEntryDateTime(int i, int year, int month, int day, int hour, int minute, int second);
  // A non-zero flag leaves the entry out of the next save.
  BOOL SetEntryFlag(int i, int flag);
  // Reads each file and queues it as a new entry named add-folder + file name.
  int AddFiles(const std::vector<std::string>& paths);
  // Queues a new entry from memory, named add-folder + name.
  BOOL AddData(const char* name, const void* data, DWORD size);
  // Writes the whole archive (kept entries, added ones, a fresh index last)
  // to a temporary file beside `path` and then replaces `path` with it. The
  // edits stay queued against the attached file.
  BOOL SaveAs(const char* path);
  // SaveAs over the attached file.
  BOOL Save();
  BOOL ExtractFile(int i, const char* path);
  BOOL IsModified() const { return m_bModified; }

  static WORD EncodeDosDate(int yearSince1900, int month, int day);
  static WORD EncodeDosTime(int hour, int minute, int second);

  static constexpr DWORD kLocalSig = 0x04034B50;
  static constexpr DWORD kCentralSig = 0x02014B50;
  static constexpr DWORD kEndSig = 0x06054B50;

 private:
  struct AddedEntry {
    std::string name;
    std::vector<BYTE> data;
  };
  void FreeRecords();
  void ClearEditState();
  BOOL ReadAt(DWORD position, void* buffer, DWORD size);
  BOOL CheckFormat();
  BOOL InitEndRecord();
  BOOL InitCentralDirectory();
  void InitLocalHeaders();
  BOOL AttachDirectory(CFile* pFile);
  void Box(const char* title, const char* format, ...) __attribute__((format(printf, 3, 4)));
  std::vector<BYTE> GetLHSWriteBuffer(const ZIP_CDStag& rec);
  std::vector<BYTE> GetNewCDSWriteBuffer(const ZIP_CDStag& rec);
  std::vector<BYTE> GetEndWriteBuffer(WORD count, DWORD cdSize, DWORD cdOffset);
  BOOL ReadEntryData(int i, std::vector<BYTE>& out);

  HWND m_hOwner = nullptr;
  CFile* m_pFile = nullptr;
  BOOL m_bAttached = FALSE;
  BOOL m_bModified = FALSE;
  std::string m_strIndexName = "res_index.idx";
  std::string m_strArchiveName;
  DWORD m_dwArchiveLength = 0;
  std::vector<BYTE> m_pZipCDSBuffer;  // central directory image
  std::vector<BYTE> m_endWriteImage, m_cdsWriteImage, m_lhsWriteImage;
  // end of central directory
  DWORD m_dwEndSignature = 0;
  WORD m_wDiskNumber = 0;
  WORD m_wCentralDisk = 0;
  WORD m_wEntriesOnDisk = 0;
  WORD m_wEntriesTotal = 0;
  DWORD m_dwCentralSize = 0;
  DWORD m_dwCentralOffset = 0;
  WORD m_wCommentLength = 0;
  std::string m_strComment;
  DWORD m_dwEndPosition = 0;
  std::vector<ZIP_CDStag> m_arCDS;
  std::vector<ZIP_LFHtag> m_arLFH;
  // editing half: edited copies of the records and per-entry flags
  std::vector<ZIP_CDStag> m_arEditCDS;
  std::vector<ZIP_LFHtag> m_arEditLFH;
  std::vector<int> m_arEntryFlag;
  std::vector<unsigned long> m_arEntryCrc;
  std::vector<AddedEntry> m_arAdded;
  std::string m_strAddFolder;
  DWORD m_dwMaxCompressedSize = 0;
  BOOL m_bIndexPresent = FALSE;
};
