// What the battle's panels and blocking loops share: package pictures, the
// back surface and one frame of the map with the bar over it.
#pragma once

#include "dx/dd7.h"
#include "win32/win_types.h"

class CDibBmp;

namespace battle {

IDirectDrawSurface7* Back();
// A new picture from the package; without a surface when the entry is
// missing or damaged. Its key is its pixel (0, 0).
CDibBmp* LoadPicture(const char* name);
// The picture loaded again from the package (what was drawn into it is
// gone); it stays as it was when the load fails.
void ReloadPicture(CDibBmp* pic, const char* name);
void FreePicture(CDibBmp*& pic);
bool HasSurface(const CDibBmp* pic);
// Keyed or opaque at (x, y) onto dst, clipped to dst.
void DrawPicture(CDibBmp* pic, int x, int y, IDirectDrawSurface7* dst, bool keyed);
// The part src of the picture (cut to the picture) at (x, y) onto dst,
// clipped to dst; nothing when src lies outside the picture.
void DrawPicturePart(CDibBmp* pic, RECT src, int x, int y, IDirectDrawSurface7* dst, bool keyed);
// The picture's size; 0 x 0 without a surface.
SIZE PictureSize(const CDibBmp* pic);
// Locks the back surface (waiting) and draws the current map into it;
// false when the lock failed (hr then holds the result).
bool DrawMapToBack(HRESULT* hr = nullptr);
// The battle bar's frame draw, when the bar exists.
void UpdateBar();
// The back surface shown.
void Present();
// A closed window; the main loop still sees the close.
bool CloseRequested();

}  // namespace battle
