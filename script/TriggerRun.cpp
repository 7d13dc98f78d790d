// The per-frame poll of the stage script, the condition evaluator and the
// parameter parsers.
#include <climits>
#include <cstring>

#include "map/Map.h"
#include "script/DialogueBox.h"
#include "script/ScriptMap.h"
#include "script/ScriptParams.h"
#include "script/Trigger.h"
#include "vantrel/input.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"

using script_params::NamedUnit;
using script_params::Param;

namespace {

// Script fields were read into fixed buffers of this many characters.
constexpr int kFieldChars = 11;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from s up to the first other character (or n characters), as a
// non-negative int saturating at INT_MAX.
int Digits(const char* s, size_t n) {
  int v = 0;
  for (size_t i = 0; i < n && IsDigit(s[i]); ++i) {
    const int d = s[i] - '0';
    // The test comes before the multiplication, so v cannot overflow: with v at 214748364 a next
    // digit 7 gives exactly INT_MAX, while 8 saturates.
    v = v > (INT_MAX - d) / 10 ? INT_MAX : v * 10 + d;
  }
  return v;
}

// The field of text from pos up to the first stop character or the end,
// cut to its first kFieldChars characters, read as digits.
int FieldDigits(const CString& text, size_t pos, const char* stops) {
  const char* s = text.GetString();
  const size_t len = std::strlen(s);
  if (pos >= len) return 0;
  size_t end = pos;
  while (end < len && !std::strchr(stops, s[end])) ++end;
  size_t n = end - pos;
  // The cut counts leading zeros too: ten zeros followed by 12 make twelve characters, so the 2 is
  // dropped and the field reads as 1.
  if (n > size_t(kFieldChars)) n = kFieldChars;
  return Digits(s + pos, n);
}

// The right and bottom edges are outside: a rect {2, 3, 5, 6} covers columns 2 to 4 and rows 3 to
// 5.
bool CellInRect(const RECT& r, POINT p) { return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom; }

int Dist(int a, int b) { return a > b ? a - b : b - a; }

CBattleUnit* UnitAt(int index) { return GetUnitByIndex(index); }

// The step counter of the current stage; false outside the stages.
bool CurrentStageStep(const CGameWorld& w, int* step) {
  if (w.m_nStage < 1 || w.m_nStage > kStageCount) return false;
  *step = w.m_nStageStep[w.m_nStage - 1];
  return true;
}

bool InDeparted(CGameWorld& w, int charId) {
  for (POSITION pos = w.m_lstDeparted.GetHeadPosition(); pos;)
    if (w.m_lstDeparted.GetNext(pos)->m_nCharId == charId) return true;
  return false;
}

// 10008's ending by the fallen character; other ids keep the index.
void SetEndingByDeparted(CTrigger& t, int charId) {
  switch (charId) {
    case 0: t.m_nEndingIndex = 1; break;
    case 1: t.m_nEndingIndex = 4; break;
    case 5: t.m_nEndingIndex = 3; break;
    case 6: t.m_nEndingIndex = 2; break;
    default: break;
  }
}

POINT MousePoint() { return g_pInput ? g_pInput->m_ptMouse : POINT{0, 0}; }

bool ClickedUnit(const CString& param) {
  if (!g_pInput || !g_pInput->MouseLBUp() || !g_pCurMap) return false;
  const int under = UnitIndexAtScreen(MousePoint());
  // FindUnitIndex gives -1 for an id not in the roster, so without the sign test a click on no
  // unit could match a missing one.
  return under >= 0 && under == CTrigger::FindUnitIndex(CTrigger::ParseUnitId(param));
}

// Fail stops the trigger's check for this poll. Done and Stays both count as met; Done also clears
// the pending flag, while a Stays condition is evaluated again at the next check.
enum class Outcome { Fail, Done, Stays };

Outcome Done(bool pass) { return pass ? Outcome::Done : Outcome::Fail; }

// One pending condition by its code.
Outcome Evaluate(CTrigger& t, CConditionActionData& c) {
  CGameWorld& w = *g_pGameWorld;
  switch (c.m_nType) {
    case COND_ALWAYS: return Outcome::Stays;
    case COND_UNIT_IN_AREA:
    case COND_UNIT_IN_AREA2:
    case COND_UNIT_NOT_IN_AREA: {
      // A unit that is not in the roster never meets an area condition.
      const int unit = CTrigger::FindUnitIndex(CTrigger::ParseUnitId(Param(c, 0)));
      if (!UnitAt(unit)) return Outcome::Fail;
      RECT area;
      CTrigger::ParseArea(Param(c, 1), &area);
      return Done(CTrigger::IsUnitInArea(&area, unit) == (c.m_nType != COND_UNIT_NOT_IN_AREA));
    }
    case COND_STEP_ABOVE: {
      int step = 0;
      return Done(CurrentStageStep(w, &step) && step > CTrigger::ParseInt(Param(c, 0)));
    }
    // Evaluating this one has visible effects, so its place in the list matters: pending
    // conditions before it must pass first. The cleared flag keeps the banner from showing again
    // when a later condition fails.
    case COND_BATTLE_START: {
      ShowBattleStartBanner(Param(c, 0));
      c.m_bPending = 0;
      const CBattleUnit* leader = UnitAt(0);
      if (leader && leader->m_bOnMap && g_pCurMap) SlideViewTo(leader->m_ptTile);
      return Outcome::Done;
    }
    case COND_TURN_REACHED: return Done(w.m_nTurn >= CTrigger::ParseInt(Param(c, 0)));
    case COND_NO_COMPUTER_UNITS:
      for (int i = 0; i < w.m_arUnits.GetSize(); ++i)
        if (w.m_arUnits[i]->m_nSide == 0) return Outcome::Fail;
      return Outcome::Done;
    case COND_UNIT_DOWN: {
      const CBattleUnit* u = NamedUnit(Param(c, 0));
      // A unit missing from the roster counts as down, but the condition stays pending and is
      // looked up again next time.
      if (!u) return Outcome::Stays;
      return Done(u->m_nHP <= 0);
    }
    case COND_UNIT_UNHURT_BY_TURN: {
      const CBattleUnit* u = NamedUnit(Param(c, 0));
      return Done(u && u->m_nHP == u->m_nMaxHP && w.m_nTurn <= CTrigger::ParseInt(Param(c, 1)));
    }
    // The character must be on the departed list with no living unit in the roster, and the turn
    // limit itself still counts as in time. The ending is set at once, even when a later condition
    // holds the trigger back.
    case COND_UNIT_DEPARTED_BY_TURN: {
      const int id = CTrigger::ParseUnitId(Param(c, 0));
      if (!InDeparted(w, id)) return Outcome::Fail;
      const CBattleUnit* u = UnitAt(CTrigger::FindUnitIndex(id));
      if (u && u->m_nHP > 0) return Outcome::Fail;
      if (w.m_nTurn > CTrigger::ParseInt(Param(c, 1))) return Outcome::Fail;
      SetEndingByDeparted(t, id);
      return Outcome::Done;
    }
    case COND_HAS_ITEM: {
      const int k = CTrigger::ParseTaggedInt(Param(c, 0));
      for (int i = 0; i < w.m_arItems.GetSize(); ++i)
        if (w.m_arItems[i] && w.m_arItems[i]->m_nListIndex == k) return Outcome::Done;
      return Outcome::Fail;
    }
    case COND_CLICK_AREA: {
      if (!g_pInput || !g_pInput->m_nLButtonHeld || !g_pCurMap) return Outcome::Fail;
      RECT area;
      CTrigger::ParseArea(Param(c, 0), &area);
      return Done(CellInRect(area, ScreenToMapCell(MousePoint())));
    }
    case COND_STEP_IS_NEXT: {
      int step = 0;
      // With the counter at 3 this passes for a parameter of 4 only, while COND_STEP_ABOVE needs a
      // parameter of 2 or less.
      return Done(CurrentStageStep(w, &step) && CTrigger::ParseInt(Param(c, 0)) == step + 1);
    }
    case COND_NEVER: return Outcome::Fail;
    case COND_CLICK_UNIT: return Done(ClickedUnit(Param(c, 0)));
    case COND_CLICK_UNIT_REPEAT: return ClickedUnit(Param(c, 0)) ? Outcome::Stays : Outcome::Fail;
    default: return Outcome::Fail;
  }
}

}  // namespace

