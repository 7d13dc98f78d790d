/*
 * Holds three fixed career trees and fills in the texts and numbers that come from the data files.
 * The tables give each node its career, links and position; InitCareerTrees then loads the unit
 * and card databases and runs FillNode over every node. Names are copied into the nodes' own
 * fixed-size fields, so the trees need neither database afterwards.
 */
#include "world/CareerTree.h"

#include <cstring>
#include <memory>

#include "frame/PathHelpers.h"
#include "plat/big5.h"
#include "world/CardDB.h"
#include "world/GiveCards.h"
#include "world/GoxUnit.h"
#include "world/RealCards.h"

// Trees A and B share their levels, icon positions and shape node for node;
// the job-change screen draws the icons at these positions.
CareerNode g_CareerTreeA[kCareerTreeACount] = {
    {40, 2, {47, 41, 44, -1}, 173, 104, {}, {}, {}, {}},  {41, 5, {40, 43, 42, -1}, 218, 82, {}, {}, {}, {}},
    {42, 28, {43, 41, 46, -1}, 348, 67, {}, {}, {}, {}},  {43, 17, {41, 42, 46, -1}, 286, 98, {}, {}, {}, {}},
    {44, 6, {40, 48, 45, -1}, 218, 147, {}, {}, {}, {}},  {45, 35, {44, 51, 46, -1}, 425, 147, {}, {}, {}, {}},
    {46, 55, {43, 42, 45, -1}, 467, 109, {}, {}, {}, {}}, {47, 2, {40, 49, 52, -1}, 173, 219, {}, {}, {}, {}},
    {48, 12, {44, 49, -1, -1}, 259, 168, {}, {}, {}, {}}, {49, 19, {47, 48, 50, -1}, 300, 196, {}, {}, {}, {}},
    {50, 27, {49, 51, 53, -1}, 340, 196, {}, {}, {}, {}}, {51, 31, {50, 45, -1, -1}, 386, 168, {}, {}, {}, {}},
    {52, 40, {47, 53, -1, -1}, 392, 243, {}, {}, {}, {}}, {53, 75, {50, 52, -1, -1}, 493, 243, {}, {}, {}, {}},
};

// Each node stands at the same place as its counterpart in tree A, with the links renumbered:
// career 0 matches 40, so its links 16, 4, 1 are A's 47, 41, 44. A change to a position or link in
// one table belongs in the other as well.
CareerNode g_CareerTreeB[kCareerTreeBCount] = {
    {0, 2, {16, 4, 1, -1}, 173, 104, {}, {}, {}, {}},     {4, 5, {0, 6, 5, -1}, 218, 82, {}, {}, {}, {}},
    {5, 28, {4, 6, 3, -1}, 348, 67, {}, {}, {}, {}},      {6, 17, {4, 5, 3, -1}, 286, 98, {}, {}, {}, {}},
    {1, 6, {0, 7, 2, -1}, 218, 147, {}, {}, {}, {}},      {2, 35, {1, 8, 3, -1}, 425, 147, {}, {}, {}, {}},
    {3, 55, {6, 5, 2, -1}, 467, 109, {}, {}, {}, {}},     {16, 2, {0, 20, 18, -1}, 173, 219, {}, {}, {}, {}},
    {7, 12, {1, 20, -1, -1}, 259, 168, {}, {}, {}, {}},   {20, 19, {16, 7, 15, -1}, 300, 196, {}, {}, {}, {}},
    {15, 27, {20, 8, 25, -1}, 340, 196, {}, {}, {}, {}},  {8, 31, {15, 2, -1, -1}, 386, 168, {}, {}, {}, {}},
    {18, 40, {16, 25, -1, -1}, 392, 243, {}, {}, {}, {}}, {25, 75, {15, 18, -1, -1}, 493, 243, {}, {}, {}, {}},
};

// Links run both ways, here and in the other trees: 9 lists 22 and 22 lists 9. A new link needs an
// entry in both nodes, and -1 fills the unused places.
CareerNode g_CareerTreeC[kCareerTreeCCount] = {
    {9, 2, {17, 22, 10, -1}, 174, 99, {}, {}, {}, {}},    {22, 8, {9, 23, -1, -1}, 296, 64, {}, {}, {}, {}},
    {23, 38, {22, 26, 24, -1}, 422, 64, {}, {}, {}, {}},  {10, 15, {9, 19, 26, -1}, 285, 128, {}, {}, {}, {}},
    {26, 25, {10, 21, 23, -1}, 329, 128, {}, {}, {}, {}}, {24, 65, {23, -1, -1, -1}, 481, 64, {}, {}, {}, {}},
    {17, 2, {9, 19, 11, -1}, 174, 210, {}, {}, {}, {}},   {19, 5, {17, 10, 21, -1}, 235, 172, {}, {}, {}, {}},
    {21, 32, {19, 26, 14, -1}, 378, 172, {}, {}, {}, {}}, {11, 10, {17, 13, 12, -1}, 251, 251, {}, {}, {}, {}},
    {13, 20, {11, 12, 14, -1}, 324, 251, {}, {}, {}, {}}, {12, 40, {11, 13, 14, -1}, 414, 198, {}, {}, {}, {}},
    {14, 70, {13, 21, 12, -1}, 486, 208, {}, {}, {}, {}},
};

namespace {

// Cut to the field at a whole character, always terminated.
void CopyName(char (&field)[kCareerNameSize], const char* text) {
  // Clearing the whole field provides the terminator and removes any longer name left from an
  // earlier fill.
  std::memset(field, 0, sizeof field);
  size_t n = 0;
  for (const char* p = text ? text : ""; *p;) {
    const char* next = plat::Big5Next(p);
    const size_t len = size_t(next - p);
    // The last byte stays reserved for the terminator. In a field of 8 with 6 bytes used, a
    // two-byte character would need 6 + 2 = 8, more than 7, so copying stops before it instead of
    // splitting it.
    if (n + len > sizeof field - 1) break;
    std::memcpy(field + n, p, len);
    n += len;
    p = next;
  }
}

void FillNode(CareerNode& node, CGoxUnit& units, CSLGCardDB& cards) {
  CopyName(node.szName, units.GetName(node.nCareer));
  int stats[kGoxStatCount];
  units.GetCareerStats(node.nCareer, stats);  // zero where the career has none
  // Copies as many leading stats as the node holds, so nStats must not be larger than the local
  // array.
  std::memcpy(node.nStats, stats, sizeof node.nStats);
  // The card is made just to read its name and is freed on return; a career without a job card
  // gets an empty name.
  std::unique_ptr<CRealMagic> job(CreateJobCard(&cards, node.nCareer));
  CopyName(node.szJobCard, job ? job->m_strName.GetString() : "");
  CopyName(node.szSkillCard, GetSkillCardName(&cards, node.nCareer));
}

}  // namespace

// Fills the global nodes in place, so it has to run before their names or stats are read. Calling
// it again simply overwrites them.
void InitCareerTrees() {
  CGoxUnit units;
  CSLGCardDB cards;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "\\data\\unit.gox")) units.Load(path);
  if (MakeFullPath(path, "\\data\\nc.crd")) cards.Load(path);
  for (CareerNode& n : g_CareerTreeA) FillNode(n, units, cards);
  for (CareerNode& n : g_CareerTreeB) FillNode(n, units, cards);
  for (CareerNode& n : g_CareerTreeC) FillNode(n, units, cards);
}
