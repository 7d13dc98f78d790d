#include "package/PackageBitmap.h"

#include "package/ZipPackage.h"
#include "vantrel/directdraw.h"

BOOL LoadPackageBitmap(CDibBmp* bmp, const char* path, int flag) {
  if (!bmp || !g_pZipPackage) return FALSE;
  HGLOBAL hDib = nullptr;
  if (!g_pZipPackage->LoadDIB(path, &hDib)) return FALSE;
  // The bitmap copies the pixels and frees the block itself.
  return bmp->Attach(hDib, flag);
}
