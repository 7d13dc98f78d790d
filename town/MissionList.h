// The mission list "data\0519.mis": a count, then records of the duration in
// days, the success rate, three texts and the rewards of experience and
// gold. The file is outside data: every count and length is bounded by the
// bytes that are there, and a refused file leaves the caller's record alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "world/GameWorld.h"

// The record at pick(count) of the file's bytes, read whole into *out with
// its duration as the deadline (today + duration). pick is called once,
// with the count, and gives an index (taken modulo the count). False, with
// the reason in *why, for a count of 0, a count no file of this size can
// hold, any record cut short, a length past the end or a wide string; *out
// is then unchanged.
bool ReadMissionRecord(const uint8_t* data, size_t size, int today, const std::function<int(int)>& pick,
                       MissionRecord* out, std::string* why);

// The same from the file under the program folder.
bool LoadMissionRecord(const char* name, int today, const std::function<int(int)>& pick, MissionRecord* out,
                       std::string* why);
