// The town hub's pictures for tests and the sample game folder: the function
// menu, the shop, the church and the tavern: rooms, framed panels, message
// pictures and 4-state button strips named as the screens ask for them.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/lib/mission_list_writer.h"
#include "tools/lib/zip_writer.h"

namespace quel::tools {

std::vector<ZipEntry> TownHubPictures();
// The tavern's rooms for its people: recruiting, dismissal, the mission
// offer and the hero choice, the mission and objective boxes.
std::vector<ZipEntry> TavernPeoplePictures();
// The sample mission list: Big5 descriptions, second and third texts of
// their own, varied days, rates and rewards.
std::vector<MissionListEntry> SampleMissions();
// The card upgrade room and its panel (the arrows and the back button come
// with the other screens).
std::vector<ZipEntry> CardUpgradePictures();
// A world-map save of stage 1 with the town open and the tavern at level 2:
// one hero whose spare card holds points for one level, and the gold.
std::vector<uint8_t> SampleTavernSave(int gold);

}  // namespace quel::tools
