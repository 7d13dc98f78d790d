// The three career trees the job-change screen shows. Their shape (careers,
// required levels, links, icon positions) is fixed here; names, stats and
// card names are filled once at start-up from the unit and card databases.
#pragma once

constexpr int kCareerNameSize = 20;

struct CareerNode {
  int nCareer;
  int nRequiredLevel;  // to take this career from a linked node
  int nLinks[4];       // linked career ids, -1 for none; the fourth is always -1
  int nIconX, nIconY;  // on the tree picture
  char szName[kCareerNameSize];
  int nStats[4];                      // attack, defence, third stat, move
  char szJobCard[kCareerNameSize];    // empty when the career has none
  char szSkillCard[kCareerNameSize];  // empty when the career has none
};

constexpr int kCareerTreeACount = 14;
constexpr int kCareerTreeBCount = 14;
constexpr int kCareerTreeCCount = 13;

extern CareerNode g_CareerTreeA[kCareerTreeACount];
extern CareerNode g_CareerTreeB[kCareerTreeBCount];
extern CareerNode g_CareerTreeC[kCareerTreeCCount];

// Fills the texts and stats of every node from "\data\unit.gox" and
// "\data\nc.crd"; texts too long for their field are cut to fit. A career
// the unit database lacks gets zero stats.
void InitCareerTrees();
