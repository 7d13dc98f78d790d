// CFile, CStdioFile, CArchive and the framework's exceptions. Every path goes
// through the resolver (plat/paths.h). Exceptions are thrown by value and
// caught by const reference.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "mfc/mfc_object.h"
#include "mfc/mfc_string.h"
#include "win32/win_types.h"

class CException : public CObject {
 public:
  ~CException() override = default;
  // The message, as the framework would word it, truncated to max - 1 bytes.
  virtual BOOL GetErrorMessage(char* buffer, UINT max, UINT* helpContext = nullptr) const;
  virtual CString Describe() const { return "An unknown error occurred."; }
};

class CMemoryException : public CException {
 public:
  CString Describe() const override { return "Out of memory."; }
};

class CFileException : public CException {
 public:
  enum {
    none = 0,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };
  explicit CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr)
      : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
  CString Describe() const override;

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

class CArchiveException : public CException {
 public:
  enum {
    none = 0,
    genericException,
    readOnly,
    endOfFile,
    writeOnly,
    badIndex,
    badClass,
    badSchema,
  };
  explicit CArchiveException(int cause = none, const char* fileName = nullptr)
      : m_cause(cause), m_strFileName(fileName) {}
  CString Describe() const override;

  int m_cause;
  CString m_strFileName;
};

class CFile : public CObject {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  // Throws CFileException when the file cannot be opened.
  CFile(const char* path, UINT flags);
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  ~CFile() override;

  // Share flags are accepted and ignored. Returns FALSE (filling error when
  // given) instead of throwing.
  virtual BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);
  // Reads up to count bytes; fewer at the end of the file.
  virtual UINT Read(void* buffer, UINT count);
  // Throws CFileException when not everything could be written.
  virtual void Write(const void* buffer, UINT count);
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual ULONGLONG GetPosition() const;
  // Puts what was written on the disk (fsync); throws CFileException.
  virtual void Flush();
  virtual void Close();
  void Abort();

  // The name part of the path given to Open; GetFilePath: the whole path.
  CString GetFileName() const;
  CString GetFilePath() const { return m_strPath; }
  bool IsOpen() const { return m_fd >= 0; }

 protected:
  [[noreturn]] void ThrowOsError(int err) const;

  int m_fd = -1;
  CString m_strPath;  // as given
};

// Text-mode reading line by line.
class CStdioFile : public CFile {
 public:
  CStdioFile() = default;
  CStdioFile(const char* path, UINT flags);

  // One line without its "\n" and a "\r" before it; FALSE at the end.
  BOOL ReadString(CString& line);

  BOOL Open(const char* path, UINT flags, CFileException* error = nullptr) override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetPosition() const override;
  void Close() override;

 private:
  bool Fill();
  void DropReadAhead();

  std::vector<char> m_buf;
  size_t m_bufPos = 0;
};

// A buffered stream over a CFile with the framework's byte layout: integers
// little-endian, CString length-prefixed (see operator<< for CString).
class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  CArchive(CFile* file, UINT mode, int bufSize = 4096, void* buf = nullptr);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;
  ~CArchive();  // flushes a storing archive; errors are dropped here

  BOOL IsLoading() const { return m_loading; }
  BOOL IsStoring() const { return !m_loading; }
  CFile* GetFile() const { return m_file; }
  void Flush();
  void Close();
  void Abort();

  // Raw bytes: Read returns the count read (short at the end, no error).
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);

  CArchive& operator<<(int32_t v) { return Put(uint32_t(v), 4); }
  CArchive& operator<<(uint32_t v) { return Put(v, 4); }
  CArchive& operator<<(int16_t v) { return Put(uint16_t(v), 2); }
  CArchive& operator<<(uint16_t v) { return Put(v, 2); }
  CArchive& operator<<(int8_t v) { return Put(uint8_t(v), 1); }
  CArchive& operator<<(uint8_t v) { return Put(v, 1); }
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);

  CArchive& operator>>(int32_t& v) {
    v = int32_t(Get(4));
    return *this;
  }
  CArchive& operator>>(uint32_t& v) {
    v = uint32_t(Get(4));
    return *this;
  }
  CArchive& operator>>(int16_t& v) {
    v = int16_t(Get(2));
    return *this;
  }
  CArchive& operator>>(uint16_t& v) {
    v = uint16_t(Get(2));
    return *this;
  }
  CArchive& operator>>(int8_t& v) {
    v = int8_t(Get(1));
    return *this;
  }
  CArchive& operator>>(uint8_t& v) {
    v = uint8_t(Get(1));
    return *this;
  }
  CArchive& operator>>(float& v);
  CArchive& operator>>(double& v);

  // Widths that differ between the game's platform and this one, and types
  // whose width is a guess, do not compile: say the width.
  CArchive& operator<<(long) = delete;
  CArchive& operator<<(unsigned long) = delete;
  CArchive& operator<<(bool) = delete;
  CArchive& operator<<(char) = delete;
  template <class T>
  CArchive& operator<<(T*) = delete;
  CArchive& operator>>(long&) = delete;
  CArchive& operator>>(unsigned long&) = delete;
  CArchive& operator>>(bool&) = delete;
  CArchive& operator>>(char&) = delete;
  template <class T>
  CArchive& operator>>(T*&) = delete;

  // The string forms: length < 255: one byte; < 0xFFFE: FF + 16-bit; else
  // FF FF FF + 32-bit; then the bytes. Reading also takes the FF FE FF wide
  // form (UTF-16LE units, converted to Big5).
  void WriteString(const CString& s);
  CString ReadString();

 private:
  CArchive& Put(uint64_t v, int bytes);
  uint64_t Get(int bytes);
  void Need(UINT bytes);  // throws endOfFile when fewer remain
  void FillBuffer();
  void CheckLoading() const;
  void CheckStoring() const;
  uint32_t ReadLength(bool* wide, bool allowWide);
  [[noreturn]] void ThrowEof() const;

  CFile* m_file;
  bool m_loading;
  bool m_flushOnDelete;
  std::vector<uint8_t> m_buf;
  size_t m_pos = 0;  // next byte in m_buf
  size_t m_end = 0;  // loading: bytes in m_buf
};

CArchive& operator<<(CArchive& ar, const CString& s);
CArchive& operator>>(CArchive& ar, CString& s);

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, const char* fileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, const char* fileName = nullptr);
