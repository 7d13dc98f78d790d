#include "tools/lib/sample_scripts.h"

#include <initializer_list>
#include <string>

#include "plat/big5.h"
#include "tools/lib/sample_world.h"

namespace sample {
namespace {

using quel::tools::KrtRecord;
using quel::tools::KrtTrigger;

// A record whose parameters are written here in UTF-8.
bool Record(int type, std::initializer_list<const char*> params, KrtRecord& out) {
  out = {};
  out.type = type;
  for (const char* p : params) {
    bool ok = true;
    out.params.push_back(plat::Utf8ToBig5(p, &ok));
    if (!ok) return false;
  }
  return true;
}

bool Add(std::vector<KrtRecord>& list, int type, std::initializer_list<const char*> params) {
  list.emplace_back();
  return Record(type, params, list.back());
}

// A career parameter ("CA33").
std::string Career(int id) { return "CA" + std::to_string(id); }

KrtTrigger Named(const char* name) {
  KrtTrigger t;
  t.name = name;
  return t;
}

// The battle's end: a victory shows the result panel and goes on with
// `next`; the leader's fall, or the turn limit when there is one, loses.
bool AddBattleEnd(quel::tools::KrtFile& f, const KrtRecord& next, const char* turnLimit) {
  bool ok = true;
  KrtTrigger win = Named("victory");
  ok &= Add(win.conditions, 10005, {});
  ok &= Add(win.actions, 20010, {"RS0"});
  win.actions.push_back(next);
  KrtTrigger fall = Named("leader falls");
  ok &= Add(fall.conditions, 10006, {"ID0"});
  ok &= Add(fall.actions, 20010, {"RS1"});
  f.triggers.push_back(win);
  f.triggers.push_back(fall);
  if (turnLimit) {
    KrtTrigger late = Named("too late");
    ok &= Add(late.conditions, 10004, {turnLimit});
    ok &= Add(late.actions, 20002, {"魔物衝破了谷口……"});
    ok &= Add(late.actions, 20010, {"RS1"});
    f.triggers.push_back(late);
  }
  return ok;
}

// Stage 1, first visit, on the battle map: the hero and a companion join;
// at the battle's start the party stands around (5, 22), the hero at (5, 21)
// and the companion at (4, 21), and one slime appears at (6, 22), next to
// the hero. It cannot evade and falls to one blow. Winning shows the result
// panel and the world map; the next visit of stage 1 is its story step.
// Losing: the hero falls, or turn 3 begins.
bool Stage1Step1(quel::tools::KrtFile& f) {
  bool ok = true;
  KrtTrigger setup = Named("setup");  // set-up actions run when the script is loaded
  ok &= Add(setup.actions, 20034, {"CA29", "ID0:艾倫", "1", "SD0", "XX0", "0"});
  ok &= Add(setup.actions, 20034, {"CA16", "ID1:琳", "1", "SD0", "XX0", "0"});
  KrtTrigger start = Named("battle start");
  ok &= Add(start.conditions, 10003, {"擊敗所有敵人"});
  ok &= Add(start.actions, 20030, {"slg101.mp3"});
  ok &= Add(start.actions, 20031, {"A,L:5,T:22,R:5,B:22"});
  ok &= Add(start.actions, 20002, {"風鈴谷的出口有魔物出沒。"});
  // Level -8 leaves the slime 14 HP (21 x level + 182), less than the
  // hero's first blow takes.
  ok &= Add(start.actions, 20005,
            {"0", "A,L:6,T:22,R:6,B:22", Career(kSlimeCareer).c_str(), "ID201:史萊姆", "-8", "1", "SD2", "SV1", "0"});
  ok &= Add(start.actions, 20001, {"ID0:艾倫", "大家小心！"});
  f.triggers = {setup, start};
  KrtRecord toWorld;
  ok &= Record(20009, {"ST0"}, toWorld);
  ok &= AddBattleEnd(f, toWorld, "3");
  f.mapFileName = kSampleStageMap;
  return ok;
}

// Stage 1, second visit, walked on the village map: the party comes back
// (the hero at (6, 7)), the innkeeper (id 301) stands at (8, 8); the hero
// walks to (7, 12), turns, reads a notice, sees a spark, finds a potion and
// a card. A click on the innkeeper opens the shop (a day passes); a click
// on the hero leaves for stage 2's battle.
bool Stage1Step2(quel::tools::KrtFile& f) {
  bool ok = true;
  KrtTrigger arrive = Named("arrival");
  ok &= Add(arrive.conditions, 10002, {"1"});  // done at once: the trigger fires once
  ok &= Add(arrive.actions, 20039, {"ID0"});
  ok &= Add(arrive.actions, 20039, {"ID1"});
  ok &= Add(arrive.actions, 20031, {"A,L:6,T:6,R:6,B:6"});
  ok &= Add(arrive.actions, 20033, {"A,L:8,T:8,R:8,B:8", "CA19", "ID301:老闆娘"});
  ok &= Add(arrive.actions, 20002, {"擊退魔物後，一行人回到了風鈴村。"});
  ok &= Add(arrive.actions, 20001, {"ID1:琳", "先去廣場看看吧。"});
  ok &= Add(arrive.actions, 20008, {"ID0", "A,L:7,T:12,R:7,B:12"});
  ok &= Add(arrive.actions, 20016, {"ID0", "9"});
  ok &= Add(arrive.actions, 20028, {"A,L:5,T:9,R:5,B:9", "pic\\notice.bmp"});
  ok &= Add(arrive.actions, 20027, {"A,L:6,T:11,R:6,B:11", "spark.flc"});
  ok &= Add(arrive.actions, 20003, {"ID0", "glow.flc"});
  ok &= Add(arrive.actions, 20007, {"IT0", "IN1", "2"});
  ok &= Add(arrive.actions, 20006, {"ID0", "GM31", "0"});
  ok &= Add(arrive.actions, 20001, {"ID0:艾倫", "撿到了藥水和一張魔法卡。"});
  ok &= Add(arrive.actions, 20001, {"ID1:琳", "點老闆娘可以買東西，點艾倫就出發。"});
  KrtTrigger shop = Named("shop");
  ok &= Add(shop.conditions, 10015, {"ID301"});
  ok &= Add(shop.actions, 20001, {"ID301:老闆娘", "歡迎光臨！"});
  ok &= Add(shop.actions, 20022, {});
  KrtTrigger leave = Named("leave");
  ok &= Add(leave.conditions, 10015, {"ID0"});
  ok &= Add(leave.actions, 20001, {"ID0:艾倫", "出發吧！"});
  ok &= Add(leave.actions, 20012, {"TR0"});
  ok &= Add(leave.actions, 20038, {"SG1"});
  f.triggers = {arrive, shop, leave};
  f.mapFileName = kSampleFieldMap;
  return ok;
}

// Stage 2, first visit: two slimes and a skeleton; winning goes back to the
// world map with the story at stage 3.
bool Stage2Step1(quel::tools::KrtFile& f) {
  bool ok = true;
  KrtTrigger start = Named("battle start");
  ok &= Add(start.conditions, 10003, {"守住山道"});
  ok &= Add(start.actions, 20031, {"A,L:5,T:22,R:5,B:22"});
  ok &= Add(start.actions, 20036, {"A,L:12,T:8,R:12,B:8", Career(kSlimeCareer).c_str(), "ID211:史萊姆", "SV1"});
  ok &= Add(start.actions, 20036, {"A,L:13,T:10,R:13,B:10", Career(kSlimeCareer).c_str(), "ID212:史萊姆", "SV1"});
  ok &= Add(start.actions, 20036, {"A,L:12,T:12,R:12,B:12", Career(kSkeletonCareer).c_str(), "ID213:骷髏兵", "SV2"});
  ok &= Add(start.actions, 20001, {"ID1:琳", "山道上有骷髏兵！"});
  f.triggers = {start};
  KrtRecord toWorld;
  ok &= Record(20009, {"ST2"}, toWorld);
  ok &= AddBattleEnd(f, toWorld, nullptr);
  f.mapFileName = kSampleStageMap;
  return ok;
}

}  // namespace

const std::vector<std::pair<int, int>>& SampleStageSteps() {
  static const std::vector<std::pair<int, int>> steps{{1, 1}, {1, 2}, {2, 1}};
  return steps;
}

bool SampleStageScript(int stage, int step, quel::tools::KrtFile& out) {
  out = {};
  if (stage == 1 && step == 1) return Stage1Step1(out);
  if (stage == 1 && step == 2) return Stage1Step2(out);
  if (stage == 2 && step == 1) return Stage2Step1(out);
  return false;
}

}  // namespace sample
