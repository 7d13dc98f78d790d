// What the battle's actions show and play: the refusal and status pictures,
// the card banners, the four overlays and the banner flash, every phase and
// direction of the sample careers' special cards, the death cries, the card
// sounds and the level-up and banner tones. All labelled placeholders and
// generated tones.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "battle/CombatRules.h"
#include "sample.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/SampleRoles.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/sample_art.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_world.h"
#include "tools/lib/wav_writer.h"

namespace {

namespace t = ::quel::tools;

// A framed panel with its words along the top, clear of the name, text,
// face or portrait the game writes below them.
void AddPicture(const char* name, int w, int h, const std::string& label, t::Rgb body) {
  t::Picture pic = t::PanelPicture(w, h, body, true, t::Rgb{255, 0, 255});
  t::WriteText(&pic, 8, 6, w - 8, 34, label, {255, 240, 200}, 12, false, true);
  sample::AddPackageEntry(name, t::EncodeBmpSmallest(pic));
}

// A glow drawn with brightness alpha: the words (if any) over a ring that widens
// frame by frame, bright on black.
std::vector<uint8_t> GlowFlc(int w, int h, const std::string& label, t::Rgb tint, int frames) {
  std::vector<t::Picture> pictures;
  for (int k = 0; k < frames; ++k) {
    t::Picture pic(w, h, t::Rgb{0, 0, 0});
    const int r = 10 + (std::min(w, h) / 2 - 12) * k / std::max(frames - 1, 1);
    const double lit = 0.4 + 0.6 * k / std::max(frames - 1, 1);
    const t::Rgb ring{uint8_t(tint.r * lit), uint8_t(tint.g * lit), uint8_t(tint.b * lit)};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int dx = x - w / 2, dy = y - h / 2, d2 = dx * dx + dy * dy;
        if (d2 <= r * r && d2 >= (r - 4) * (r - 4)) pic.At(x, y) = ring;
      }
    t::PlaceholderStyle st;
    st.body = t::Rgb{0, 0, 0};
    st.ink = t::Rgb{255, 255, 255};
    st.fontPx = 10;
    const t::Picture text = t::MakePlaceholder(std::min(w - 4, 120), 16, label, st);
    for (int y = 0; y < text.height; ++y)
      for (int x = 0; x < text.width; ++x)
        if (text.At(x, y) == st.ink) pic.At((w - text.width) / 2 + x, h / 2 - 8 + y) = st.ink;
    pictures.push_back(std::move(pic));
  }
  return t::EncodeFlc(t::IndexedAnimation(pictures, 80, false));
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (t::WriteBytes(path, bytes)) return true;
  std::fprintf(stderr, "combat_data: cannot write %s\n", path.c_str());
  return false;
}

// Every file a special card can ask for: its phases, the direction digits
// the mode gives for either view, the sprite layer and (but for index 10)
// the effect layer.
bool WriteCareerCards(const std::string& dir) {
  const std::vector<int>& careers = sample::JobCardCareers();
  for (int index = 0; index < int(careers.size()) && index < kCareerCardCount; ++index) {
    const int career = careers[size_t(index)];
    const std::string base = CareerCardBaseName(dir + "effectflic/CareerAni/R", career, index);
    std::set<std::string> written;
    for (int facing : {1, 7})
      for (int p = 0; p < CareerCardPhases(index); ++p) {
        int d0 = 0, d1 = 0;
        CareerCardDirections(CareerCardDirectionMode(index), p, facing, &d0, &d1);
        const std::string sprite = CareerCardFileName(base, d0, p, 0, index);
        if (written.insert(sprite).second && !Write(sprite, t::EncodeFlc(t::RoleAnimation(career, d0 == 7 ? 6 : 0, 2))))
          return false;
        if (index == 10) continue;
        const std::string effect = CareerCardFileName(base, d1, p, 1, index);
        if (written.insert(effect).second &&
            !Write(effect, t::EncodeFlc(t::RoleOverlayAnimation(career, d1 == 7 ? 6 : 0, 2 + p))))
          return false;
      }
  }
  return true;
}

}  // namespace

SAMPLE_STEP(combat_data, 330) {
  std::error_code ec;
  for (const char* sub : {"effectflic/CareerAni", "sound", "slg_sound"})
    std::filesystem::create_directories(dir + sub, ec);
  if (ec) return false;

  AddPicture("MainUI\\ts06.bmp", 300, 200, "not enough HP", {150, 40, 40});
  AddPicture("MainUI\\ts07.bmp", 300, 200, "not enough MP", {40, 60, 150});
  AddPicture("MainUI\\ts08.bmp", 320, 180, "petrified", {110, 110, 100});
  AddPicture("MainUI\\ts09.bmp", 320, 180, "poisoned", {60, 130, 50});
  AddPicture("MainUI\\ts10.bmp", 320, 180, "cursed", {100, 40, 120});
  AddPicture("MainUI\\cd02.bmp", 260, 180, "magic card", {40, 70, 140});
  AddPicture("MainUI\\cd03.bmp", 260, 180, "job card", {140, 70, 40});
  AddPicture("MainUI\\cd04.bmp", 260, 180, "skill", {60, 120, 80});

  const std::string fx = dir + "effectflic/";
  if (!Write(fx + "item.flc", GlowFlc(192, 160, "", {80, 220, 120}, 6)) ||
      !Write(fx + "cardlvup2.flc", GlowFlc(192, 160, "", {120, 160, 255}, 6)) ||
      !Write(fx + "Promote.flc", GlowFlc(192, 160, "LEVEL UP", {255, 220, 80}, 8)) ||
      !Write(fx + "Death.flc", GlowFlc(192, 160, "", {220, 60, 60}, 8)) ||
      !Write(fx + "flash.flc", GlowFlc(80, 100, "", {255, 255, 255}, 5)) || !WriteCareerCards(dir))
    return false;

  bool ok = t::WriteToneWav(dir + "sound/p31.wav", 180.0, 500) && t::WriteToneWav(dir + "sound/p28.wav", 120.0, 600) &&
            t::WriteToneWav(dir + "slg_sound/p03.wav", 880.0, 500) &&
            t::WriteToneWav(dir + "slg_sound/p21.wav", 1040.0, 250);
  for (int i = 0; ok && i < kCareerCardCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "slg_sound/t%02d.wav", i);
    ok = t::WriteToneWav(dir + name, 300.0 + 20.0 * i, 300);
  }
  return ok;
}
