// Any bytes as the mission list: every draw of a record from them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "town/MissionList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int draw : {0, 1, 7, 32767}) {
    MissionRecord rec;
    std::string why;
    ReadMissionRecord(
        data, size, 1000, [draw](int) { return draw; }, &rec, &why);
  }
  return 0;
}
