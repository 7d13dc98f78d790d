// The small controls that screens build their pictures from, drawn into the
// back surface every frame: the base control, a bitmap, one frame of a
// vertical strip of bitmaps, and an owning group with a hit test.
#pragma once

#include "dx/dd7.h"
#include "mfc/mfc_coll.h"
#include "win32/win_types.h"

class CDibBmp;
class C_GroupCtrl;

class CCtrl {
 public:
  CCtrl();
  virtual ~CCtrl();
  CCtrl(const CCtrl&) = delete;
  CCtrl& operator=(const CCtrl&) = delete;

  virtual void Idle();
  // Into the back surface of g_lpDD / into the given surface.
  virtual BOOL Draw();
  virtual BOOL DrawTo(IDirectDrawSurface7* surface);
  // The screen rectangle at (x, y) with the source size; returns its bottom.
  virtual int SetPos(int x, int y);
  virtual int MoveTo(int x, int y);
  virtual BOOL Offset(int dx, int dy);
  virtual RECT* GetRect();
  virtual BOOL SetRect(int left, int top, int right, int bottom);
  virtual int GetID();
  virtual int GetState();
  virtual BOOL HitTest(POINT* pt);

  RECT m_rcSrc{0, 0, 0, 0};          // the control's area in its own bitmap
  RECT m_rcRect{0, 0, 0, 0};         // where it is drawn on the screen
  int m_nID = 0;                     // kept for derived controls; the base never reads it
  C_GroupCtrl* m_pParent = nullptr;  // set by C_GroupCtrl::Add, not owned
};

class CStaticCtrl : public CCtrl {
 public:
  CStaticCtrl();
  ~CStaticCtrl() override;

  BOOL Draw() override;
  BOOL DrawTo(IDirectDrawSurface7* surface) override;

  // The last two arguments of every loader: keyed, and the key as a pixel
  // value of the display layout. A failed load is not reported: the control
  // then draws nothing.
  virtual BOOL CreateFromDIB(HGLOBAL dib, int x, int y, BOOL keyed, DWORD color);
  virtual BOOL CreateFromFile(const char* path, int x, int y, BOOL keyed, DWORD color);
  virtual BOOL CreateFromFileRect(RECT* src, RECT* screen, const char* path, BOOL keyed, DWORD color);
  // Replace the bitmap only; the rectangles stay.
  virtual BOOL LoadFromDIB(HGLOBAL dib, int attachFlag, BOOL keyed, DWORD color);
  virtual BOOL LoadFromFile(const char* path, int attachFlag, BOOL keyed, DWORD color);

  CDibBmp* m_pBmp = nullptr;  // owned
  BYTE m_bKeyed = FALSE;
  BYTE m_bVisible = TRUE;

 protected:
  // Frees any bitmap held and makes an empty one on g_lpDD's DirectDraw.
  CDibBmp* NewBitmap();
  void ApplyKey(BOOL keyed, DWORD color);
  // Source rectangle = the whole bitmap; screen rectangle = that size at (x, y).
  void TakeBitmapSize(int x, int y);
  BOOL DrawInto(IDirectDrawSurface7* surface);
};

// A bitmap that is a vertical strip of N frames of equal height.
class CStaticCtrlEx : public CStaticCtrl {
 public:
  // N below 1 is taken as 1.
  explicit CStaticCtrlEx(int frames);

  BOOL CreateFromDIB(HGLOBAL dib, int x, int y, BOOL keyed, DWORD color) override;
  BOOL CreateFromFile(const char* path, int x, int y, BOOL keyed, DWORD color) override;
  BOOL CreateFromFileRect(RECT* src, RECT* screen, const char* path, BOOL keyed, DWORD color) override;
  BOOL LoadFromDIB(HGLOBAL dib, int attachFlag, BOOL keyed, DWORD color) override;
  BOOL LoadFromFile(const char* path, int attachFlag, BOOL keyed, DWORD color) override;

  // Shows frame k of the strip.
  void SetFrame(int k);

  int m_nFrames;
  int m_nFrame = 0;
  RECT m_rcFrame{0, 0, 0, 0};

 private:
  void FirstFrame(int width, int height);
  void CurrentFrame();
  void UseFrame();
};

// An owning list of controls in insertion order.
class C_GroupCtrl {
 public:
  explicit C_GroupCtrl(int id = 0);
  virtual ~C_GroupCtrl();
  C_GroupCtrl(const C_GroupCtrl&) = delete;
  C_GroupCtrl& operator=(const C_GroupCtrl&) = delete;

  // Takes ownership and becomes the control's parent.
  virtual void Add(CCtrl* ctrl);
  virtual BOOL Draw();
  BOOL DrawTo(IDirectDrawSurface7* surface);

  void Offset(int dx, int dy);
  void MoveTo(int x, int y);
  // NULL outside 0 .. count - 1.
  CCtrl* GetAt(int i);
  int GetCount() const { return m_list.GetCount(); }
  // The first control, in insertion order, whose rectangle holds the point.
  CCtrl* HitTest(POINT* pt);
  void RemoveAll();

  CPtrList m_list{10};
  int m_nID;
  RECT m_rcOwner{0, 0, 0, 0};   // for the owner's use; the group never reads it
  RECT m_rcOrigin{0, 0, 0, 0};  // its top left corner is the group's position
};
