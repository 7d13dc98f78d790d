#include "tools/lib/sample_scripts.h"

#include <initializer_list>
#include <string>

#include "plat/big5.h"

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

// Stage 1, the first visit: the hero and two companions join, two monsters
// wait at the valley's mouth; winning sends the party back to the world map.
bool Stage1Step1(quel::tools::KrtFile& f) {
  bool ok = true;
  KrtTrigger setup;  // set-up actions run when the script is loaded
  setup.name = "setup";
  ok &= Add(setup.actions, 20034, {"CA29", "ID0:艾倫", "1", "SD0", "XX0", "0"});
  ok &= Add(setup.actions, 20034, {"CA16", "ID1:琳", "1", "SD0", "XX0", "0"});
  // The story companion, whose career moves on by itself as she levels.
  ok &= Add(setup.actions, 20034, {"CA29", "ID5:綠", "1", "SD0", "XX0", "0"});
  KrtTrigger start;
  start.name = "battle start";
  ok &= Add(start.conditions, 10003, {"擊敗所有敵人"});
  ok &= Add(start.actions, 20030, {"slg101.mp3"});
  ok &= Add(start.actions, 20002, {"風鈴谷的出口有魔物出沒。"});
  // Monsters of careers that the computer's rules know: a werewolf that
  // fights hand to hand and a gargoyle with a petrifying spell, with a
  // potion and an antidote for the computer side.
  ok &= Add(start.actions, 20036, {"A,L:8,T:4,R:9,B:5", "CA33", "ID201:狼人", "SV1"});
  ok &= Add(start.actions, 20036, {"A,L:9,T:6,R:10,B:7", "CA34", "ID202:石像鬼", "SV1"});
  ok &= Add(start.actions, 20007, {"SD1", "IT1", "1"});
  ok &= Add(start.actions, 20007, {"SD1", "IT10", "1"});
  ok &= Add(start.actions, 20001, {"ID0:艾倫", "大家小心！"});
  KrtTrigger win;
  win.name = "victory";
  ok &= Add(win.conditions, 10005, {});
  ok &= Add(win.actions, 20010, {"RS0"});
  ok &= Add(win.actions, 20009, {"ST1"});
  KrtTrigger lose;
  lose.name = "defeat";
  ok &= Add(lose.conditions, 10006, {"ID0"});
  ok &= Add(lose.actions, 20010, {"RS1"});
  f.triggers = {setup, start, win, lose};
  f.mapFileName = kSampleStageMap;
  return ok;
}

}  // namespace

bool SampleStageScript(int stage, int step, quel::tools::KrtFile& out) {
  out = {};
  if (stage == 1 && step == 1) return Stage1Step1(out);
  return false;
}

}  // namespace sample
