#include "tools/lib/bmp_writer.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "plat/px16.h"
#include "plat/text_engine.h"
#include "win32/win_types.h"

namespace quel::tools {

namespace {

// Appends the object's memory as it is, so T must be a plain struct whose layout and byte order
// already match the file.
template <class T>
void Put(std::vector<uint8_t>& v, const T& x) {
  const size_t at = v.size();
  v.resize(at + sizeof x);
  std::memcpy(v.data() + at, &x, sizeof x);
}

std::vector<uint8_t> Headers(int w, int h, int bpp, uint32_t colours, size_t imageBytes) {
  // Pixels start after both headers and the 4-byte palette entries: 54 for a 24-bit file, 54 + 16
  // * 4 = 118 with 16 colours.
  const uint32_t offBits = 14 + 40 + colours * 4;
  std::vector<uint8_t> v;
  BITMAPFILEHEADER bf{0x4D42, uint32_t(offBits + imageBytes), 0, 0, offBits};
  BITMAPINFOHEADER bi{40, w, h, 1, WORD(bpp), BI_RGB, uint32_t(imageBytes), 2835, 2835, colours, 0};
  Put(v, bf);
  Put(v, bi);
  return v;
}

}  // namespace

Picture::Picture(int w, int h, Rgb fill) : width(w), height(h), px(size_t(w) * size_t(h), fill) {}

// Clipping happens in the loop bounds, so a rectangle that is outside the picture or turned inside
// out draws nothing.
void Picture::FillRect(int l, int t, int r, int b, Rgb c) {
  for (int y = std::max(t, 0); y < std::min(b, height); ++y)
    for (int x = std::max(l, 0); x < std::min(r, width); ++x) At(x, y) = c;
}

std::vector<uint8_t> EncodeBmp24(const Picture& pic) {
  const size_t stride = (size_t(pic.width) * 3 + 3) & ~size_t(3);
  std::vector<uint8_t> v = Headers(pic.width, pic.height, 24, 0, stride * size_t(pic.height));
  for (int y = pic.height - 1; y >= 0; --y) {
    const size_t start = v.size();
    for (int x = 0; x < pic.width; ++x) {
      const Rgb& c = pic.At(x, y);
      v.insert(v.end(), {c.b, c.g, c.r});
    }
    // Pads the row with zeros up to the stride: 10 pixels make 30 bytes, padded to 32.
    v.resize(start + stride, 0);
  }
  return v;
}

std::vector<uint8_t> EncodeBmp8(int w, int h, const std::vector<Rgb>& palette, const std::vector<uint8_t>& indices) {
  // The index values are not checked here; the caller has to keep them below palette.size().
  if (palette.empty() || palette.size() > 256 || indices.size() != size_t(w) * size_t(h)) return {};
  const size_t stride = (size_t(w) + 3) & ~size_t(3);
  std::vector<uint8_t> v = Headers(w, h, 8, uint32_t(palette.size()), stride * size_t(h));
  for (const Rgb& c : palette) v.insert(v.end(), {c.b, c.g, c.r, 0});
  for (int y = h - 1; y >= 0; --y) {
    const size_t start = v.size();
    const auto row = indices.begin() + ptrdiff_t(y) * w;
    v.insert(v.end(), row, row + w);
    v.resize(start + stride, 0);
  }
  return v;
}

std::vector<uint8_t> EncodeBmpSmallest(const Picture& pic) {
  std::vector<uint8_t> bytes = EncodeBmp8(pic);
  return bytes.empty() ? EncodeBmp24(pic) : bytes;
}

void Paste(Picture* dst, const Picture& src, int x0, int y0) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x)
      if (x0 + x >= 0 && x0 + x < dst->width && y0 + y >= 0 && y0 + y < dst->height)
        dst->At(x0 + x, y0 + y) = src.At(x, y);
}

// Colours are numbered in the order they first appear, so the top left pixel gets index 0. Exactly
// 256 colours still fit, because the limit is tested only when a new colour turns up; the 257th
// gives an empty result. A picture without pixels gives one too, since its palette stays empty.
std::vector<uint8_t> EncodeBmp8(const Picture& pic) {
  std::map<uint32_t, uint8_t> index;
  std::vector<Rgb> palette;
  std::vector<uint8_t> idx;
  idx.reserve(pic.px.size());
  for (const Rgb& c : pic.px) {
    const uint32_t k = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    auto it = index.find(k);
    if (it == index.end()) {
      if (palette.size() == 256) return {};
      it = index.emplace(k, uint8_t(palette.size())).first;
      palette.push_back(c);
    }
    idx.push_back(it->second);
  }
  return EncodeBmp8(pic.width, pic.height, palette, idx);
}

std::vector<uint8_t> PackedDib(const std::vector<uint8_t>& bmpFile) {
  if (bmpFile.size() < 14) return {};
  return std::vector<uint8_t>(bmpFile.begin() + 14, bmpFile.end());
}

// Paints from the outside in, each fill leaving a one-pixel rim of the one before. A keyed 10 x 10
// picture has the key at 0 and 9, the frame line at 1 and 8 and the body from 2 to 7. Sizes below
// 1 are raised to 1, and on tiny pictures the inner fills come out empty.
Picture MakePlaceholder(int w, int h, std::string_view label, const PlaceholderStyle& st) {
  Picture pic(std::max(w, 1), std::max(h, 1), st.keyed ? st.key : st.body);
  const int inset = st.keyed ? 1 : 0;
  const Rgb frame{uint8_t(st.body.r / 2), uint8_t(st.body.g / 2), uint8_t(st.body.b / 2)};
  pic.FillRect(inset, inset, pic.width - inset, pic.height - inset, frame);
  pic.FillRect(inset + 1, inset + 1, pic.width - inset - 1, pic.height - inset - 1, st.body);
  if (label.empty()) return pic;
  // Render the label as ink into a scratch 16-bit buffer, then copy the ink.
  std::vector<uint16_t> scratch(pic.px.size(), 0);
  // The pitch is exactly two bytes per pixel, so index i means the same pixel in scratch and in
  // pic.px.
  plat::Pixels16 px{reinterpret_cast<uint8_t*>(scratch.data()), pic.width, pic.height, pic.width * 2, true};
  const auto font = plat::text::OpenFont("", st.fontPx, false);
  const RECT box{inset + 2, inset + 2, pic.width - inset - 2, pic.height - inset - 2};
  plat::text::DrawInRect(px, font, box, label, plat::text::kCenter | plat::text::kVCenter, RGB(255, 255, 255));
  // Every nonzero pixel becomes the full ink colour, whatever its value, which keeps the picture
  // to at most four colours: key, frame, body and ink.
  for (size_t i = 0; i < scratch.size(); ++i)
    if (scratch[i]) pic.px[i] = st.ink;
  return pic;
}

std::vector<uint8_t> PlaceholderBmp(int w, int h, std::string_view label, const PlaceholderStyle& style) {
  return EncodeBmp8(MakePlaceholder(w, h, label, style));
}

}  // namespace quel::tools
