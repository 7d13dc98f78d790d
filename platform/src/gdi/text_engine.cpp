/*
 * Turns Big5 text into pixels on 16-bit surfaces through SDL_ttf, and measures and wraps it. A
 * single Engine, reached through E(), holds the open fonts and the caches for faces, rendered
 * lines and widths; it has no locking, so calls must come from one thread at a time. ResolveFace
 * finds a font file and OpenFont turns it into a FontId, which the measuring and drawing calls
 * then take. DrawLine converts the text to UTF-8, gets an ink mask from Render and colours it on
 * the target, while DrawInRect adds wrapping and alignment on top. Text draws can also be logged
 * through RecordTextDraw.
 */
#include "plat/text_engine.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "dx/dd_internal.h"
#include "plat/big5.h"
#include "plat/diag.h"

namespace plat::text {

namespace {

struct OpenedFont {
  TTF_Font* font = nullptr;
  Metrics metrics;
};

// A rendered line: one byte per pixel, non-zero = ink.
struct Mask {
  // Rows are packed without padding, so pixel (x, y) is ink[y * w + x].
  int w = 0, h = 0;
  std::vector<uint8_t> ink;
};

// Only fonts that opened enter the vector, and it just grows until Reset, so an id keeps its
// meaning as others are added. Failed opens live in byKey alone, as id 0.
struct Engine {
  bool ttfReady = false;
  bool ttfFailed = false;
  std::map<std::tuple<std::string, int, int, bool>, FontId> byKey;  // file, index, em, bold
  std::vector<OpenedFont> fonts;                                    // FontId - 1
  std::map<std::string, FontFile> faceCache;
  // LRU of rendered lines.
  std::list<std::string> lruOrder;
  // Each entry keeps its place in lruOrder, so a hit moves to the front without a search.
  std::unordered_map<std::string, std::pair<Mask, std::list<std::string>::iterator>> lru;
  // Widths by font id (its bytes) and Big5 text: wrapping measures every
  // growing part of a line again at each draw.
  std::unordered_map<std::string, int> widths;
  std::set<std::string> notedBad;
  Recorder<TextDraw> draws;

  ~Engine() { Reset(); }
  // Fonts must be closed before TTF_Quit. Clearing ttfFailed lets the next use try TTF_Init again.
  // The recorded draws are kept; ClearTextDraws empties those.
  void Reset() {
    for (auto& f : fonts)
      if (f.font) TTF_CloseFont(f.font);
    fonts.clear();
    byKey.clear();
    lru.clear();
    lruOrder.clear();
    widths.clear();
    faceCache.clear();
    notedBad.clear();
    if (ttfReady) TTF_Quit();
    ttfReady = false;
    ttfFailed = false;
  }
};

Engine& E() {
  static Engine e;
  return e;
}

constexpr size_t kLruCapacity = 512;
constexpr size_t kWidthCapacity = 4096;
constexpr size_t kNotedLimit = 1024;  // texts made up as the game goes must not grow it forever

// A failure is remembered, so TTF_Init is neither retried nor logged again until Reset.
bool EnsureTtf() {
  Engine& e = E();
  if (e.ttfReady) return true;
  if (e.ttfFailed) return false;
  if (TTF_Init() != 0) {
    e.ttfFailed = true;
    DebugOut("text engine: TTF_Init failed\n");
    return false;
  }
  e.ttfReady = true;
  return true;
}

// Candidate font files, best first: the Ming face closest to the game's.
struct Candidate {
  const char* path;
  const char* family;  // wanted family inside a collection; null = index 0
};
constexpr Candidate kCandidates[] = {
    {"/usr/share/fonts/truetype/arphic/uming.ttc", "AR PL UMing TW"},
    {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", "Noto Serif CJK TC"},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK TC"},
    {"/usr/share/fonts/truetype/arphic/ukai.ttc", "AR PL UKai TW"},
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", nullptr},
    {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", nullptr},
};

// The face index of family inside a collection, or 0.
int FindFamilyIndex(const char* path, const char* family) {
  if (!family) return 0;
  // Looks at eight faces at most and stops at the first index that does not open. The size of 12
  // has no effect on the result, as only the family name is read.
  for (int i = 0; i < 8; ++i) {
    TTF_Font* f = TTF_OpenFontIndex(path, 12, i);
    if (!f) break;
    const char* name = TTF_FontFaceFamilyName(f);
    const bool match = name && std::string(name) == family;
    TTF_CloseFont(f);
    if (match) return i;
  }
  return 0;
}

FontFile FirstAvailable() {
  for (const Candidate& c : kCandidates) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false where the plain one would throw.
    if (std::filesystem::exists(c.path, ec)) return FontFile{c.path, FindFamilyIndex(c.path, c.family)};
  }
  return {};
}

int Advance(TTF_Font* f, const char* utf8) {
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, utf8, &w, &h) != 0) return 0;
  return w;
}

