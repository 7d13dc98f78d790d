// Counts read from an untrusted archive stream: a count that is negative or
// larger than the whole file cannot be right, whatever its entries hold.
#pragma once

#include <cstdint>

#include "mfc/mfc_file.h"

inline void CheckArchiveCount(CArchive& ar, int64_t count) {
  CFile* file = ar.GetFile();
  if (count < 0 || (file && uint64_t(count) > file->GetLength()))
    AfxThrowArchiveException(CArchiveException::badIndex, file ? file->GetFilePath().GetString() : nullptr);
}

inline int32_t ReadArchiveCount(CArchive& ar) {
  int32_t n = 0;
  ar >> n;
  CheckArchiveCount(ar, n);
  return n;
}
