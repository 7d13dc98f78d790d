// What the town screens share: their pictures, buttons and text boxes made
// the one way, the main window, the timed refusal picture, and the embedded
// panel's closed flag.
#pragma once

#include "frame/GameProc.h"
#include "win32/win_types.h"

class C_GroupCtrl;
class CBtn3State;
class CDibBmp;
class CDS_Buffer;
class CGoxBmp;
class CPlayWnd;
class CSingleTextView;
#include "dx/dd7.h"

// An embedded panel of a screen: closed (1) from construction until its
// owner calls OnBeginProc, closed again when the panel sets the flag
// itself. While it is 0 the owner draws the panel in place of its own
// overlay and hands it every left release, and nothing else.
class CTownPanel : public CGameProc {
 public:
  void OnBeginProc() override { m_bClosed = 0; }
  int m_bClosed = 1;  // read by the owner
};

// An empty picture of the display, or one holding the package BMP, keyed
// on its pixel (0, 0); a failed load leaves it empty.
CDibBmp* NewTownBitmap();
CDibBmp* LoadTownBitmap(const char* path);
bool HasPicture(const CDibBmp* b);
// Loose files under the program folder (the bonus games'): a picture,
// keyed on its pixel (0, 0) when asked; an FLC at the display layout with
// its frame delay; a WAV. A missing file leaves them empty.
CDibBmp* LoadLooseBitmap(const char* name, bool keyed);
// Loads the file into b again, keyed as asked; b keeps its picture on a failure.
void ReloadLooseBitmap(CDibBmp* b, const char* name, bool keyed);
CGoxBmp* LoadLooseFlc(const char* name, int delayMs);
CDS_Buffer* LoadLooseWave(const char* name);
void ReloadLooseWave(CDS_Buffer* s, const char* name);
// An animation drawn into a surface locked around the draw: timed for frame
// -1, else that frame, clipped to the screen.
void DrawGoxInto(CGoxBmp* anim, IDirectDrawSurface7* surface, int x, int y, int frame = -1);
// A once-play sound still sounding is stopped; one whose time is over only
// has its flag cleared.
void StopIfPlaying(CDS_Buffer* s);

// A value from lo to hi - 1 through the rand seam (both bonus games).
int RandomBetween(int lo, int hi);

// A 4-state package button at (x, y), added to the group, which owns it.
CBtn3State* AddTownButton(C_GroupCtrl* group, const char* path, int x, int y);
// The same from a loose 4-state keyed BMP under the program folder.
CBtn3State* AddLooseButton(C_GroupCtrl* group, const char* name, int x, int y);
// A single-line box made at the rectangle, white unless told.
CSingleTextView* NewTownBox(RECT r, COLORREF color = 0xFFFFFF, DWORD format = 0);
// The box shows "%d" of v (or the format given, with v).
void ShowTownNumber(CSingleTextView* box, int v, const char* format = "%d");
// "%d%s" of the day and the day word.
void ShowTownDay(CSingleTextView* box, int day);
bool ButtonEnabled(const CBtn3State* b);
void EnableButton(CBtn3State* b, bool on);

CPlayWnd* TownWindow();
IDirectDrawSurface7* TownBack();
void PresentTown();

// The refusal of a purchase that the gold does not cover: the package
// picture keyed at (x, y) with "\slg_sound\p20.wav", for ms milliseconds,
// presenting each pass and reading no input.
void ShowTimedRefusal(const char* picture, int x, int y, DWORD ms);
