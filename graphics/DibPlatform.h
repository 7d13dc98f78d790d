// Platform declarations the DIB code uses.
// TEMPORARY: shares the package's private stand-in until the platform lands.
#pragma once

#include "package/PackagePlatform.h"

class CObject {
 public:
  virtual ~CObject() = default;
};

class CArchive {
 public:
  BOOL IsStoring() const { return storing_; }
  UINT Read(void*, UINT) { return 0; }
  void Write(const void*, UINT) {}
 private:
  BOOL storing_ = FALSE;
};

class CFlic {
 public:
  BOOL Open(const char*) { return FALSE; }
  void* GetFrame(int) { return nullptr; }
};
