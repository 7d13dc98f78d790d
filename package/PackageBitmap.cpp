#include "package/PackageBitmap.h"

#include "frame/Btn3State.h"
#include "package/ZipPackage.h"
#include "vantrel/directdraw.h"

BOOL LoadPackageBitmap(CDibBmp* bmp, const char* path, int flag) {
  if (!bmp || !g_pZipPackage) return FALSE;
  HGLOBAL hDib = nullptr;
  if (!g_pZipPackage->LoadDIB(path, &hDib)) return FALSE;
  // The bitmap copies the pixels and frees the block itself.
  return bmp->Attach(hDib, flag);
}

BOOL CreatePackageButton(CBtn3State** ppButton, const char* path, int x, int y) {
  if (!ppButton) return FALSE;
  HGLOBAL hDib = nullptr;
  const BOOL loaded = g_pZipPackage && g_pZipPackage->LoadDIB(path, &hDib);
  *ppButton = new CBtn3State;
  if (!loaded) return FALSE;
  // The button's bitmap takes the block over and frees it.
  return (*ppButton)->CreateFromDIB(hDib, x, y, TRUE, 4);
}
