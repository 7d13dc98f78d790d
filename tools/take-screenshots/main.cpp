// take-screenshots SAMPLE_DIR OUT_DIR [--every N]: plays the sample folder
// headless, in process, and writes the README's pictures of what a player
// sees (title, world map, the battle's command ring, a spell, the tavern) as
// compressed PNG files. --every N writes every N-th frame instead, to find
// the moments when the road changes.
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "frame/BasicApp.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "plat/test_hooks_gfx.h"
#include "tools/lib/sample_town.h"
#include "vantrel/globals.h"

namespace {

void PutBe32(std::vector<uint8_t>& v, uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  PutBe32(png, uint32_t(data.size()));
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  PutBe32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

// An RGB PNG, each row filtered by its left neighbour ("sub"), deflated.
std::vector<uint8_t> CompressedPng(const plat::test::SurfaceView& s) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < s.height; ++y) {
    raw.push_back(1);
    plat::Rgb888 left{0, 0, 0};
    for (int x = 0; x < s.width; ++x) {
      const plat::Rgb888 c = s.Rgb888(x, y);
      raw.insert(raw.end(), {uint8_t(c.r - left.r), uint8_t(c.g - left.g), uint8_t(c.b - left.b)});
      left = c;
    }
  }
  uLongf size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> z(size);
  if (compress2(z.data(), &size, raw.data(), uLong(raw.size()), 9) != Z_OK) return {};
  z.resize(size);
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> head;
  PutBe32(head, uint32_t(s.width));
  PutBe32(head, uint32_t(s.height));
  head.insert(head.end(), {8, 2, 0, 0, 0});
  Chunk(png, "IHDR", head);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

// The front surface, as the player sees it: spell loops copy their passes
// straight to the screen, past the back surface.
bool WritePng(const std::string& path) {
  const plat::test::SurfaceView s = plat::test::Front();
  const std::vector<uint8_t> png = s.Valid() ? CompressedPng(s) : std::vector<uint8_t>{};
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return !png.empty() && bool(out);
}

std::string Click(int at, int x, int y) {
  std::ostringstream s;
  s << "@" << at << " move " << x << " " << y << "\n@" << at + 2 << " ldown\n@" << at + 4 << " lup\n";
  return s.str();
}

struct Run {
  std::string script;
  std::map<uint64_t, std::string> shots;  // present number -> file name
  std::vector<uint8_t> save;              // slot 1 of the user folder, when not empty
  uint64_t frames = 0;
};

// New game, gate 1, deployment, and the first battle: the hero's ring, then
// his spell on the slime.
Run Road() {
  Run r;
  r.script = Click(3, 0, 0) + Click(80, 320, 170) + "@95 key 57\n" + Click(200, 216, 82) +
             "@360 key 1\n@400 key 1\n@440 key 1\n" + Click(480, 570, 437) + "@520 key 1\n@560 key 1\n" +
             Click(1100, 318, 303) + Click(1160, 171, 177) + Click(1230, 176, 178) + Click(1290, 352, 319) +
             Click(1300, 352, 319) + "@1900 quit\n";
  r.shots = {{60, "title.png"}, {180, "world-map.png"}, {1150, "battle-ring.png"}, {1510, "spell.png"}};
  r.frames = 1900;
  return r;
}

// A world-map save with the tavern raised to level 2, loaded from the
// title: the function menu, then the tavern.
Run Tavern() {
  Run r;
  r.save = quel::tools::SampleTavernSave(8000);
  r.script = Click(3, 0, 0) + Click(80, 320, 204) + Click(100, 465, 128) + Click(110, 590, 422) + Click(200, 515, 394) +
             Click(215, 300, 268) + "@300 quit\n";
  r.shots = {{260, "tavern.png"}};
  r.frames = 300;
  return r;
}

bool Play(const Run& run, const std::string& data, const std::string& out, int every) {
  const std::string user = out + "/.user";
  std::error_code ec;
  std::filesystem::remove_all(user, ec);
  std::filesystem::create_directories(user + "/save", ec);
  if (!run.save.empty())
    std::ofstream(user + "/save/save01.krx", std::ios::binary)
        .write(reinterpret_cast<const char*>(run.save.data()), std::streamsize(run.save.size()));
  plat::Config c = plat::test::HeadlessConfig();
  c.programDir = data;
  c.userDir = user;
  if (!plat::test::Init(c)) return false;
  std::string error;
  bool ok = plat::test::LoadScript(run.script, &error);
  if (!ok) std::fprintf(stderr, "script: %s\n", error.c_str());
  int written = 0;
  const std::string prefix = std::filesystem::path(run.shots.begin()->second).stem().string();
  plat::test::OnPresent([&](uint64_t n) {
    if (every > 0 && n % uint64_t(every) == 0) {
      char name[64];
      std::snprintf(name, sizeof name, "/%s-%05llu.png", prefix.c_str(), static_cast<unsigned long long>(n));
      ok &= WritePng(out + name);
    } else if (every == 0) {
      auto it = run.shots.find(n);
      if (it != run.shots.end()) {
        ok &= WritePng(out + "/" + it->second);
        ++written;
      }
    }
  });
  {
    CBasicApp app;
    ok = ok && app.InitInstance();
    while (ok && plat::test::PresentCount() < run.frames && plat::test::RunFrames(app, 1) == 1) {
    }
    app.ExitInstance();
  }
  plat::test::Shutdown();
  std::filesystem::remove_all(user, ec);
  if (every == 0 && written != int(run.shots.size())) {
    std::fprintf(stderr, "take-screenshots: %d of %zu pictures taken\n", written, run.shots.size());
    return false;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--every")) {
    std::fprintf(stderr, "usage: take-screenshots SAMPLE_DIR OUT_DIR [--every N]\n");
    return 2;
  }
  const std::string data = std::filesystem::absolute(argv[1]).string();
  const std::string out = std::filesystem::absolute(argv[2]).string();
  const int every = argc == 5 ? std::atoi(argv[4]) : 0;
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  InstallGameHooks();
  g_szDirName[0] = '\0';  // start-up fills it
  for (const Run& run : {Road(), Tavern()})
    if (!Play(run, data, out, every)) return 1;
  return 0;
}
