// The sample game's careers and cards: the records behind the sample folder's
// "data\unit.gox" and "data\nc.crd", shared with the steps that draw the
// role graphics, portraits and card faces for them. Texts are Big5.
#pragma once

#include <string>
#include <vector>

#include "tools/lib/card_db_writer.h"
#include "tools/lib/unit_gox_writer.h"

namespace sample {

constexpr int kCareerCount = 54;  // career ids 0..53
constexpr int kFirstMagicIndex = 30;
constexpr int kLastMagicIndex = 80;  // every magic id a spell effect answers, aliases included
// The stages' enemies: careers the computer's rules know (they fight by
// the magic-first list, melee when they have no magic).
constexpr int kSlimeCareer = 33;
constexpr int kSkeletonCareer = 34;

// Career ids that have a job card, in the order of the 30 job records.
const std::vector<int>& JobCardCareers();

// FLC name (without extension, in the Role folder) of a career's animation
// cell: row 0 front, 6 back; column 0 stand, 1..5 the actions. The
// alternate animation of a cell, where a career has one, adds "_fx".
std::string RoleAnimationName(int career, int row, int column);
bool HasAlternateAnimation(int career, int column);

// The whole files, as records; false when a text does not convert to Big5.
bool SampleUnitDatabase(quel::tools::GoxFileRecord& out);
bool SampleCardDatabase(quel::tools::CrdFileRecord& out);

}  // namespace sample
