#include "tools/lib/SampleRoles.h"

#include <cstdio>
#include <filesystem>

#include "tools/lib/bmp_writer.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_world.h"
#include "tools/lib/wav_writer.h"

namespace quel::tools {
namespace {

constexpr int kFrames = 4;
const char* const kActionWords[] = {"stand", "start", "atk", "cast", "hurt", "end"};

// A labelled 8-bit picture: the placeholder's colours turned into the
// figure's indices.
FlcPicture Indexed(const Picture& pic, const PlaceholderStyle& st) {
  FlcPicture f(pic.width, pic.height, kRoleKey);
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) {
      const Rgb& c = pic.At(x, y);
      if (c == st.key) continue;
      const int lum = (c.r * 3 + c.g * 6 + c.b) / 10;
      f.at(x, y) = lum > 150 ? kRoleInk : c == st.body ? kRoleBody : kRoleOutline;
    }
  return f;
}

void Disc(FlcPicture& f, int cx, int cy, int r, uint8_t v) {
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x)
      if (x >= 0 && y >= 0 && x < f.width && y < f.height && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
        f.at(x, y) = v;
}

std::string Label(int career, int row, int column) {
  char s[32];
  std::snprintf(s, sizeof s, "%02d%c %s", career, row == 6 ? 'B' : 'F', kActionWords[column]);
  return s;
}

// An empty square animation whose palette is a grey (or, for overlays, a
// warm) ramp; the side palettes replace it when the game loads the file.
FlcAnimation RoleCanvas(bool warm) {
  FlcAnimation a;
  a.width = a.height = kRoleFlcSize;
  a.speed = 100;
  FlcPalette pal{};
  for (int i = 0; i < 256; ++i) pal[i] = Rgb{uint8_t(i), uint8_t(i), uint8_t(warm ? i / 2 : i)};
  a.palettes = {pal};
  return a;
}

}  // namespace

FlcAnimation RoleAnimation(int career, int row, int column) {
  const int n = kRoleFlcSize;
  FlcAnimation a = RoleCanvas(false);
  PlaceholderStyle st;
  st.keyed = true;
  st.key = Rgb{0, 0, 0};
  st.body = Rgb{90, 90, 90};
  st.fontPx = 10;
  // The body sits in the cell rectangle (48, 30)-(150, 190) at half size,
  // with the feet on the anchor (96, 150).
  const FlcPicture body = Indexed(MakePlaceholder(52, 32, Label(career, row, column), st), st);
  const bool front = row != 6;
  for (int k = 0; k < kFrames; ++k) {
    FlcPicture f(n, n, kRoleKey);
    const int bob = column == 0 ? (k % 2) : column == 4 ? -(k % 2) * 2 : 0;
    // Head: eyes when it faces the viewer, plain from behind.
    Disc(f, 48, 22 + bob, 9, kRoleOutline);
    Disc(f, 48, 22 + bob, 8, kRoleBody);
    if (front) {
      f.at(44, 21 + bob) = kRoleInk;
      f.at(52, 21 + bob) = kRoleInk;
    }
    for (int y = 0; y < body.height; ++y)
      for (int x = 0; x < body.width; ++x)
        if (body.at(x, y) != kRoleKey) f.at(22 + x, 31 + bob + y) = body.at(x, y);
    // Legs down to the anchor row 75.
    for (int y = 75 - 12; y <= 75; ++y)
      for (int dx = 0; dx < 5; ++dx) {
        f.at(36 + dx, y) = kRoleOutline;
        f.at(55 + dx, y) = kRoleOutline;
      }
    // Actions: a marker that sweeps across the frames.
    if (column != 0) Disc(f, 20 + 18 * k, 14, 4, kRoleMarker);
    a.frames.push_back(std::move(f));
  }
  return a;
}

FlcAnimation RoleOverlayAnimation(int career, int row, int column) {
  const int n = kRoleFlcSize;
  FlcAnimation a = RoleCanvas(true);
  for (int k = 0; k < kFrames; ++k) {
    FlcPicture f(n, n, 0);
    const int r = 8 + 6 * k;
    Disc(f, 48, 40, r, uint8_t(120 + 30 * k));
    Disc(f, 48, 40, r / 2, 255);
    // The career number in the glow's corner keeps overlays apart by eye.
    for (int b = 0; b < 6; ++b)
      if ((career + row + column) >> b & 1) f.at(4 + 2 * b, 4) = 255;
    a.frames.push_back(std::move(f));
  }
  return a;
}

std::vector<uint8_t> PortraitBmp(int career, const std::string& big5Name) {
  char label[64];
  std::snprintf(label, sizeof label, "rw%02d ", career);
  PlaceholderStyle st;
  st.body = Rgb{uint8_t(60 + career * 3), 90, uint8_t(160 - career * 2)};
  return PlaceholderBmp(72, 90, label + big5Name, st);
}

std::vector<uint8_t> ShadowBmp() {
  const int n = kRoleFlcSize;
  const Rgb key{255, 0, 255}, shade{24, 24, 24};
  std::vector<uint8_t> idx(size_t(n) * n, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double dx = (x - 48) / 24.0, dy = (y - 75) / 8.0;
      if (dx * dx + dy * dy <= 1.0) idx[size_t(y) * n + x] = 1;
    }
  return EncodeBmp8(n, n, {key, shade}, idx);
}

bool WriteSampleRoles(const std::string& dir) {
  GoxFileRecord units;
  if (!sample::SampleUnitDatabase(units)) return false;
  std::error_code ec;
  std::filesystem::create_directories(dir + "Role", ec);
  std::filesystem::create_directories(dir + "SLG_sound", ec);
  if (ec) return false;
  for (const auto& career : units.careers) {
    for (const auto& cell : career.cells) {
      if (!WriteBytes(dir + "Role/" + cell.animation + ".flc",
                      EncodeFlc(RoleAnimation(career.id, cell.row, cell.column))))
        return false;
      if (cell.alternate && !WriteBytes(dir + "Role/" + cell.alternateAnimation + ".flc",
                                        EncodeFlc(RoleOverlayAnimation(career.id, cell.row, cell.column))))
        return false;
    }
    char name[32];
    std::snprintf(name, sizeof name, "photo\\rw%02d.bmp", career.id);
    sample::AddPackageEntry(name, PortraitBmp(career.id, career.name));
  }
  sample::AddPackageEntry("photo\\shadow.bmp", ShadowBmp());
  // Light steps for most careers, heavy ones for the armoured few.
  return WriteToneWav(dir + "SLG_sound/p09.wav", 520, 90) && WriteToneWav(dir + "SLG_sound/p10.wav", 180, 140);
}

}  // namespace quel::tools
