/*
 * Stores and loads numbers and strings, low byte first, through one buffer in front of a CFile
 * that the archive does not own. When loading, m_pos to m_end are the bytes read ahead but not yet
 * taken; when storing, the first m_pos bytes wait to be written. Put goes through Write and Get
 * through Need, and the string methods add a length prefix on top. Pending bytes reach the file on
 * Flush or Close, and Close lets the caller see a write error.
 */
#include <cstring>

#include "mfc/mfc_file.h"
#include "plat/big5.h"

namespace {
// Long strings are read in pieces so a damaged length cannot make us
// allocate gigabytes before the end of the file shows.
constexpr uint32_t kStringChunk = 1 << 16;
}  // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufSize, void*)
    : m_file(file), m_loading((mode & load) != 0), m_flushOnDelete((mode & bNoFlushOnDelete) == 0) {
  // Get needs up to 8 bytes in the buffer at once, so sizes below 16 are replaced by 4096.
  m_buf.resize(bufSize >= 16 ? size_t(bufSize) : 4096);
}

CArchive::~CArchive() {
  if (!m_file) return;
  try {
    if (m_flushOnDelete) Flush();
  } catch (...) {
    // A destructor must not throw; the caller who cares calls Close.
  }
  m_file = nullptr;
}

void CArchive::ThrowEof() const {
  throw CArchiveException(CArchiveException::endOfFile, m_file ? m_file->GetFilePath().GetString() : nullptr);
}

void CArchive::CheckLoading() const {
  if (!m_loading)
    throw CArchiveException(CArchiveException::writeOnly, m_file ? m_file->GetFilePath().GetString() : nullptr);
}

void CArchive::CheckStoring() const {
  if (m_loading)
    throw CArchiveException(CArchiveException::readOnly, m_file ? m_file->GetFilePath().GetString() : nullptr);
}

void CArchive::Flush() {
  if (!m_file) return;
  if (m_loading) {
    // Give back what was read ahead so the file position matches ours.
    if (m_end > m_pos) m_file->Seek(-LONGLONG(m_end - m_pos), CFile::current);
    m_pos = m_end = 0;
    return;
  }
  if (m_pos) {
    size_t n = m_pos;
    // Cleared before the write, so that if Write throws, the destructor's Flush does not send the
    // same bytes again.
    m_pos = 0;
    m_file->Write(m_buf.data(), UINT(n));
  }
}

void CArchive::Close() {
  Flush();
  m_file = nullptr;
}

// Drops pending bytes unwritten; with m_file null the destructor then has nothing to flush.
void CArchive::Abort() {
  m_pos = m_end = 0;
  m_file = nullptr;
}

void CArchive::FillBuffer() {
  // Keep the unread tail, then top up from the file.
  size_t left = m_end - m_pos;
  std::memmove(m_buf.data(), m_buf.data() + m_pos, left);
  m_pos = 0;
  m_end = left;
  if (!m_file) return;
  m_end += m_file->Read(m_buf.data() + left, UINT(m_buf.size() - left));
}

// One refill is enough, because CFile::Read goes on until the count is met or the file ends.
void CArchive::Need(UINT bytes) {
  if (m_end - m_pos >= bytes) return;
  FillBuffer();
  if (m_end - m_pos < bytes) ThrowEof();
}

// Returns a short count at the end of the file instead of throwing; ReadString turns that into the
// exception itself.
UINT CArchive::Read(void* buffer, UINT count) {
  CheckLoading();
  auto* p = static_cast<uint8_t*>(buffer);
  UINT done = 0;
  while (done < count) {
    if (m_pos == m_end) {
      FillBuffer();
      if (m_pos == m_end) break;
    }
    size_t n = std::min(size_t(count - done), m_end - m_pos);
    std::memcpy(p + done, m_buf.data() + m_pos, n);
    m_pos += n;
    done += UINT(n);
  }
  return done;
}

void CArchive::Write(const void* buffer, UINT count) {
  CheckStoring();
  auto* p = static_cast<const uint8_t*>(buffer);
  while (count > 0) {
    if (m_pos == m_buf.size()) Flush();
    size_t n = std::min(size_t(count), m_buf.size() - m_pos);
    std::memcpy(m_buf.data() + m_pos, p, n);
    m_pos += n;
    p += n;
    count -= UINT(n);
  }
}

CArchive& CArchive::Put(uint64_t v, int bytes) {
  uint8_t b[8];
  // Shifting makes the stored order independent of the host: 0x1234 in 2 bytes is written as 34
  // 12.
  for (int i = 0; i < bytes; ++i) b[i] = uint8_t(v >> (8 * i));
  Write(b, UINT(bytes));
  return *this;
}

uint64_t CArchive::Get(int bytes) {
  CheckLoading();
  Need(UINT(bytes));
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t(m_buf[m_pos + size_t(i)]) << (8 * i);
  m_pos += size_t(bytes);
  return v;
}

CArchive& CArchive::operator<<(float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  return Put(u, 4);
}

CArchive& CArchive::operator<<(double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  return Put(u, 8);
}

CArchive& CArchive::operator>>(float& v) {
  uint32_t u = uint32_t(Get(4));
  std::memcpy(&v, &u, 4);
  return *this;
}

CArchive& CArchive::operator>>(double& v) {
  uint64_t u = Get(8);
  std::memcpy(&v, &u, 8);
  return *this;
}

// The prefix grows with the length: 254 is stored as FE, 255 as FF FF 00, and 65534 as FF FF FF FE
// FF 00 00. The two-byte form stops short of 0xFFFE because ReadLength takes that value as the
// wide marker.
void CArchive::WriteString(const CString& s) {
  uint32_t len = uint32_t(s.GetLength());
  if (len < 0xFF) {
    Put(len, 1);
  } else if (len < 0xFFFE) {
    Put(0xFF, 1);
    Put(len, 2);
  } else {
    Put(0xFF, 1);
    Put(0xFFFF, 2);
    Put(len, 4);
  }
  Write(s.GetString(), len);
}

uint32_t CArchive::ReadLength(bool* wide, bool allowWide) {
  uint32_t b = uint32_t(Get(1));
  if (b < 0xFF) return b;
  uint32_t w = uint32_t(Get(2));
  // The wide marker comes once, first; after it 0xFFFE is a length.
  if (w == 0xFFFE && allowWide) {
    *wide = true;
    // The real length starts afresh after the marker: FF FE FF 03 means 3 wide characters, so
    // ReadString fetches 6 bytes.
    return ReadLength(wide, false);
  }
  if (w < 0xFFFF) return w;
  return uint32_t(Get(4));
}

CString CArchive::ReadString() {
  CheckLoading();
  bool wide = false;
  uint32_t len = ReadLength(&wide, true);
  // 64-bit, so doubling a large length cannot wrap.
  uint64_t bytes = wide ? uint64_t(len) * 2 : len;
  std::string raw;
  while (raw.size() < bytes) {
    size_t piece = size_t(std::min<uint64_t>(bytes - raw.size(), kStringChunk));
    size_t at = raw.size();
    raw.resize(at + piece);
    if (Read(raw.data() + at, UINT(piece)) != piece) ThrowEof();
  }
  if (wide) return CString(std::string_view(plat::Utf16leToBig5(raw)));
  return CString(std::string_view(raw));
}

CArchive& operator<<(CArchive& ar, const CString& s) {
  ar.WriteString(s);
  return ar;
}

CArchive& operator>>(CArchive& ar, CString& s) {
  s = ar.ReadString();
  return ar;
}
