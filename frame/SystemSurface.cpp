/*
 * Creates plain off-screen surfaces in system memory; no pixel format is given, so DirectDraw uses
 * the display's.
 */
#include "frame/SystemSurface.h"

IDirectDrawSurface7* CreateSystemSurface(int width, int height) {
  if (!g_lpDD || !g_lpDD->m_lpDD || width <= 0 || height <= 0) return nullptr;
  DDSURFACEDESC2 desc{};
  // DirectDraw checks dwSize and reads only the fields that dwFlags marks as set.
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  desc.dwWidth = DWORD(width);
  desc.dwHeight = DWORD(height);
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  IDirectDrawSurface7* s = nullptr;
  if (g_lpDD->m_lpDD->CreateSurface(&desc, &s, nullptr) != DD_OK) return nullptr;
  return s;
}