void CTrigger::Tick() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  // The leader is element 0 while he lives; an empty array is a lost game
  // too.
  if (w->m_arPlayerIdx.GetSize() == 0 || w->m_arUnits.GetSize() == 0 || w->m_arUnits[0]->m_nCharId != 0) {
    GameOverSequence();
    return;
  }
  if (!m_bEnabled) return;
  const int n = GetTriggerCount();
  for (int i = 0; i < n; ++i) {
    if (!g_pCurMap) return;
    if (CurMapIsBattleMap() && !BattleBarExists()) return;
    const CTriggerData* t = GetTrigger(i);
    if (!t) return;
    // The order of the tests matters: evaluating conditions clears pending flags and can show the
    // banner, so an inactive trigger must not get that far. When RunActions returns true, the
    // remaining triggers wait for the next poll.
    if (t->m_bActive && CheckConditions(i) && RunActions(i)) return;
  }
}

// Met conditions are remembered across polls, so they need not hold together: if the first is done
// and the second fails, later polls test only the second. With nothing pending the result is
// false, so a trigger whose conditions are all done does not fire again unless a flag is set anew.
bool CTrigger::CheckConditions(int t) {
  CTriggerData* data = GetTrigger(t);
  if (!data || !g_pGameWorld) return false;
  bool result = false;
  const int n = data->m_arConditions.GetSize();
  for (int i = 0; i < n; ++i) {
    CConditionActionData& c = data->m_arConditions[i];
    if (!c.m_bPending) continue;
    result = false;
    switch (Evaluate(*this, c)) {
      case Outcome::Fail: return false;
      case Outcome::Done: c.m_bPending = 0; break;
      case Outcome::Stays: break;
    }
    result = true;
  }
  return result;
}