std::string ToUtf8(std::string_view big5) {
  bool ok = true;
  std::string s = Big5ToUtf8(big5, &ok);
  if (!ok) {
    Engine& e = E();
    std::string key(big5);
    // The size is tested before the insert, so the set stops at the limit and further bad texts go
    // unreported. Below it, each distinct text is reported once.
    if (e.notedBad.size() < kNotedLimit && e.notedBad.insert(key).second)
      DebugOut("text engine: text with bytes outside CP950 drawn with '?'\n");
  }
  return s;
}

// Returns a mask owned by the cache, good only until its entry is evicted or the engine is reset,
// so use it before rendering more lines. Null means a bad id or empty text; a failed render gives
// an empty mask, which is cached too.
const Mask* Render(FontId id, const std::string& utf8) {
  Engine& e = E();
  if (id <= 0 || size_t(id) > e.fonts.size() || utf8.empty()) return nullptr;
  // The zero byte keeps id and text apart: without it, id 1 with "2a" and id 12 with "a" would
  // share a key.
  std::string key = std::to_string(id);
  key.push_back('\0');
  key += utf8;
  auto it = e.lru.find(key);
  if (it != e.lru.end()) {
    // A splice relinks the node without copying it, so the iterator stored in the map stays valid.
    e.lruOrder.splice(e.lruOrder.begin(), e.lruOrder, it->second.second);
    return &it->second.first;
  }
  TTF_Font* f = e.fonts[size_t(id) - 1].font;
  // The colour does not matter, since only ink or background is kept; DrawLine applies the real
  // one.
  SDL_Surface* s = TTF_RenderUTF8_Solid(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  Mask m;
  if (s) {
    m.w = s->w;
    m.h = s->h;
    m.ink.resize(size_t(m.w) * size_t(m.h));
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    // Solid renders 8-bit palettised: index 0 is the background.
    for (int y = 0; y < m.h; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch;
      for (int x = 0; x < m.w; ++x) m.ink[size_t(y) * size_t(m.w) + size_t(x)] = row[x] != 0;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  if (e.lru.size() >= kLruCapacity) {
    // The map entry goes first because its key is read from the list node that pop_back destroys.
    e.lru.erase(e.lruOrder.back());
    e.lruOrder.pop_back();
  }
  e.lruOrder.push_front(key);
  auto [pos, inserted] = e.lru.emplace(key, std::make_pair(std::move(m), e.lruOrder.begin()));
  (void)inserted;
  return &pos->second.first;
}

}  // namespace

FontFile ResolveFace(std::string_view faceBig5) {
  Engine& e = E();
  // Every face the game names is a Ming face; the map has one entry today,
  // but remembers per name so a second face can be added without callers.
  const std::string name(faceBig5);
  auto it = e.faceCache.find(name);
  if (it != e.faceCache.end()) return it->second;
  // SDL_ttf must be ready before the search, which opens collections to read their family names. A
  // search that finds nothing is cached like any other, so its message appears once per name.
  if (!EnsureTtf()) return {};
  FontFile f = FirstAvailable();
  if (f.path.empty()) DebugOut("text engine: no CJK font file found; text is not drawn\n");
  e.faceCache[name] = f;
  return f;
}

FontId OpenFont(std::string_view faceBig5, int emPx, bool bold) {
  Engine& e = E();
  emPx = std::clamp(emPx, 1, 512);
  const FontFile file = ResolveFace(faceBig5);
  // The key uses the resolved file and not the face name, so names that lead to the same file
  // share one font.
  auto key = std::make_tuple(file.path, file.index, emPx, bold);
  auto it = e.byKey.find(key);
  if (it != e.byKey.end()) return it->second;
  FontId id = 0;
  if (!file.path.empty()) {
    // At 72 dpi a point is a pixel, so the size asked is the em in pixels.
    TTF_Font* f = TTF_OpenFontIndexDPI(file.path.c_str(), emPx, file.index, 72, 72);
    if (f) {
      if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
      OpenedFont of;
      of.font = f;
      of.metrics.height = TTF_FontHeight(f);
      of.metrics.ascent = TTF_FontAscent(f);
      // SDL_ttf gives the descent as a negative offset from the baseline; the metrics hold it as a
      // positive distance.
      of.metrics.descent = -TTF_FontDescent(f);
      of.metrics.aveCharWidth = Advance(f, "0");
      // If this character cannot be measured, Advance gives 0 and the width of the digit is used.
      of.metrics.maxCharWidth = std::max(Advance(f, "\xE5\x9C\x8B"), of.metrics.aveCharWidth);
      e.fonts.push_back(of);
      id = FontId(e.fonts.size());
    }
  }
  // Failures are stored as well, so a missing or unreadable file is not tried again at each call.
  e.byKey[key] = id;
  return id;
}

// Opens the font with the em set to the cell height, then corrects it once by the line height
// found. For a cell of 16 and a line height of 20 the second em is 16 * 16 / 20 = 12. A failed
// open has height 0 and returns before the division.
FontId OpenFontByCell(std::string_view faceBig5, int cellPx, bool bold) {
  cellPx = std::clamp(cellPx, 1, 512);
  FontId id = OpenFont(faceBig5, cellPx, bold);
  const int h = GetMetrics(id).height;
  if (h <= 0 || h == cellPx) return id;
  // Line height grows with the em; scale once and settle on the nearest.
  return OpenFont(faceBig5, std::max(1, cellPx * cellPx / h), bold);
}

Metrics GetMetrics(FontId id) {
  Engine& e = E();
  if (id <= 0 || size_t(id) > e.fonts.size()) return {};
  return e.fonts[size_t(id) - 1].metrics;
}

int TextWidth(FontId id, std::string_view big5) {
  Engine& e = E();
  if (id <= 0 || size_t(id) > e.fonts.size() || big5.empty()) return 0;
  // The id takes a fixed number of bytes, so no separator is needed before the text.
  std::string key(reinterpret_cast<const char*>(&id), sizeof id);
  key.append(big5);
  if (const auto it = e.widths.find(key); it != e.widths.end()) return it->second;
  // The whole table is dropped when full; widths still in use are measured again and return.
  if (e.widths.size() >= kWidthCapacity) e.widths.clear();
  const int w = Advance(e.fonts[size_t(id) - 1].font, ToUtf8(big5).c_str());
  e.widths.emplace(std::move(key), w);
  return w;
}

std::vector<std::string> WrapBig5(FontId id, std::string_view big5, int maxWidth) {
  std::vector<std::string> lines;
  std::string cur;
  size_t i = 0;
  while (i < big5.size()) {
    // A carriage return is dropped only before a line feed; a lone one is kept as a character.
    if (big5[i] == '\r' && i + 1 < big5.size() && big5[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (big5[i] == '\n') {
      lines.push_back(std::move(cur));
      cur.clear();
      ++i;
      continue;
    }
    // Steps by whole characters, so a two-byte one is not split across lines.
    const size_t next = Big5NextIndex(big5, i);
    std::string trial = cur;
    trial.append(big5.substr(i, next - i));
    // The test on cur puts a character wider than maxWidth on a line of its own instead of leaving
    // an empty line before it. If characters are 16 wide and maxWidth is 40, two fit at 32 and the
    // third, at 48, starts a new line.
    if (!cur.empty() && TextWidth(id, trial) > maxWidth) {
      lines.push_back(std::move(cur));
      cur.assign(big5.substr(i, next - i));
    } else {
      cur = std::move(trial);
    }
    i = next;
  }
  // Empty text still gives one empty line, while a final line feed adds none.
  if (!cur.empty() || lines.empty()) lines.push_back(std::move(cur));
  return lines;
}

RECT DrawLine(const Pixels16& dst, FontId id, int x, int y, std::string_view big5, COLORREF fg, const COLORREF* bg,
              const RECT* clip) {
  const Metrics m = GetMetrics(id);
  const std::string utf8 = big5.empty() ? std::string() : ToUtf8(big5);
  const Mask* mask = Render(id, utf8);
  const int w = mask ? mask->w : 0;
  // The cell is returned unclipped. Empty text or a bad id gives zero width, so no background is
  // filled.
  const RECT cell{x, y, x + w, y + (mask ? mask->h : m.height)};
  RECT lim{0, 0, dst.width, dst.height};
  if (clip) IntersectRect(&lim, &lim, clip);
  if (bg) {
    RECT fill;
    if (IntersectRect(&fill, &cell, &lim)) FillRect16(dst, fill, ColorToPixel(*bg, dst.is565));
  }
  if (!mask) return cell;
  const uint16_t ink = ColorToPixel(fg, dst.is565);
  for (int yy = 0; yy < mask->h; ++yy) {
    const int py = y + yy;
    if (py < lim.top || py >= lim.bottom) continue;
    const uint8_t* row = mask->ink.data() + size_t(yy) * size_t(mask->w);
    for (int xx = 0; xx < mask->w; ++xx) {
      const int px = x + xx;
      if (row[xx] && px >= lim.left && px < lim.right) dst.At(px, py) = ink;
    }
  }
  return cell;
}

void DrawInRect(const Pixels16& dst, FontId id, const RECT& box, std::string_view big5, unsigned format, COLORREF fg,
                int lineGap) {
  const Metrics m = GetMetrics(id);
  std::vector<std::string> lines;
  if (format & kSingleLine) {
    std::string one;
    for (char c : big5)
      if (c != '\r' && c != '\n') one.push_back(c);
    lines.push_back(std::move(one));
  } else {
    lines = WrapBig5(id, big5, box.right - box.left);
  }
  const int step = m.height + lineGap;
  // Gaps lie only between lines: three lines of 16 with a gap of 2 take 52 pixels, so in a box 100
  // high centring starts 24 below the top.
  const int blockH = int(lines.size()) * m.height + (int(lines.size()) - 1) * lineGap;
  int y = box.top;
  // Centring wins if both flags are set. A block taller than the box starts above it, and the clip
  // in DrawLine cuts off what sticks out.
  if (format & kVCenter)
    y = box.top + ((box.bottom - box.top) - blockH) / 2;
  else if (format & kBottom)
    y = box.bottom - blockH;
  for (const std::string& line : lines) {
    const int w = TextWidth(id, line);
    int x = box.left;
    if (format & kCenter)
      x = box.left + ((box.right - box.left) - w) / 2;
    else if (format & kRight)
      x = box.right - w;
    DrawLine(dst, id, x, y, line, fg, nullptr, &box);
    y += step;
  }
}

// Does nothing unless recorders are on. The surface is kept as a bare pointer that tells draws
// apart and is not held alive by the record.
void RecordTextDraw(const void* surface, const RECT& area, std::string_view big5, COLORREF color, const char* source) {
  if (!RecordersOn()) return;
  Engine& e = E();
  bool ok = true;
  e.draws.push_back(TextDraw{surface, area, std::string(big5), Big5ToUtf8(big5, &ok), color, dd::CurrentPresentCount(),
                             source ? source : ""});
}

const Recorder<TextDraw>& RecordedTextDraws() { return E().draws; }
void ClearTextDraws() { E().draws.clear(); }

void ResetEngine() { E().Reset(); }

}  // namespace plat::text
