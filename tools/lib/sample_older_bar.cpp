#include "tools/lib/sample_older_bar.h"

#include <cstdio>

#include "tools/lib/button_strip.h"
#include "tools/lib/toolbar_icons.h"

namespace quel::tools {

namespace {

void Add(std::vector<NamedBytes>& out, const char* name, const Picture& pic) {
  out.push_back({name, EncodeBmp24(pic)});
}

}  // namespace

std::vector<NamedBytes> OlderBarOwnPictures() {
  std::vector<NamedBytes> out;
  // The corner button and the collapse button at (0, 447); the seven page
  // buttons along the strip, the first at x 38, the others 45 apart from 102.
  // The corner button opens the bar: three lines, the menu's mark.
  Add(out, "MainUI\\xt907.bmp", MakeIconButtonStrip(36, 30, [](Picture* f, int state, Rgb ink) {
        const int d = state == 2 ? 1 : 0;
        for (int k = 0; k < 3; ++k) f->FillRect(10 + d, 9 + 5 * k + d, 26 + d, 11 + 5 * k + d, ink);
      }));
  Add(out, "MainUI\\xt908.bmp", MakeButtonStrip(36, 30, "<<"));
  // The pages: quit, save, load, options, the heroes, the minimap, help;
  // the three without a short word carry an icon.
  using Icon = void (*)(Picture*, int, Rgb);
  const struct {
    const char* label;
    Icon icon;
  } pages[7] = {{"quit", nullptr}, {"save", nullptr}, {"load", nullptr}, {"", SystemIcon},
                {"", RosterIcon},  {"map", nullptr},  {"", HelpIcon}};
  for (int i = 0; i < 7; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "MainUI\\xt90%d.bmp", i);
    const int w = i == 0 ? 60 : 43;
    const Icon icon = pages[i].icon;
    Add(out, name,
        icon ? MakeIconButtonStrip(w, 28, [&](Picture* f, int state, Rgb ink) { icon(f, state == 2 ? 1 : 0, ink); })
             : MakeButtonStrip(w, 28, pages[i].label));
  }
  PlaceholderStyle strip;
  strip.body = {60, 50, 40};
  strip.keyed = true;
  Add(out, "MainUI\\xt909.bmp", MakePlaceholder(350, 34, "", strip));
  // The minimap frame drawn at (470, 0): the map goes into (6, 30, 160, 150)
  // of it, the close box is its (129, 12, 155, 25).
  Picture frame(170, 160, {0, 0, 0});
  const Rgb rim{250, 220, 90};
  frame.FillRect(1, 1, 169, 159, {50, 60, 70});
  frame.FillRect(4, 28, 162, 152, rim);
  frame.FillRect(129, 12, 155, 25, {200, 60, 60});
  frame.FillRect(134, 17, 150, 20, {255, 255, 255});
  Add(out, "MainUI\\testmap.bmp", frame);
  Add(out, "MainUI\\xta01.bmp", MakeButtonStrip(360, 36, "row"));
  Add(out, "MainUI\\xtb02.bmp", MakeButtonStrip(90, 30, "detail"));
  PlaceholderStyle tab;
  tab.body = {90, 80, 40};
  Add(out, "MainUI\\xtc105.bmp", MakePlaceholder(156, 20, "none", tab));
  // The save and load pages: the loading picture shown while a load runs.
  PlaceholderStyle loading;
  loading.body = {50, 50, 80};
  Add(out, "MainUI\\xt400.bmp", MakePlaceholder(640, 480, "loading", loading));
  return out;
}

const std::vector<std::string>& OlderBarSharedNames() {
  static const std::vector<std::string> names = {
      "MainUI\\b1.bmp", "MainUI\\b2.bmp", "MainUI\\xt600.bmp", "MainUI\\xt700.bmp", "MainUI\\xt701.bmp",
      "MainUI\\xt702.bmp", "MainUI\\xta00.bmp", "MainUI\\zz102.bmp", "MainUI\\zz103.bmp", "MainUI\\dj101.bmp",
      "MainUI\\dj102.bmp", "MainUI\\xtb01.bmp", "MainUI\\xtb03.bmp", "MainUI\\xtc101.bmp", "MainUI\\xtc102.bmp",
      "MainUI\\xtc103.bmp", "MainUI\\xtc104.bmp", "MainUI\\xtc106.bmp", "MainUI\\xtc107.bmp",
      // The save and load pages and their slot marker.
      "MainUI\\xt500.bmp", "MainUI\\xt501.bmp", "MainUI\\xt502.bmp"};
  return names;
}

}  // namespace quel::tools
