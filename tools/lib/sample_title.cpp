#include "tools/lib/sample_title.h"

#include <cstdio>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/lib/button_strip.h"
#include "tools/lib/sample_art.h"
#include "tools/lib/wav_writer.h"

namespace quel::tools {

namespace {

// A screen darkening downwards under a band with its title.
quel::tools::Picture Backdrop(const char* label, Rgb body) {
  quel::tools::Picture screen(640, 480);
  for (int y = 0; y < 480; ++y) screen.FillRect(0, y, 640, y + 1, Shade(body, 130 - y / 8));
  for (int y = 0; y < 80; ++y) screen.FillRect(0, y, 640, y + 1, Shade(body, 70 + y / 4));
  screen.FillRect(0, 78, 640, 80, {200, 160, 70});
  screen.FillRect(0, 80, 640, 81, {90, 70, 30});
  WriteText(&screen, 0, 2, 640, 80, label, {120, 90, 40}, 28, false, true);  // a shadow under the words
  WriteText(&screen, 0, 0, 638, 78, label, {250, 225, 140}, 28, false, true);
  return screen;
}

// The title: a dusk over hills and a keep, below the band with the name.
quel::tools::Picture TitlePicture() {
  quel::tools::Picture screen = Backdrop("Quelmara SLG", {40, 50, 90});
  for (int y = 81; y < 480; ++y)
    screen.FillRect(0, y, 640, y + 1, Mix({30, 40, 90}, {200, 110, 80}, (y - 81) * 200 / 399));
  for (int i = 0; i < 60; ++i) screen.At(Noise(i, 1, 5) * 640 / 256, 84 + Noise(i, 2, 5) * 140 / 256) = {230, 230, 250};
  FillEllipse(&screen, 500, 330, 40, 40, {250, 210, 140});
  std::vector<std::pair<int, int>> far{{0, 480}}, near{{0, 480}};
  for (int x = 0; x <= 640; x += 40) far.push_back({x, 350 + Noise(x, 3, 5) % 50});
  for (int x = 0; x <= 640; x += 32) near.push_back({x, 410 + Noise(x, 4, 5) % 30});
  far.push_back({640, 480});
  near.push_back({640, 480});
  FillPolygon(&screen, far, {70, 60, 90});
  FillPolygon(&screen, near, {35, 35, 55});
  // The keep on the near hill.
  const Rgb stone{25, 25, 40};
  screen.FillRect(80, 340, 150, 430, stone);
  screen.FillRect(70, 310, 95, 430, stone);
  screen.FillRect(135, 300, 160, 430, stone);
  for (int x = 70; x < 160; x += 10)
    screen.FillRect(x, 296 + (x < 95 || x >= 135 ? 8 : 38), x + 5, 310 + (x < 95 || x >= 135 ? 0 : 36), stone);
  for (const auto& [x, y] : {std::pair{80, 330}, {145, 320}, {110, 370}})
    screen.FillRect(x, y, x + 4, y + 8, {250, 200, 110});
  return screen;
}

struct Pictures {
  std::vector<NamedBytes> out;

