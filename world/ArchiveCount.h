// Counts read from an untrusted archive stream: a count that is negative or
// larger than the whole file cannot be right, whatever its entries hold.
#pragma once

#include <cstdint>

#include "mfc/mfc_file.h"

// While it lives, the file length of one load's archive, asked of the file
// once instead of at every count (nothing writes the file during a load).
class ArchiveLengthScope {
 public:
  explicit ArchiveLengthScope(CArchive& ar) : m_ar(&ar), m_prev(Innermost()) {
    CFile* file = ar.GetFile();
    m_bKnown = file != nullptr;
    if (file) m_length = file->GetLength();
    Innermost() = this;
  }
  ~ArchiveLengthScope() { Innermost() = m_prev; }
  ArchiveLengthScope(const ArchiveLengthScope&) = delete;
  ArchiveLengthScope& operator=(const ArchiveLengthScope&) = delete;

  // The scope made for ar, or null.
  static const ArchiveLengthScope* For(const CArchive& ar) {
    for (const ArchiveLengthScope* s = Innermost(); s; s = s->m_prev)
      if (s->m_ar == &ar) return s;
    return nullptr;
  }
  bool Known() const { return m_bKnown; }
  uint64_t Length() const { return m_length; }

 private:
  static const ArchiveLengthScope*& Innermost() {
    thread_local const ArchiveLengthScope* innermost = nullptr;
    return innermost;
  }

  const CArchive* m_ar;
  const ArchiveLengthScope* m_prev;
  bool m_bKnown = false;
  uint64_t m_length = 0;
};

inline void CheckArchiveCount(CArchive& ar, int64_t count) {
  CFile* file = ar.GetFile();
  bool tooLarge = false;
  if (count >= 0 && file) {
    const ArchiveLengthScope* scope = ArchiveLengthScope::For(ar);
    tooLarge = uint64_t(count) > (scope && scope->Known() ? scope->Length() : file->GetLength());
  }
  if (count < 0 || tooLarge)
    AfxThrowArchiveException(CArchiveException::badIndex, file ? file->GetFilePath().GetString() : nullptr);
}

inline int32_t ReadArchiveCount(CArchive& ar) {
  int32_t n = 0;
  ar >> n;
  CheckArchiveCount(ar, n);
  return n;
}
