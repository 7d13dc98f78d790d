// Text boxes of the graphics library: Big5 text drawn inside a rectangle of
// a surface. Format bits: 0x01 centres each line, 0x04 centres the block
// vertically, 0x20 keeps to one line. The size argument picks the font:
// 0 is 12 pixels, 1 is 16. The colour is a COLORREF.
#pragma once

#include <string>

#include "dx/dd7.h"
#include "win32/win_types.h"

// A multi-line box: each AddString adds its text as a new line; lines wrap
// at the box width between characters.
class CTextView {
 public:
  explicit CTextView(bool unused = false);
  virtual ~CTextView() = default;

  BOOL Create(RECT rect, DWORD format, int size, COLORREF color);
  void Clear();
  virtual void AddString(const char* text);
  // Draws into the back surface.
  void Show();
  void UpdateTo(IDirectDrawSurface7* surface);
  void SettxtColor(COLORREF color) { m_color = color; }
  COLORREF GetTxtColor() const { return m_color; }

  // The text held (Big5), lines joined by "\n".
  const std::string& GetText() const { return m_text; }

 protected:
  virtual const char* Source() const { return "CTextView"; }
  virtual DWORD DrawFormat() const { return m_format; }
  void Draw(IDirectDrawSurface7* surface, const char* verb);

  RECT m_rect{0, 0, 0, 0};
  DWORD m_format = 0;
  int m_size = 0;
  COLORREF m_color = 0xFFFFFF;
  std::string m_text;
};

// A one-line box: it shows the text it was given last.
class CSingleTextView : public CTextView {
 public:
  CSingleTextView() : CTextView(false) {}
  void AddString(const char* text) override;

 protected:
  const char* Source() const override { return "CSingleTextView"; }
  DWORD DrawFormat() const override;
};
