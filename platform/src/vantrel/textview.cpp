/*
 * Holds text and draws it into a rectangle of a 16-bit surface. Show and UpdateTo differ in the
 * target surface and in the label passed on; Draw does the work for both, and subclasses change it
 * through DrawFormat.
 */
#include "vantrel/textview.h"

#include <string>

#include "plat/text_engine.h"
#include "vantrel/directdraw.h"

namespace {

constexpr int kSmallPx = 12;
constexpr int kLargePx = 16;

}  // namespace

CTextView::CTextView(bool) {}

BOOL CTextView::Create(RECT rect, DWORD format, int size, COLORREF color) {
  m_rect = rect;
  m_format = format;
  m_size = size;
  m_color = color;
  m_text.clear();
  return TRUE;
}

void CTextView::Clear() { m_text.clear(); }

void CTextView::AddString(const char* text) {
  if (!text) return;
  // The line break goes between strings, so "a" and then "b" gives two lines with no empty one at
  // the end.
  if (!m_text.empty()) m_text += '\n';
  m_text += text;
}

void CSingleTextView::AddString(const char* text) { m_text = text ? text : ""; }

DWORD CSingleTextView::DrawFormat() const { return m_format | plat::text::kSingleLine; }

void CTextView::Show() {
  if (g_lpDD) Draw(g_lpDD->m_lpDDSBack, "::Show");
}

void CTextView::UpdateTo(IDirectDrawSurface7* surface) { Draw(surface, "::UpdateTo"); }

void CTextView::Draw(IDirectDrawSurface7* surface, const char* verb) {
  if (!surface || m_text.empty()) return;
  // Recorded before the lock, so a draw that the surface refuses is recorded too.
  if (plat::RecordersOn())
    plat::text::RecordTextDraw(surface, m_rect, m_text, m_color, (std::string(Source()) + verb).c_str());
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  // Through a lock, so a surface that is busy refuses the draw like a blit.
  if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) return;
  // Describes the locked memory without copying it, so it must not be used after Unlock.
  plat::Pixels16 px;
  px.bits = static_cast<uint8_t*>(desc.lpSurface);
  px.width = int(desc.dwWidth);
  px.height = int(desc.dwHeight);
  px.pitch = int(desc.lPitch);
  px.is565 = surface->Is565();
  plat::text::FontId font = plat::text::OpenFont("", m_size == 0 ? kSmallPx : kLargePx, false);
  plat::text::DrawInRect(px, font, m_rect, m_text, DrawFormat(), m_color);
  surface->Unlock(nullptr);
}