  // A framed panel, its label (if any) centred on it.
  void Picture(const char* name, int w, int h, const char* label, Rgb body, bool keyed = false) {
    quel::tools::Picture pic = PanelPicture(w, h, body, keyed, {0, 0, 0});
    WriteText(&pic, 4, 4, w - 4, h - 4, label, {255, 255, 255}, h >= 100 ? 16 : 12, false, true);
    out.push_back({name, EncodeBmpSmallest(pic)});
  }
  // A whole-screen picture with its label in a band at the top, clear of
  // the controls drawn over the middle.
  void Banner(const char* name, const char* label, Rgb body) {
    out.push_back({name, EncodeBmpSmallest(Backdrop(label, body))});
  }
  // A gold frame of the thickness on the key colour.
  void Frame(const char* name, int w, int h, int t) {
    quel::tools::Picture frame(w, h, {0, 0, 0});
    const Rgb gold{250, 220, 90};
    frame.FillRect(0, 0, w, t, gold);
    frame.FillRect(0, h - t, w, h, gold);
    frame.FillRect(0, 0, t, h, gold);
    frame.FillRect(w - t, 0, w, h, gold);
    frame.At(0, 0) = {0, 0, 0};
    out.push_back({name, EncodeBmp24(frame)});
  }
  // The equipment panel's tab header: "magic" and "skill", the shown one lit.
  void Tabs(const char* name, int shown) {
    quel::tools::Picture pic(238, 27, {30, 25, 20});
    for (int t = 0; t < 2; ++t) {
      const Rgb body = t == shown ? Rgb{150, 115, 50} : Rgb{70, 60, 50};
      pic.FillRect(2 + 118 * t, 2, 118 + 118 * t, 27, Shade(body, 140));
      pic.FillRect(3 + 118 * t, 3, 117 + 118 * t, 27, body);
      WriteText(&pic, 3 + 118 * t, 3, 117 + 118 * t, 26, t ? "skill" : "magic",
                t == shown ? Rgb{255, 245, 200} : Rgb{170, 160, 140}, 12, false, true);
    }
    out.push_back({name, EncodeBmpSmallest(pic)});
  }
  void Button(const char* name, int w, int h, const char* label) {
    out.push_back({name, EncodeBmp24(MakeButtonStrip(w, h, label))});
  }
};

}  // namespace

// A still of a story scene: a sky of its own hue over hills, the sun or
// moon at its own place (moved on by step).
static Picture StoryScene(int n, int w, int h, int step) {
  const Rgb sky{uint8_t(60 + 25 * (n % 8)), 90, uint8_t(170 - 15 * (n % 8))};
  Picture pic(w, h);
  for (int y = 0; y < h; ++y) pic.FillRect(0, y, w, y + 1, Mix(sky, {240, 200, 150}, y * 200 / h));
  FillEllipse(&pic, w * (2 + n % 6) / 10 + step, h * 2 / 5 - 5 * (n % 8) + step / 2, 9, 9,
              n % 2 ? Rgb{255, 240, 170} : Rgb{230, 230, 250});
  for (int row = 0; row < 2; ++row) {
    std::vector<std::pair<int, int>> hills{{0, h}};
    for (int x = 0; x <= w; x += 14) hills.push_back({x, h * 3 / 5 + 16 * row + Noise(x, row, n) % 18});
    hills.push_back({w, h});
    FillPolygon(&pic, hills, Shade(sky, 55 - 20 * row));
  }
  return pic;
}

// A story movie's thumbnail: its scene in a film frame.
static Picture StoryThumbnail(int n) {
  constexpr int kW = 144, kH = 107;
  Picture pic(kW, kH, {20, 20, 20});
  Paste(&pic, StoryScene(n, kW - 8, kH - 12, 0), 4, 6);
  for (int x = 6; x < kW - 4; x += 10) {  // the film's sprocket holes
    pic.FillRect(x, 1, x + 5, 4, {200, 200, 200});
    pic.FillRect(x, kH - 4, x + 5, kH - 1, {200, 200, 200});
  }
  return pic;
}

AviMovie CardMovie(int scene, double hz) {
  constexpr int kW = 160, kH = 120, kFps = 8, kFrames = 12;
  AviMovie m;
  m.width = kW;
  m.height = kH;
  m.fps = kFps;
  for (int k = 0; k < kFrames; ++k) {
    const quel::tools::Picture f = StoryScene(scene, kW, kH, 3 * k);  // the sun moves along
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(kW) * kH * 3);
    for (const Rgb& p : f.px) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    m.frames.push_back(std::move(rgb));
  }
  m.audio = ToneSamples(hz, kFrames * 1000 / kFps, m.audioFormat.rate, m.audioFormat.channels, 0.2);
  return m;
}

std::vector<NamedBytes> TitleScreenPictures() {
  Pictures p;
  // The title: its picture, the five menu buttons (new game, load, options,
  // gallery, quit), the quit box and the yes and no buttons.
  p.out.push_back({"MainUI\\xt.bmp", EncodeBmpSmallest(TitlePicture())});
  const char* menu[5] = {"\xb7\x73\xb9\x43\xc0\xb8", "\xc5\xaa\xa8\xfa\xb6\x69\xab\xd7",
                         "\xb9\x43\xc0\xb8\xb3\x5d\xa9\x77", "\xbc\x76\xa4\xf9\xaa\x59\xbd\xe0",
                         "\xc2\xf7\xb6\x7d\xb9\x43\xc0\xb8"};
  for (int i = 0; i < 5; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "MainUI\\xt10%d.bmp", i + 1);
    p.Button(name, 138, 30, menu[i]);
  }
  p.Picture("MainUI\\xt600.bmp", 322, 203, "", {70, 60, 40}, true);
  p.Button("MainUI\\b1.bmp", 64, 30, "\xbd\x54\xa9\x77");
  p.Button("MainUI\\b2.bmp", 64, 30, "\xa8\xfa\xae\xf8");

  // The options screen: its picture, the arrows and the bar.
  p.Banner("MainUI\\xt700.bmp", "options", {50, 70, 60});
  p.Button("MainUI\\xt701.bmp", 40, 40, "<");
  p.Button("MainUI\\xt702.bmp", 40, 40, ">");
  p.Picture("MainUI\\xt703.bmp", 177, 21, "", {220, 180, 60}, true);

  // The gallery: its picture, the hover frame, the seven thumbnails and the
  // locked one.
  p.Picture("mainui\\xtd01.bmp", 640, 480, "", {60, 40, 70});
  p.Frame("mainui\\xtd11.bmp", 148, 111, 3);
  p.Picture("mainui\\xtd10.bmp", 144, 107, "\xb6\x7d\xb3\xf5\xb0\xca\xb5\x65", {90, 60, 120});
  for (int n = 1; n <= 6; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "mainui\\xtd%02d.bmp", n + 2);
    p.out.push_back({name, EncodeBmpSmallest(StoryThumbnail(n))});
  }
  p.Picture("mainui\\xtd12.bmp", 144, 107, "\xa4\x77\xc2\xea\xa9\x77", {60, 60, 60});

  // The help window: the window, the nine topic buttons and the arrows.
  p.Picture("MainUI\\xta00.bmp", 500, 400, "", {40, 60, 80}, true);
  for (int t = 0; t < 9; ++t) {
    char name[32], label[16];
    std::snprintf(name, sizeof name, "MainUI\\xta%02d.bmp", t + 8);
    std::snprintf(label, sizeof label, "topic %d", t + 1);
    p.Button(name, 110, 36, label);
  }
  p.Button("MainUI\\zz102.bmp", 64, 26, "up");
  p.Button("MainUI\\zz103.bmp", 64, 26, "down");
  return p.out;
}

