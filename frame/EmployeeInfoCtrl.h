// A text panel: a fixed number of short Big5 texts at chosen positions,
// drawn with the font engine onto an off-screen surface by Redraw and copied
// onto the screen every frame with black as the transparent colour.
#pragma once

#include "frame/Ctrl.h"

class CDibBmp;

class CEmployeeInfoCtrl : public CCtrl {
 public:
  // Bytes a slot holds, terminator included.
  static constexpr int kSlotBytes = 20;
  struct Slot {
    char text[kSlotBytes];
    int x;
    int y;
  };

  explicit CEmployeeInfoCtrl(int slots);
  ~CEmployeeInfoCtrl() override;

  // The panel surface of size at pt, black, with the panel's default font.
  BOOL Create(SIZE* size, POINT* pt, COLORREF textColor);
  // Width or height 0 takes the font's own metrics for the stored size.
  void SetFont(const char* face, int width, int height, int weight, COLORREF color, BOOL redraw);
  // Texts longer than a slot are cut at a character boundary; an index
  // outside the slots is ignored.
  void SetText(int i, const char* text, BOOL redraw);
  void SetTextPos(int i, int x, int y, BOOL redraw);
  void Redraw();

  BOOL Draw() override;
  BOOL DrawTo(IDirectDrawSurface7* surface) override;

  BYTE m_bVisible = TRUE;
  CDibBmp* m_pSurface = nullptr;  // owned
  int m_nX = 0;
  int m_nY = 0;
  COLORREF m_crText = 0;
  HFONT m_hFont = nullptr;  // owned
  int m_nCharWidth = 0;
  int m_nCharHeight = 0;
  Slot* m_pSlots;  // owned, m_nSlots of them
  int m_nSlots;

 private:
  BOOL DrawInto(IDirectDrawSurface7* surface);
};
