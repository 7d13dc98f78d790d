#include "tools/lib/sample_town.h"

#include <cstdio>
#include <string>

#include "plat/big5.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/button_strip.h"

namespace quel::tools {

namespace {

ZipEntry Entry(std::string name, const Picture& pic) {
  ZipEntry e;
  e.name = std::move(name);
  e.data = EncodeBmp24(pic);
  return e;
}

Picture Placeholder(int w, int h, const char* label, Rgb body, bool keyed) {
  PlaceholderStyle style;
  style.body = body;
  style.keyed = keyed;
  return MakePlaceholder(w, h, label, style);
}

// A hollow frame keyed on black: only its border shows.
Picture Frame(int w, int h, Rgb c) {
  Picture p(w, h);
  p.FillRect(1, 1, w - 1, 4, c);
  p.FillRect(1, h - 4, w - 1, h - 1, c);
  p.FillRect(1, 1, 4, h - 1, c);
  p.FillRect(w - 4, 1, w - 1, h - 1, c);
  return p;
}

struct Button {
  const char* name;
  int w, h;
  const char* label;
};

template <size_t N>
void AddButtons(std::vector<ZipEntry>& out, const Button (&buttons)[N]) {
  for (const Button& b : buttons) out.push_back(Entry(b.name, MakeButtonStrip(b.w, b.h, b.label)));
}

}  // namespace

std::vector<ZipEntry> TownHubPictures() {
  std::vector<ZipEntry> out;
  const Button buttons[] = {
      {"MainUI\\xv04.bmp", 125, 28, "shop"},
      {"MainUI\\xv05.bmp", 125, 28, "job change"},
      {"MainUI\\xv03.bmp", 125, 28, "church"},
      {"MainUI\\xv06.bmp", 125, 28, "tavern"},
      {"MainUI\\xv09.bmp", 125, 28, "build tavern"},
      {"MainUI\\xv10.bmp", 125, 28, "close"},
      {"MainUI\\sd101.bmp", 66, 30, "buy"},
      {"MainUI\\sd102.bmp", 30, 30, "up"},
      {"MainUI\\sd103.bmp", 30, 30, "down"},
      {"MainUI\\fh103.bmp", 90, 30, "revive"},
      {"MainUI\\b2.bmp", 70, 30, "back"},
      {"MainUI\\xth200.bmp", 160, 36, "recruit"},
      {"MainUI\\xth201.bmp", 160, 36, "card upgrade"},
      {"MainUI\\xth202.bmp", 160, 36, "dismiss"},
      {"MainUI\\xth203.bmp", 160, 36, "mission"},
      {"MainUI\\xth204.bmp", 160, 36, "mini-game"},
      {"MainUI\\xth205.bmp", 160, 36, "raise tavern"},
  };
  AddButtons(out, buttons);

  out.push_back(Entry("MainUI\\xv08.bmp", Placeholder(190, 240, "town", {70, 60, 40}, true)));
  out.push_back(Entry("MainUI\\jd01.bmp", Placeholder(300, 200, "build the tavern?", {90, 70, 40}, true)));
  out.push_back(Entry("MainUI\\jd02.bmp", Placeholder(300, 200, "raise the tavern?", {90, 70, 40}, true)));
  out.push_back(Entry("MainUI\\jd03.bmp", Placeholder(300, 200, "tavern built", {60, 90, 40}, true)));
  out.push_back(Entry("MainUI\\jd04.bmp", Placeholder(300, 200, "tavern raised", {60, 90, 40}, true)));
  out.push_back(Entry("MainUI\\jd05.bmp", Placeholder(160, 80, "gold short", {150, 40, 40}, true)));
  out.push_back(Entry("MainUI\\sd2.bmp", Placeholder(240, 80, "not enough gold", {150, 40, 40}, true)));
  out.push_back(Entry("MainUI\\sd100.bmp", Placeholder(640, 480, "shop", {40, 70, 60}, false)));
  out.push_back(Entry("MainUI\\sd104.bmp", Frame(322, 76, {250, 220, 0})));
  out.push_back(Entry("MainUI\\fh101.bmp", Placeholder(640, 480, "church", {60, 60, 90}, false)));
  out.push_back(Entry("MainUI\\fh104.bmp", Placeholder(30, 24, "v", {200, 40, 40}, true)));
  for (int level = 1; level <= 3; ++level) {
    char name[32], label[32];
    std::snprintf(name, sizeof name, "MainUI\\xth20%d.bmp", 5 + level);
    std::snprintf(label, sizeof label, "tavern level %d", level);
    const uint8_t shade = uint8_t(40 + 25 * level);
    out.push_back(Entry(name, Placeholder(640, 480, label, {shade, 50, 30}, false)));
  }
  return out;
}

std::vector<ZipEntry> TavernPeoplePictures() {
  std::vector<ZipEntry> out;
  const Button buttons[] = {
      {"MainUI\\xth304.bmp", 66, 30, "hire"},    {"MainUI\\xth305.bmp", 66, 30, "back"},
      {"MainUI\\xtj102.bmp", 66, 30, "dismiss"}, {"MainUI\\rw01.bmp", 90, 30, "accept"},
      {"MainUI\\rw02.bmp", 90, 30, "decline"},   {"MainUI\\rw06.bmp", 66, 30, "send"},
      {"MainUI\\dj101.bmp", 40, 30, "up"},       {"MainUI\\dj102.bmp", 40, 30, "down"},
      {"MainUI\\b1.bmp", 66, 30, "OK"},
  };
  AddButtons(out, buttons);
  out.push_back(Entry("MainUI\\xth301.bmp", Placeholder(640, 480, "recruiting", {60, 50, 30}, false)));
  out.push_back(Entry("MainUI\\xtj101.bmp", Placeholder(640, 480, "dismissal", {50, 40, 40}, false)));
  out.push_back(Entry("MainUI\\rw03.bmp", Placeholder(640, 480, "mission offer", {40, 50, 60}, true)));
  out.push_back(Entry("MainUI\\rw04.bmp", Placeholder(640, 480, "send a hero", {40, 60, 50}, false)));
  out.push_back(Entry("MainUI\\rw05.bmp", Placeholder(320, 180, "send this hero?", {90, 70, 40}, true)));
  out.push_back(Entry("MainUI\\rws01-2.bmp", Placeholder(300, 200, "the hero sets out", {60, 90, 40}, true)));
  out.push_back(Entry("MainUI\\rw09.bmp", Placeholder(322, 204, "", {50, 50, 80}, true)));
  out.push_back(Entry("MainUI\\zd401.bmp", Placeholder(400, 240, "objective", {50, 60, 90}, true)));
  out.push_back(Entry("MainUI\\cz103.bmp", Frame(74, 96, {250, 220, 0})));
  const struct {
    const char* name;
    const char* label;
  } verdicts[] = {{"MainUI\\ts01.bmp", "joins you"},
                  {"MainUI\\ts02.bmp", "wants a stronger leader"},
                  {"MainUI\\ts12.bmp", "wants a richer band"},
                  {"MainUI\\ts13.bmp", "wants a fiercer leader"},
                  {"MainUI\\ts14.bmp", "wants a healthier leader"},
                  {"MainUI\\ts16.bmp", "farewell"}};
  for (const auto& v : verdicts) out.push_back(Entry(v.name, Placeholder(322, 204, v.label, {80, 60, 40}, true)));
  return out;
}

std::vector<MissionListEntry> SampleMissions() {
  const struct {
    uint32_t days, rate;
    const char *description, *text2, *text3;
    uint32_t exp, gold;
  } rows[] = {
      {5, 90, "護送商隊穿過北方森林，提防沿途的盜賊。", "商隊平安抵達", "商隊遭劫", 60, 600},
      {8, 70, "調查廢棄礦坑中傳出的怪聲。", "礦坑恢復平靜", "怪聲依舊", 120, 900},
      {12, 50, "討伐盤據山谷的巨魔。", "巨魔已被擊退", "巨魔仍在山谷", 260, 1800},
      {3, 100, "替村長把信送到鄰村。", "信已送達", "信件遺失", 20, 200},
      {20, 30, "尋找傳說中沉睡於湖底的古劍。", "古劍重見天日", "湖底一無所獲", 500, 4000},
  };
  std::vector<MissionListEntry> out;
  for (const auto& r : rows) {
    MissionListEntry e;
    e.days = r.days;
    e.rate = r.rate;
    e.description = plat::Utf8ToBig5(r.description);
    e.text2 = plat::Utf8ToBig5(r.text2);
    e.text3 = plat::Utf8ToBig5(r.text3);
    e.exp = r.exp;
    e.gold = r.gold;
    out.push_back(e);
  }
  return out;
}

std::vector<ZipEntry> CardUpgradePictures() {
  std::vector<ZipEntry> out;
  out.push_back(Entry("MainUI\\dj101.bmp", MakeButtonStrip(30, 30, "up")));
  out.push_back(Entry("MainUI\\dj102.bmp", MakeButtonStrip(30, 30, "down")));
  out.push_back(Entry("MainUI\\xth502.bmp", MakeButtonStrip(66, 30, "upgrade")));
  out.push_back(Entry("MainUI\\xth401.bmp", Placeholder(640, 480, "card upgrade", {50, 60, 80}, false)));
  out.push_back(Entry("MainUI\\cz103.bmp", Frame(74, 96, {250, 220, 0})));
  out.push_back(Entry("MainUI\\xth501.bmp", Placeholder(470, 350, "upgrade a card", {70, 50, 90}, true)));
  out.push_back(Entry("MainUI\\ts15.bmp", Placeholder(150, 180, "upgraded", {90, 80, 30}, true)));
  return out;
}

}  // namespace quel::tools
