/*
 * Gives the exception classes their message texts, and implements CFile on POSIX descriptors with
 * CStdioFile's buffered line reading on top. CFile::Open turns the mode flags into open flags and
 * a resolved path, and reports most failures through its error argument; reads, writes and seeks
 * throw a CFileException with the path. CStdioFile reads ahead into m_buf, so the descriptor's
 * offset runs ahead of the reader by the bytes after m_bufPos. That gap has to be closed before a
 * write or a seek.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "mfc/mfc_file.h"
#include "plat/fault.h"
#include "plat/paths.h"

namespace {

int CauseOf(int err) {
  switch (err) {
    case ENOENT: return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return CFileException::badPath;
    case EMFILE:
    case ENFILE: return CFileException::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return CFileException::accessDenied;
    case ENOSPC: return CFileException::diskFull;
    case EIO: return CFileException::hardIO;
    case EINVAL: return CFileException::badSeek;
    default: return CFileException::genericException;
  }
}

}  // namespace

// Cuts the text to max - 1 bytes and ends it with a NUL, so a max of 10 copies at most 9 bytes; a
// cut message still returns TRUE.
BOOL CException::GetErrorMessage(char* buffer, UINT max, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!buffer || max == 0) return FALSE;
  CString m = Describe();
  size_t n = std::min(size_t(m.GetLength()), size_t(max - 1));
  std::memcpy(buffer, m.GetString(), n);
  buffer[n] = '\0';
  return TRUE;
}

CString CFileException::Describe() const {
  static const char* const kText[] = {
      "No error occurred.",
      "An unspecified error occurred.",
      "was not found.",
      "contains an invalid path.",
      "could not be opened because there are too many open files.",
      "Access to the file was denied.",
      "An invalid file handle was used.",
      "could not be removed because it is the current directory.",
      "could not be created because the directory is full.",
      "Seek failed on the file.",
      "A hardware I/O error was reported while accessing the file.",
      "A sharing violation occurred while accessing the file.",
      "A locking violation occurred while accessing the file.",
      "Disk full while accessing the file.",
      "An attempt was made to access beyond the end of the file.",
  };
  // The cause is the index into kText, so the table must keep the order of the cause values, with
  // endOfFile last. Anything outside that range gets the generic text.
  int c = m_cause >= 0 && m_cause <= endOfFile ? m_cause : genericException;
  CString s = m_strFileName.IsEmpty() ? CString() : m_strFileName + " ";
  s += kText[c];
  return s;
}

CString CArchiveException::Describe() const {
  static const char* const kText[] = {
      "No error occurred.",
      "An unexpected error occurred while reading or writing the archive.",
      "Tried to write to an archive opened for loading.",
      "Unexpected end of file while reading the archive.",
      "Tried to read from an archive opened for storing.",
      "The archive holds data in an invalid format.",
      "The archive holds an unexpected object.",
      "The archive holds an object with an invalid schema.",
  };
  // The same indexing as for files: kText follows the order of the archive causes up to badSchema.
  int c = m_cause >= 0 && m_cause <= badSchema ? m_cause : genericException;
  CString s = m_strFileName.IsEmpty() ? CString() : m_strFileName + ": ";
  s += kText[c];
  return s;
}

void AfxThrowMemoryException() { throw CMemoryException(); }
void AfxThrowFileException(int cause, LONG osError, const char* fileName) {
  throw CFileException(cause, osError, fileName);
}
void AfxThrowArchiveException(int cause, const char* fileName) { throw CArchiveException(cause, fileName); }

// ---- CFile

CFile::CFile(const char* path, UINT flags) {
  CFileException e;
  // A constructor has no result to return, so the error Open filled in is thrown.
  if (!Open(path, flags, &e)) throw e;
}

CFile::~CFile() {
  // The result of close is ignored because a destructor must not throw; call Close to learn of an
  // error.
  if (m_fd >= 0) ::close(m_fd);
}

// Closes a file that is still open first, and that Close may throw. The failures after it return
// FALSE, fill *error if one was given and leave m_fd at -1.
BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
  if (m_fd >= 0) Close();
  m_strPath = path;
  // When TakeFault returns a fault, a creating open fails as access denied before the disk is
  // touched.
  if ((flags & modeCreate) && plat::TakeFault("CFile::Open") != plat::FaultMode::None) {
    if (error) *error = CFileException(CFileException::accessDenied, EACCES, path);
    return FALSE;
  }
  // The low two bits hold the access mode. Reading combined with modeCreate takes the else branch
  // and opens for reading and writing, since truncating through a read-only descriptor is
  // undefined in POSIX.
  UINT acc = flags & 3;
  plat::OpenIntent intent = plat::OpenIntent::Read;
  int oflags = O_CLOEXEC;
  if (acc == modeRead && !(flags & modeCreate)) {
    oflags |= O_RDONLY;
  } else {
    oflags |= acc == modeWrite ? O_WRONLY : O_RDWR;
    if (flags & modeCreate) {
      oflags |= O_CREAT;
      if (!(flags & modeNoTruncate)) oflags |= O_TRUNC;
    }
    // Write is for files whose old contents are thrown away; Update is for those whose existing
    // bytes are kept.
    intent = (flags & modeCreate) && !(flags & modeNoTruncate) ? plat::OpenIntent::Write : plat::OpenIntent::Update;
  }
  auto real = plat::ResolveForOpen(path, intent);
  if (!real) {
    if (error) *error = CFileException(CFileException::fileNotFound, ENOENT, path);
    return FALSE;
  }
  // Checked before the open, because afterwards a file made by O_CREAT looks like one that was
  // there; NotePathChanged is called just for new files.
  bool existed = access(real->c_str(), F_OK) == 0;
  if (!existed && !(flags & modeCreate)) {
    if (error) *error = CFileException(CFileException::fileNotFound, ENOENT, path);
    return FALSE;
  }
  int fd = ::open(real->c_str(), oflags, 0644);
  if (fd < 0) {
    int err = errno;
    if (error) *error = CFileException(CauseOf(err), err, path);
    return FALSE;
  }
  struct stat st {};
  // POSIX lets a directory be opened for reading, so it is turned away here with the cause that
  // CauseOf gives for EISDIR.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    if (error) *error = CFileException(CFileException::accessDenied, EISDIR, path);
    return FALSE;
  }
  if (!existed) plat::NotePathChanged(*real);
  m_fd = fd;
  return TRUE;
}

void CFile::ThrowOsError(int err) const { throw CFileException(CauseOf(err), err, m_strPath); }

// Loops over partial reads and interrupted calls, so a result below count means the end of the
// file. An error after some bytes still throws.
UINT CFile::Read(void* buffer, UINT count) {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, -1, m_strPath);
  UINT done = 0;
  auto* p = static_cast<char*>(buffer);
  while (done < count) {
    ssize_t n = ::read(m_fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    if (n == 0) break;
    done += UINT(n);
  }
  return done;
}

void CFile::Write(const void* buffer, UINT count) {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, -1, m_strPath);
  // A fault taken here looks like a full disk and is raised before any byte is written.
  if (plat::TakeFault("CFile::Write") != plat::FaultMode::None) ThrowOsError(ENOSPC);
  UINT done = 0;
  auto* p = static_cast<const char*>(buffer);
  while (done < count) {
    ssize_t n = ::write(m_fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    // No progress is treated as a full disk; otherwise the loop could spin forever. Earlier rounds
    // may already have written part of the data.
    if (n == 0) ThrowOsError(ENOSPC);
    done += UINT(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, -1, m_strPath);
  // Any value other than current or end counts from the start of the file.
  int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
  off_t r = ::lseek(m_fd, off_t(offset), whence);
  if (r < 0) throw CFileException(CFileException::badSeek, errno, m_strPath);
  return ULONGLONG(r);
}

ULONGLONG CFile::GetLength() const {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, -1, m_strPath);
  struct stat st {};
  if (fstat(m_fd, &st) != 0) ThrowOsError(errno);
  return ULONGLONG(st.st_size);
}

ULONGLONG CFile::GetPosition() const {
  if (m_fd < 0) throw CFileException(CFileException::invalidFile, -1, m_strPath);
  off_t r = ::lseek(m_fd, 0, SEEK_CUR);
  if (r < 0) ThrowOsError(errno);
  return ULONGLONG(r);
}

void CFile::Flush() {
  // EINVAL is let through because fsync returns it for descriptors that cannot be synced, such as
  // pipes.
  if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL) ThrowOsError(errno);
}

void CFile::Close() {
  if (m_fd < 0) return;
  int fd = m_fd;
  // Cleared before the close, so that after a throw the destructor does not close the same number
  // again, which may by then belong to another file.
  m_fd = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowOsError(errno);
}

// Unlike Close, drops the descriptor without reporting an error.
void CFile::Abort() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

CString CFile::GetFileName() const {
  const std::string& p = m_strPath.str();
  // Both separators count: "data\a.wav" gives "a.wav", and a path without any is returned whole.
  size_t cut = p.find_last_of("\\/");
  return cut == std::string::npos ? m_strPath : CString(std::string_view(p).substr(cut + 1));
}

// ---- CStdioFile

CStdioFile::CStdioFile(const char* path, UINT flags) {
  CFileException e;
  if (!Open(path, flags, &e)) throw e;
}

BOOL CStdioFile::Open(const char* path, UINT flags, CFileException* error) {
  // Done while the old file is still open, so none of its bytes are served as the new file's.
  DropReadAhead();
  return CFile::Open(path, flags, error);
}

bool CStdioFile::Fill() {
  m_buf.resize(4096);
  m_bufPos = 0;
  UINT n = CFile::Read(m_buf.data(), UINT(m_buf.size()));
  // Shrunk to what was read, because the buffer's size marks the end of the valid bytes.
  m_buf.resize(n);
  return n > 0;
}

// With 300 bytes held and 120 of them used, the offset moves back by 180. The call names
// CFile::Seek because CStdioFile's own Seek comes back here.
void CStdioFile::DropReadAhead() {
  // Put the file position back where the reader is.
  if (m_fd >= 0 && m_bufPos < m_buf.size()) CFile::Seek(-LONGLONG(m_buf.size() - m_bufPos), current);
  m_buf.clear();
  m_bufPos = 0;
}

// A line may span several fills, so its pieces are gathered in out. From "a\r\nb" come "a", then
// "b" although it has no newline, then FALSE; an empty line returns TRUE.
BOOL CStdioFile::ReadString(CString& line) {
  std::string out;
  bool any = false;
  for (;;) {
    if (m_bufPos >= m_buf.size() && !Fill()) break;
    any = true;
    const char* start = m_buf.data() + m_bufPos;
    const char* stop = static_cast<const char*>(std::memchr(start, '\n', m_buf.size() - m_bufPos));
    if (stop) {
      out.append(start, size_t(stop - start));
      m_bufPos += size_t(stop - start) + 1;
      // Stripped after joining, so a "\r" that ended one fill is still removed when the "\n" opens
      // the next.
      if (!out.empty() && out.back() == '\r') out.pop_back();
      line = CString(std::string_view(out));
      return TRUE;
    }
    out.append(start, m_buf.size() - m_bufPos);
    m_bufPos = m_buf.size();
  }
  if (!any) {
    line.Empty();
    return FALSE;
  }
  if (!out.empty() && out.back() == '\r') out.pop_back();
  line = CString(std::string_view(out));
  return TRUE;
}

// Takes the read-ahead first and the rest straight from the file: with 10 bytes held, a request
// for 50 copies 10 and reads 40.
UINT CStdioFile::Read(void* buffer, UINT count) {
  auto* p = static_cast<char*>(buffer);
  UINT done = 0;
  size_t have = m_buf.size() - m_bufPos;
  if (have) {
    done = UINT(std::min(size_t(count), have));
    std::memcpy(p, m_buf.data() + m_bufPos, done);
    m_bufPos += done;
  }
  if (done < count) done += CFile::Read(p + done, count - done);
  return done;
}

void CStdioFile::Write(const void* buffer, UINT count) {
  // Without this the data would land after the read-ahead rather than where the reader stopped.
  DropReadAhead();
  CFile::Write(buffer, count);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
  DropReadAhead();
  return CFile::Seek(offset, from);
}

// With the offset at 4096 and 3996 bytes unread, the reader is at 100.
ULONGLONG CStdioFile::GetPosition() const { return CFile::GetPosition() - ULONGLONG(m_buf.size() - m_bufPos); }

void CStdioFile::Close() {
  // The read-ahead is dropped without seeking back, as the descriptor is about to go.
  m_buf.clear();
  m_bufPos = 0;
  CFile::Close();
}
