// A small card file for the card tests: every field of one magic record
// set, careers with two records, a skill with all three lists.
#pragma once

#include <string>

#include "tools/lib/card_db_writer.h"
#include "world/CardDB.h"

namespace cardtest {

inline quel::tools::CrdAttackRecord Attack(const std::string& name, int career) {
  quel::tools::CrdAttackRecord a;
  a.name = name;
  a.text2 = name + " text";
  a.career = career;
  a.reach = 2;
  a.size = 1;
  a.mpCost = 1;
  return a;
}

// 30 job records (careers 0..29 except 7, with career 3 twice), then magic
// records for careers 7, 4, 4.
inline quel::tools::CrdFileRecord SampleFile() {
  quel::tools::CrdFileRecord f;
  for (int i = 0; i < kJobCardCount; ++i) f.attacks.push_back(Attack("job" + std::to_string(i), i == 7 ? 3 : i));
  quel::tools::CrdAttackRecord m = Attack("frost", 7);
  m.text3 = "t3";
  m.text4 = "t4";
  m.text6 = "t6";
  m.value5 = 5;
  m.reach = 4;
  m.upgradeKind = 2;
  m.area = 1;
  m.size = 5;
  m.statusKind = 1;
  m.statusTurns = -1;
  m.power = -120;
  m.mpCost = 30;
  m.value16 = 16;
  m.hpCost = 17;
  m.value18 = 18;
  f.attacks.push_back(m);
  f.attacks.push_back(Attack("flame", 4));
  f.attacks.push_back(Attack("flame again", 4));

  quel::tools::CrdSkillRecord s;
  s.name = "guard";
  s.text2 = "g2";
  s.text3 = "g3";
  s.career = 4;
  s.value = 9;
  s.effects = {{1, 100}, {2, 200}};
  s.powers = {5, 6, 7};
  s.pairs = {{3, 30}};
  f.skills = {s};
  s.name = "second guard";
  s.effects.clear();
  f.skills.push_back(s);

  for (int k = 0; k < 3; ++k) {
    quel::tools::CrdItemRecord i;
    i.name = "item" + std::to_string(k);
    i.description = "heals";
    i.kind = k;
    i.value = 50 * (k + 1);
    i.scope = k == 2 ? 4 : 0;
    i.price = 100 + k;
    i.lastStage = 18;
    i.firstStage = k + 1;
    i.count = 1;
    f.items.push_back(i);
  }
  return f;
}

}  // namespace cardtest
