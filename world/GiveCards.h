// Handing out the cards that belong to a career. Each takes a card database
// its caller has loaded; a card placed on a unit belongs to the unit.
#pragma once

#include "mfc/mfc_string.h"

class CSLGCardDB;
class CRealMagic;
class CRealAst;
class CRealItem;
class CBattleUnit;

// A new job card of the career (the first of the job records that names
// it), or null when it has none. The caller places or frees it.
CRealMagic* CreateJobCard(CSLGCardDB* db, int career);

// The career's magic card, new, into the unit's cards in use while it holds
// fewer than three, else into its owned cards; null when the career has no
// magic card or the unit already holds that one.
CRealMagic* GiveCareerMagicCard(CSLGCardDB* db, CBattleUnit* unit);

// Every magic record of the career (after the job cards) that the unit
// holds neither in use nor owned, new, placed as above; how many.
int GiveAllCareerMagicCards(CSLGCardDB* db, int career, CBattleUnit* unit);

// The name of the career's skill; empty when it has none.
CString GetSkillCardName(CSLGCardDB* db, int career);

// Puts the career's skill in use on the unit; the skill in use before goes
// to its owned skills. Returns the card only when a new one was made: a
// skill the unit owned or already uses gives null, although an owned one
// was moved into use.
CRealAst* EquipSkillCard(CSLGCardDB* db, int career, CBattleUnit* unit);

// A new item from the first item record; null for an empty item list. The
// integer selects nothing.
CRealItem* CreateItemInstance(CSLGCardDB* db, int unused);
