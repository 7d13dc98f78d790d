// Writers of the save game's parts, laid out from the file's tables field by
// field: the unit record, the game-state body, the 16-bit picture and the
// envelope around them. For test fixtures and fuzz seeds; the game's own
// writer is not used.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/lib/archive_bytes.h"

namespace quel::tools {

// The unit record's fields in table order, with the constructor's values.
struct UnitFields {
  int charId = 0, participate = 1, kills = 0, side = 0, command = 0, status = 0, statusTurns = 0, range = 1;
  int reserved3[3] = {0, 1, 0};
  int spare = 0, acted = 0, fixedFrame = 0;
  std::string name;
  std::string careerName = std::string(20, '\0');
  struct Magic {
    int index, level, points, bonus;
  };
  std::vector<Magic> magic, inUse;
  bool hasJob = false;
  Magic job{};
  struct Skill {
    int index, level;
  };
  std::vector<Skill> skills;
  int skillInUse = -1, skillInUseLevel = 0;
  int career = 0, learnedCount = 64;
  uint16_t learned[64] = {};
  int spawn = 0, exp = 0, index = 0, hp = 0, maxHp = 1, mp = 0, maxMp = 0, hpGrowth = 0, reserved2 = 0;
  int attack = 0, defence = 0, evasion = 0, move = 0;
  int reserved4[2] = {};
  int bonus[4] = {};     // move, attack, defence, evasion
  int counters[4] = {};  // same order
  bool countersPresent = true;
  int foreignFiller = 0;  // in their place under another tag
  int goldValue = 0, expValue = 0, dbValue7 = 0, level = 0;
  uint16_t facing = 1;
  int reserved1 = 0, tileX = 0, tileY = 0, onMap = 1, pathLength = 0, pathIndex = 0, walking = 0, forward = 0;
  int patrol = 0, patrolA[2] = {}, patrolB[2] = {};
  int goTo = 0, goToTile[2] = {};
};

void PutUnitRecord(ArchiveBytes& b, const UnitFields& u);
std::vector<uint8_t> UnitRecordBytes(const UnitFields& u);

// The body's fields in table order, for a state as the tests set it up.
struct BodyFields {
  int gold = 0, scriptFlag = 0, stage = 0, steps[18] = {}, storyStage = 0, turn = 0, reserved = 0, day = 1;
  int missionsDone = 0, missionUnitId = -1;
  int deadline = 0, rate = 0;
  std::string description, third, second;
  int rewardExp = 0, rewardGold = 0;
  std::vector<std::string> careerNames;
  std::vector<UnitFields> units, departed;
  std::vector<int> lists[3];
  std::vector<std::pair<int, int>> items, enemyItems;
  int tavern[18] = {};
  uint16_t movies = 0;
};

std::vector<uint8_t> BodyBytes(const BodyFields& f);

// A 16-bit picture as the save stores it: the two headers (40-byte info
// header, offset 54), then the rows in the order given, each padded to 4
// bytes; pixel(x, y) gives the 5-5-5 value.
std::vector<uint8_t> SavePictureBytes(int width, int height, const std::function<uint16_t(int, int)>& pixel);

// The save file: tag, stamp, place, kind, picture, body, the pool flag, the
// recruit count and records, the unit size.
struct SaveEnvelope {
  std::string tag = "Kyrel.Qov.Ver.4.3";
  std::string stamp = "stamp";
  std::string place;
  uint16_t kind = 1;
  std::vector<uint8_t> picture;  // a whole picture; empty: a black 160 x 120 one
  std::vector<uint8_t> body;     // the game-state body (with the script first for a stage save)
  int32_t poolExhausted = 0;
  std::vector<UnitFields> recruits;
  int32_t recruitCount = -1;  // -1: the number of records
  int32_t unitSize = 80;
};
std::vector<uint8_t> SaveFileBytes(const SaveEnvelope& e);

}  // namespace quel::tools
