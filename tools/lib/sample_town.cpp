/*
 * Builds in memory what the town screens need: placeholder pictures for the hub, tavern and card
 * upgrade, sample missions and a small save. Each picture function draws with the local helpers,
 * passes the result through Entry to be encoded as a BMP under its name, and returns a fresh list.
 * The lists overlap in names, sometimes with other sizes: dj101.bmp is 40 by 30 among the tavern
 * people and 30 by 30 for the card upgrade. Merging them therefore needs a rule for which one
 * wins.
 */
#include "tools/lib/sample_town.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "plat/big5.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/button_strip.h"
#include "tools/lib/sample_art.h"
#include "tools/lib/save_writer.h"

namespace quel::tools {

namespace {

ZipEntry Entry(std::string name, const Picture& pic) {
  ZipEntry e;
  e.name = std::move(name);
  e.data = EncodeBmpSmallest(pic);
  return e;
}

// A framed panel keyed on black for the texts the screen writes on it.
Picture Panel(int w, int h, Rgb body) { return PanelPicture(w, h, body, true, Rgb{0, 0, 0}); }

// A message picture: the panel with its words in the upper part, clear of
// what the screen may write below them.
Picture Message(int w, int h, const char* words, Rgb body) {
  Picture pic = Panel(w, h, body);
  // The words get the band from y = 8 down to a third of the height further: 8 to 74 for a height
  // of 200, 8 to 34 for 80. The h - 8 limit matters only for pictures under 24 pixels high, where
  // it keeps the band off the lower border.
  WriteText(&pic, 8, 8, w - 8, std::min(h - 8, 8 + h / 3), words, Rgb{255, 240, 200}, 12, false, true);
  return pic;
}

// A room for a full-screen town background, no words on it.
Picture Room(Rgb wood, int lamps, int seed) { return RoomPicture(640, 480, wood, lamps, seed); }

// The tavern's room at its level: a board behind the four info lines with a
// caption before each, and the gold's caption in the top bar.
Picture TavernRoom(int level) {
  // The level sets the wood's red, the lamp count and the seed, so the three rooms differ: level 1
  // gives red 140 and two lamps, level 3 gives 180 and four. Red fits its byte up to level 6
  // (240); level 7 would wrap.
  Picture pic = Room(Rgb{uint8_t(120 + 20 * level), 85, 50}, level + 1, level);
  pic.FillRect(0, 6, 640, 34, Rgb{40, 28, 18});
  pic.FillRect(0, 33, 640, 35, Rgb{150, 110, 60});
  // The board spans x 120 to 520 and y 116 to 262. The caption boxes below must stay inside it,
  // and it has to be pasted before they are written or it would cover them.
  Paste(&pic, PanelPicture(400, 146, Rgb{70, 50, 30}, false), 120, 116);
  const Rgb ink{240, 210, 140};
  WriteText(&pic, 400, 13, 507, 27, "gold", ink, 12, true);
  const struct {
    const char* words;
    int right, top, bottom;
  } captions[] = {{"tavern level", 273, 126, 142},
                  {"raise cost", 346, 162, 178},
                  {"days to raise", 374, 196, 212},
                  {"unlocks next", 354, 234, 250}};
  // Each box is 140 wide and is placed by its right edge, so "tavern level" runs from x = 133 to
  // 273. The leftmost box still starts inside the board.
  for (const auto& c : captions) WriteText(&pic, c.right - 140, c.top, c.right, c.bottom, c.words, ink, 12, true);
  return pic;
}

// A pointer down, keyed on black.
Picture Arrow(int w, int h, Rgb c) {
  Picture p(w, h);
  // The shaded triangle goes first and the smaller one over it, leaving a rim. For 30 by 24 the
  // outer corners are (3, 3), (26, 3), (15, 21) and the inner ones (5, 4), (24, 4), (15, 19).
  FillPolygon(&p, {{3, 3}, {w - 4, 3}, {w / 2, h - 3}}, Shade(c, 50));
  FillPolygon(&p, {{5, 4}, {w - 6, 4}, {w / 2, h - 5}}, c);
  return p;
}

// A hollow frame keyed on black: only its border shows.
Picture Frame(int w, int h, Rgb c) {
  Picture p(w, h);
  // The four bars are 3 pixels thick and start one pixel in, so the outermost ring, pixel (0, 0)
  // included, keeps the background colour.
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

// N is deduced from the table, so rows can be added without touching a count. This needs a real
// array; a pointer to buttons does not match.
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

  out.push_back(Entry("MainUI\\xv08.bmp", Panel(190, 240, {70, 60, 40})));
  out.push_back(Entry("MainUI\\jd01.bmp", Message(300, 200, "build the tavern?", {90, 70, 40})));
  out.push_back(Entry("MainUI\\jd02.bmp", Message(300, 200, "raise the tavern?", {90, 70, 40})));
  out.push_back(Entry("MainUI\\jd03.bmp", Message(300, 200, "tavern built", {60, 90, 40})));
  out.push_back(Entry("MainUI\\jd04.bmp", Message(300, 200, "tavern raised", {60, 90, 40})));
  out.push_back(Entry("MainUI\\jd05.bmp", Message(160, 80, "gold short", {150, 40, 40})));
  out.push_back(Entry("MainUI\\sd2.bmp", Message(240, 80, "not enough gold", {150, 40, 40})));
  // The last argument is the room's seed. The plain rooms use 11 to 17 across the three picture
  // lists and the tavern levels use 1 to 3, so no seed is shared.
  out.push_back(Entry("MainUI\\sd100.bmp", Room({90, 120, 80}, 2, 11)));
  out.push_back(Entry("MainUI\\sd104.bmp", Frame(322, 76, {250, 220, 0})));
  out.push_back(Entry("MainUI\\fh101.bmp", Room({130, 130, 160}, 3, 12)));
  out.push_back(Entry("MainUI\\fh104.bmp", Arrow(30, 24, {200, 40, 40})));
  for (int level = 1; level <= 3; ++level) {
    char name[32];
    // Levels 1 to 3 become xth206 to xth208, following the button xth205 above. The pattern holds
    // one digit, so it would serve up to level 4.
    std::snprintf(name, sizeof name, "MainUI\\xth20%d.bmp", 5 + level);
    out.push_back(Entry(name, TavernRoom(level)));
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
  out.push_back(Entry("MainUI\\xth301.bmp", Room({150, 110, 70}, 3, 13)));
  out.push_back(Entry("MainUI\\xtj101.bmp", Room({120, 90, 90}, 2, 14)));
  out.push_back(Entry("MainUI\\rw03.bmp", Room({100, 110, 130}, 2, 15)));
  out.push_back(Entry("MainUI\\rw04.bmp", Room({100, 130, 110}, 2, 16)));
  out.push_back(Entry("MainUI\\rw05.bmp", Message(320, 180, "send this hero?", {90, 70, 40})));
  out.push_back(Entry("MainUI\\rws01-2.bmp", Message(300, 200, "the hero sets out", {60, 90, 40})));
  out.push_back(Entry("MainUI\\rw09.bmp", Panel(322, 204, {50, 50, 80})));
  out.push_back(Entry("MainUI\\zd401.bmp", Panel(400, 240, {50, 60, 90})));
  out.push_back(Entry("MainUI\\cz103.bmp", Frame(74, 96, {250, 220, 0})));
  // The numbers have gaps, so the names are written out rather than counted; ts15 belongs to
  // CardUpgradePictures.
  const struct {
    const char* name;
    const char* label;
  } verdicts[] = {{"MainUI\\ts01.bmp", "joins you"},
                  {"MainUI\\ts02.bmp", "wants a stronger leader"},
                  {"MainUI\\ts12.bmp", "wants a richer band"},
                  {"MainUI\\ts13.bmp", "wants a fiercer leader"},
                  {"MainUI\\ts14.bmp", "wants a healthier leader"},
                  {"MainUI\\ts16.bmp", "farewell"}};
  for (const auto& v : verdicts) out.push_back(Entry(v.name, Message(322, 204, v.label, {80, 60, 40})));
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
    // The rows are written in UTF-8 and the entries hold Big5, so each of the three texts is
    // converted here.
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
  out.push_back(Entry("MainUI\\xth401.bmp", Room({110, 120, 150}, 2, 17)));
  out.push_back(Entry("MainUI\\cz103.bmp", Frame(74, 96, {250, 220, 0})));
  out.push_back(Entry("MainUI\\xth501.bmp", Panel(470, 350, {70, 50, 90})));
  out.push_back(Entry("MainUI\\ts15.bmp", Message(150, 180, "upgraded", {90, 80, 30})));
  return out;
}

// Only the gold varies between calls; the single hero, the stage and the tavern values are fixed,
// so tests can choose what the player can afford.
std::vector<uint8_t> SampleTavernSave(int gold) {
  UnitFields hero;
  hero.side = 1;
  hero.name = "Allen";
  hero.career = 29;
  hero.level = 3;
  hero.hp = hero.maxHp = 120;
  hero.magic = {{38, 1, 150, 0}};
  BodyFields body;
  body.gold = gold;
  body.stage = 1;
  body.storyStage = 1;
  body.steps[0] = 1;  // the town is open
  body.turn = 1;
  body.units = {hero};
  body.lists[0] = {0};
  body.tavern[0] = 2;
  SaveEnvelope e;
  e.place = "world map";
  // BodyBytes serialises the body at this point, so every body field must be set before it; a
  // later change would not reach the saved bytes.
  e.body = BodyBytes(body);
  return SaveFileBytes(e);
}

}  // namespace quel::tools
