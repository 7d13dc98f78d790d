#include "tools/lib/sample_stage_road.h"

#include <cstdio>

#include "tools/lib/FlcWriter.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/button_strip.h"
#include "tools/lib/wav_writer.h"

namespace quel::tools {
namespace {

void Outline(Picture* pic, int l, int t, int r, int b, Rgb c, int width = 1) {
  for (int i = 0; i < width; ++i) {
    pic->FillRect(l + i, t + i, r - i, t + i + 1, c);
    pic->FillRect(l + i, b - i - 1, r - i, b - i, c);
    pic->FillRect(l + i, t + i, l + i + 1, b - i, c);
    pic->FillRect(r - i - 1, t + i, r - i, b - i, c);
  }
}

Picture Label(int w, int h, const char* text, Rgb body) {
  PlaceholderStyle st;
  st.body = body;
  return MakePlaceholder(w, h, text, st);
}

// The deployment background: the eight hero cells with their name and
// level lines, the chosen list, the detail panel and the portrait frame.
Picture MusterBackground() {
  Picture bg(640, 480, {36, 44, 70});
  Paste(&bg, Label(300, 18, "deployment", {60, 70, 110}), 170, 4);
  for (int k = 0; k < 8; ++k) {
    const int c = k % 4, top = k < 4 ? 28 : 170;
    Outline(&bg, 52 + 77 * c, top - 2, 130 + 77 * c, top + 97, {120, 130, 170});
    bg.FillRect(57 + 77 * c, top + 102, 130 + 77 * c, top + 142, {28, 34, 56});
  }
  bg.FillRect(420, 40, 600, 320, {28, 34, 56});
  Paste(&bg, Label(160, 18, "chosen", {60, 70, 110}), 430, 44);
  for (int r = 0; r < 8; ++r) Outline(&bg, 429, 69 + 30 * r, 586, 84 + 30 * r, {70, 80, 120});
  bg.FillRect(150, 336, 550, 466, {28, 34, 56});
  Outline(&bg, 36, 347, 114, 446, {120, 130, 170});
  return bg;
}

// A hollow frame on the key colour (pixel (0, 0) is the key): only its
// border shows.
Picture Highlight(int w, int h, Rgb c) {
  Picture pic(w, h, kButtonKey);
  Outline(&pic, 1, 1, w - 1, h - 1, c, 3);
  return pic;
}

// The result panel's background: a title, the turn-and-gold line and the
// eight row bands. White is its transparent colour, so the ink is not.
Picture AppraiseBackground() {
  Picture bg(500, 370, {50, 40, 30});
  Outline(&bg, 0, 0, 500, 370, {200, 170, 90}, 2);
  PlaceholderStyle st;
  st.body = {90, 70, 40};
  st.ink = {250, 240, 200};
  Paste(&bg, MakePlaceholder(300, 24, "stage result", st), 100, 12);
  bg.FillRect(118, 53, 478, 78, {70, 55, 35});
  Paste(&bg, MakePlaceholder(60, 18, "turn", st), 50, 56);
  Paste(&bg, MakePlaceholder(60, 18, "gold", st), 300, 56);
  for (int i = 0; i < 8; ++i) {
    bg.FillRect(20, 110 + 28 * i, 480, 135 + 28 * i, {70, 55, 35});
    bg.FillRect(140, 118 + 28 * i, 141 + kAppraiseBarWidth, 128 + 28 * i, {30, 25, 20});
  }
  return bg;
}

Picture ExperienceBar() {
  Picture bar(kAppraiseBarWidth, 9);
  for (int x = 0; x < kAppraiseBarWidth; ++x)
    bar.FillRect(x, 0, x + 1, 9, Rgb{uint8_t(80 + x), uint8_t(200 - x / 2), 60});
  return bar;
}

// The mission return's pictures: a title card, then the report with the
// portrait frame and the text area the popup writes into.
Picture PopupCard(const char* title, Rgb body, bool report) {
  Picture pic(kPopupWidth, kPopupHeight, {0, 0, 0});  // the corners are the key
  pic.FillRect(4, 4, kPopupWidth - 4, kPopupHeight - 4, body);
  Outline(&pic, 4, 4, kPopupWidth - 4, kPopupHeight - 4, {230, 210, 150}, 2);
  Paste(&pic, Label(200, 22, title, body), (kPopupWidth - 200) / 2, 20);
  if (report) {
    Outline(&pic, 26, 59, 26 + 84, 61 + 104, {230, 210, 150});
    pic.FillRect(125, 74, 255, 228, Rgb{uint8_t(body.r / 2), uint8_t(body.g / 2), uint8_t(body.b / 2)});
  }
  return pic;
}

// "LEVEL UP" rising and fading, once.
FlcAnimation LevelUpAnimation() {
  PlaceholderStyle st;
  st.keyed = true;
  st.fontPx = 10;
  std::vector<Picture> frames;
  for (int k = 0; k < 6; ++k) {
    Picture frame(64, 24, {0, 0, 0});
    st.body = {uint8_t(250 - 20 * k), uint8_t(200 - 10 * k), 40};
    Paste(&frame, MakePlaceholder(60, 16, "LEVEL UP", st), 2, 8 - k);
    frames.push_back(std::move(frame));
  }
  return IndexedAnimation(frames, 40);
}

}  // namespace

std::vector<WorldMapFile> StageRoadFiles() {
  std::vector<WorldMapFile> out;
  auto pack = [&](const char* name, const Picture& pic) { out.push_back({name, EncodeBmpSmallest(pic), true}); };
  pack("MainUI\\cz100.bmp", MusterBackground());
  pack("MainUI\\cz101.bmp", MakeButtonStrip(100, 32, "start"));
  pack("MainUI\\cz102.bmp", MakeButtonStrip(100, 32, "clear"));
  pack("MainUI\\xtb03.bmp", MakeButtonStrip(100, 32, "equip"));
  pack("MainUI\\dj101.bmp", MakeButtonStrip(32, 24, "up"));
  pack("MainUI\\dj102.bmp", MakeButtonStrip(32, 24, "dn"));
  pack("MainUI\\cz103.bmp", Highlight(74, 95, {255, 220, 60}));
  pack("MainUI\\cz105.bmp", Highlight(170, 30, {255, 160, 40}));
  pack("MainUI\\zd703.bmp", AppraiseBackground());
  pack("MainUI\\ZD704.bmp", ExperienceBar());
  pack("MainUI\\rws01-1.bmp", PopupCard("mission done", {40, 90, 60}, false));
  pack("MainUI\\rws01.bmp", PopupCard("reward", {40, 90, 60}, true));
  pack("MainUI\\rws01-3.bmp", PopupCard("mission failed", {100, 40, 40}, false));
  pack("MainUI\\rws01-4.bmp", PopupCard("empty-handed", {100, 40, 40}, true));
  out.push_back({"MainUI/zd.flc", EncodeFlc(LevelUpAnimation()), false});
  const WavFormat fmt;
  const struct {
    const char* file;
    double hz;
    int ms;
  } tones[] = {{"sound/p45.wav", 220, 500}, {"sound/p46.wav", 880, 400}, {"sound/p48.wav", 523, 600}};
  for (const auto& t : tones)
    out.push_back({t.file, WavBytes(fmt, ToneSamples(t.hz, t.ms, fmt.rate, fmt.channels)), false});
  return out;
}

}  // namespace quel::tools