std::vector<NamedBytes> SystemScreenPictures() {
  Pictures p;
  // The load and save screens: their pictures, with the slot list on the
  // right and the picture and place boxes on the left, and the highlight.
  for (const auto& [name, label, body] : {std::tuple{"MainUI\\xt500.bmp", "load", Rgb{40, 60, 90}},
                                          std::tuple{"MainUI\\xt501.bmp", "save", Rgb{70, 50, 40}}}) {
    quel::tools::Picture screen = Backdrop(label, body);
    const Rgb panel{uint8_t(body.r / 2), uint8_t(body.g / 2), uint8_t(body.b / 2)};
    screen.FillRect(46, 103, 293, 290, panel);
    screen.FillRect(47, 293, 284, 395, panel);
    for (int i = 0; i < 8; ++i) screen.FillRect(331, 114 + 32 * i, 599, 143 + 32 * i, panel);
    p.out.push_back({name, EncodeBmp24(screen)});
  }
  p.Frame("MainUI\\xt502.bmp", 268, 29, 2);
  // The system menu: its panel and the five buttons.
  p.Picture("MainUI\\xth901.bmp", 338, 266, "", {60, 50, 80}, true);
  const char* buttons[5] = {"close", "save", "load", "options", "title"};
  for (int i = 0; i < 5; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "MainUI\\xth90%d.bmp", i + 2);
    p.Button(name, 246, 32, buttons[i]);
  }
  return p.out;
}

std::vector<NamedBytes> PartyPanelPictures() {
  Pictures p;
  // The equipment panel: its picture, the card and slot marks, the two tab
  // headers and its buttons.
  p.Picture("MainUI\\zb100.bmp", 640, 480, "", {50, 60, 80}, true);
  p.Frame("MainUI\\zb102.bmp", 303, 97, 3);
  p.Frame("MainUI\\DJ1A01.bmp", 68, 77, 2);
  p.Tabs("MainUI\\zb104.bmp", 0);
  p.Tabs("MainUI\\zb105.bmp", 1);
  p.Button("MainUI\\dj101.bmp", 21, 17, "^");
  p.Button("MainUI\\dj102.bmp", 21, 17, "v");
  // The roster: its picture, the equipment button and the row highlight;
  // the hero page's pictures.
  p.Picture("MainUI\\xtb01.bmp", 640, 480, "", {70, 40, 60}, true);
  p.Button("MainUI\\xtb03.bmp", 90, 30, "equip");
  p.Frame("MainUI\\xtb04.bmp", 486, 29, 2);
  p.Picture("MainUI\\xtc101.bmp", 640, 480, "", {60, 70, 50}, true);
  const char* tabs[3] = {"magic", "job", "skill"};
  for (int t = 0; t < 3; ++t) {
    char name[32];
    std::snprintf(name, sizeof name, "MainUI\\xtc10%d.bmp", t + 2);
    p.Picture(name, 156, 20, tabs[t], {90, 80, 40});
  }
  p.Frame("MainUI\\xtc108.bmp", 283, 82, 2);
  // The hero arrows, shared with the equipment panel and the job change.
  p.Button("MainUI\\xtc106.bmp", 30, 30, "<");
  p.Button("MainUI\\xtc107.bmp", 30, 30, ">");
  // The inventory.
  p.Picture("MainUI\\dj201.bmp", 500, 360, "", {50, 70, 60}, true);
  return p.out;
}

std::vector<NamedBytes> JobCertifyPictures() {
  Pictures p;
  // The screen: eight hero cells in two rows, the arrows' column on the
  // right of them.
  quel::tools::Picture screen = Backdrop("job certify", {50, 50, 80});
  for (int k = 0; k < 8; ++k) {
    const int c = k % 4, r = k / 4;
    screen.FillRect(39 + 89 * c, 111 + 131 * r, 113 + 89 * c, 207 + 131 * r, {30, 30, 50});
  }
  p.out.push_back({"MainUI\\xth601.bmp", EncodeBmp24(screen)});
  // The panel over it, keyed around its frame.
  quel::tools::Picture panel(640, 480, {0, 0, 0});
  const quel::tools::Picture body = PanelPicture(460, 260, {50, 50, 80}, false);
  for (int y = 0; y < body.height; ++y)
    for (int x = 0; x < body.width; ++x) panel.At(20 + x, 80 + y) = body.At(x, y);
  p.out.push_back({"MainUI\\xth701.bmp", EncodeBmp24(panel)});
  p.Button("MainUI\\xth702.bmp", 64, 30, "?");
  return p.out;
}

}  // namespace quel::tools
