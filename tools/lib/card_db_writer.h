// Writer of the card file "data\nc.crd": attack (job and magic) cards,
// auxiliary skills and items, in file order, which is also the order of the
// list indexes that save games store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quel::tools {

struct CrdAttackRecord {
  std::string name, text2, text3;
  int32_t career = 0;
  std::string text4;
  int32_t value5 = 0;
  std::string text6;
  int16_t reach = 0;
  int32_t upgradeKind = 0;
  int32_t area = 0;
  int16_t size = 0;
  int32_t statusKind = -1;
  int16_t statusTurns = 0;
  int32_t power = 0;
  int32_t mpCost = 0;
  int32_t value16 = 0;
  int32_t hpCost = 0;
  int32_t value18 = 0;
};

struct CrdPair {
  int32_t first = 0;  // the member the card face reads as the icon kind
  int32_t second = 0;
};

struct CrdSkillRecord {
  std::string name, text2, text3;
  int32_t career = 0;
  int32_t value = 0;
  std::vector<CrdPair> effects;  // stored second member first
  std::vector<int32_t> powers;
  std::vector<CrdPair> pairs;  // stored in member order
};

struct CrdItemRecord {
  std::string name, description, text3;
  int32_t kind = 0, value = 0, scope = 0, price = 0, lastStage = 0, firstStage = 0, count = 1;
};

struct CrdFileRecord {
  std::vector<CrdAttackRecord> attacks;  // the 30 job cards first, then magic
  std::vector<CrdSkillRecord> skills;
  std::vector<CrdItemRecord> items;
};

std::vector<uint8_t> WriteCardDb(const CrdFileRecord& file);

}  // namespace quel::tools