int CTrigger::ParseInt(CString text) {
  const char* s = text.GetString();
  const bool negative = *s == '-';
  if (negative) ++s;
  int64_t v = 0;
  for (; IsDigit(*s); ++s) {
    v = v * 10 + (*s - '0');
    // The clamp sits one above INT_MAX so that -2147483648 still comes out as INT_MIN, and it
    // keeps a long run of digits from overflowing the 64-bit value.
    if (v > int64_t(INT_MAX) + 1) v = int64_t(INT_MAX) + 1;
  }
  if (negative) return int(-v);
  return v > INT_MAX ? INT_MAX : int(v);
}

int CTrigger::ParseTaggedInt(CString text) { return FieldDigits(text, 2, ":"); }

int CTrigger::ParseUnitId(CString text) {
  // Empty text must not read as 0, which is the leader's id.
  if (text.IsEmpty()) return -1;
  return FieldDigits(text, 2, ":");
}

void CTrigger::ParseName(const CString* text, CString* name) {
  if (!name) return;
  name->Empty();
  if (!text) return;
  const char* s = text->GetString();
  const char* colon = std::strchr(s, ':');
  if (!colon) return;
  const char* end = std::strchr(colon + 1, ',');
  *name = end ? CString(colon + 1, int(end - colon - 1)) : CString(colon + 1);
}

// Skips everything up to the first comma, then reads four fields, each from after its colon to the
// next comma: "x,l:3,t:4,r:8,b:9" gives {3, 4, 8, 9}. Fields the text does not reach stay 0.
void CTrigger::ParseArea(CString text, RECT* area) {
  if (!area) return;
  LONG v[4] = {0, 0, 0, 0};
  const char* s = text.GetString();
  const size_t len = std::strlen(s);
  const char* comma = std::strchr(s, ',');
  size_t pos = comma ? size_t(comma - s) + 1 : len;
  for (LONG& field : v) {
    const char* colon = pos < len ? std::strchr(s + pos, ':') : nullptr;
    if (!colon) break;
    pos = size_t(colon - s) + 1;
    field = FieldDigits(text, pos, ",");
    const char* next = std::strchr(s + pos, ',');
    pos = next ? size_t(next - s) + 1 : len;
  }
  *area = RECT{v[0], v[1], v[2], v[3]};
}

// Each item has two leading characters and a number counted from 1, which is stored counted from
// 0: "a:3,b:1" gives 2 and 0. An item with 0 or no digits is left out, so later entries move up.
void CTrigger::ParseIndexList(CString text, CArray<int, int>* out) {
  if (!out) return;
  out->RemoveAll();
  const char* s = text.GetString();
  const size_t len = std::strlen(s);
  size_t pos = 0;
  while (pos + 1 < len) {
    const int n = FieldDigits(text, pos + 2, ":,");
    if (n > 0) out->Add(n - 1);
    const char* next = pos + 2 < len ? std::strchr(s + pos + 2, ',') : nullptr;
    if (!next) break;
    pos = size_t(next - s) + 1;
  }
}

int CTrigger::FindUnitIndex(int charId) {
  const CGameWorld* w = g_pGameWorld;
  if (!w) return -1;
  int n = w->m_nUnitCount;
  if (n > w->m_arUnits.GetSize()) n = w->m_arUnits.GetSize();
  for (int i = 0; i < n; ++i)
    if (w->m_arUnits[i] && w->m_arUnits[i]->m_nCharId == charId) return i;
  return -1;
}

bool CTrigger::IsUnitInArea(const RECT* area, int unit) {
  const CBattleUnit* u = GetUnitByIndex(unit);
  if (!area || !u) return false;
  const POINT p = u->m_ptTile;
  if (CellInRect(*area, p)) return true;
  // Outside the rect a unit still counts near a corner, when it is within one tile of a side
  // column and of a top or bottom row. For {5, 5, 15, 15} the tiles (4, 4) and (16, 16) count, but
  // (4, 10) beside the left edge does not.
  const bool nearColumn = Dist(p.x, area->left) <= 1 || Dist(p.x, area->right) <= 1;
  const bool nearRow = Dist(p.y, area->top) <= 1 || Dist(p.y, area->bottom) <= 1;
  return nearColumn && nearRow;
}

namespace script_params {

// An index past the list gives a shared empty string, so a condition with too few parameters
// parses as 0, or as -1 for a unit id, instead of reading out of bounds.
const CString& Param(const CConditionActionData& c, int i) {
  static const CString kEmpty;
  return i >= 0 && i < c.m_arParams.GetSize() ? c.m_arParams[i] : kEmpty;
}

int NamedIndex(const CString& param) { return CTrigger::FindUnitIndex(CTrigger::ParseUnitId(param)); }

CBattleUnit* NamedUnit(const CString& param) { return GetUnitByIndex(NamedIndex(param)); }

RECT Area(const CString& param) {
  RECT r;
  CTrigger::ParseArea(param, &r);
  return r;
}

}  // namespace script_params
