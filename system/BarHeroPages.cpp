// The older bar's hero list (one row per hero, made when the bar opened) and
// its detail page with four tabs of card faces and texts.
#include <cstdio>

#include "frame/Btn3State.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "frame/SafeDelete.h"
#include "system/BarProc.h"
#include "town/MArmProc.h"
#include "vantrel/directdraw.h"
#include "vantrel/textview.h"
#include "world/BattleUnit.h"
#include "world/CardFace.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"

namespace {

// The eight columns follow the order in which FillHeroList writes them: name, level, career, HP,
// attack, defence, MP and move. The narrow set applies when RecreateTextBoxes rebuilds the boxes.
constexpr int kListLeft[8] = {36, 99, 147, 208, 262, 316, 370, 427};
constexpr int kListRight[8] = {74, 115, 190, 236, 284, 332, 392, 442};
constexpr int kNarrowLeft[8] = {36, 99, 147, 202, 258, 316, 370, 427};
constexpr int kNarrowRight[8] = {64, 111, 172, 227, 276, 328, 389, 438};
constexpr RECT kStatRects[9] = {{381, 152, 450, 170}, {381, 171, 450, 190}, {381, 191, 450, 209},
                                {381, 210, 450, 228}, {381, 229, 450, 247}, {381, 248, 450, 266},
                                {381, 267, 450, 285}, {381, 286, 450, 304}, {381, 305, 450, 316}};
// One group of seven boxes for each of the two cards on show. The order within a group is the one
// FillCardTexts writes by index, so the two must change together.
constexpr RECT kCardRects[2][7] = {
    {{150, 130, 261, 145},
     {154, 149, 196, 164},
     {252, 149, 282, 164},
     {152, 168, 196, 183},
     {248, 168, 282, 183},
     {154, 187, 183, 202},
     {251, 187, 275, 202}},
    {{149, 233, 261, 248},
     {153, 252, 196, 266},
     {251, 252, 282, 266},
     {153, 271, 196, 286},
     {248, 271, 282, 286},
     {154, 290, 182, 303},
     {251, 290, 273, 303}},
};
constexpr RECT kNameRects[2] = {{46, 198, 154, 217}, {46, 301, 154, 316}};
// The index here is also the index into kTabPictures and the value of m_nDetailTab: 0 shows magic
// cards, 1 the job card, 2 skill cards, and 3 draws no cards.
constexpr RECT kTabAreas[4] = {{31, 77, 79, 97}, {80, 77, 133, 97}, {134, 77, 187, 97}, {188, 77, 241, 97}};
constexpr const char* kTabPictures[4] = {"\\MainUI\\xtc102.bmp", "\\MainUI\\xtc103.bmp", "\\MainUI\\xtc104.bmp",
                                         "\\MainUI\\xtc105.bmp"};
constexpr POINT kFaceAt[2] = {{42, 115}, {42, 218}};

// Rows repeat every 36 pixels, the same step CreateHeroBoxes uses for the text cells. Row 2 runs
// from y 145 up to but not including 162, and a click in the gap below it hits no row.
RECT RowArea(int r) { return RECT{20, 73 + 36 * r, 459, 90 + 36 * r}; }

int PartySize() { return g_pGameWorld ? g_pGameWorld->m_arPlayerIdx.GetSize() : 0; }

// The hero at party index i as the party is now; null past it.
CBattleUnit* Hero(int i) {
  if (i < 0 || i >= PartySize()) return nullptr;
  // The party array holds roster indexes, not units, so a place in the party is looked up afresh
  // on each call and callers must be ready for null.
  return GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[i]);
}

CSingleTextView* NewBox(RECT r) {
  auto* box = new CSingleTextView;
  box->Create(r, 0, 0, 0xFFFF);
  return box;
}

void Say(CSingleTextView* box, const char* text) {
  if (box) box->AddString(text);
}

// A format with a single number leaves b unused, which printf formatting allows. Longer results
// are cut to 31 characters.
void SayNumber(CSingleTextView* box, const char* format, int a, int b = 0) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b);
  Say(box, text);
}

// Gives -1 and -1 for an empty list, 0 and 0 for one card, and 0 and 1 from two cards on. A first
// index of -1 is what the drawing and text code takes as nothing to show.
void SetUpPair(int count, int* first, int* second) {
  *first = count == 0 ? -1 : 0;
  *second = count == 0 ? -1 : count == 1 ? 0 : 1;
}

// The two shown cards of a list move one step; FALSE when they cannot.
bool Scroll(int count, int step, int* first, int* second) {
  if (count <= 2) return false;
  // The pair stays adjacent and inside the list: with five cards it moves from (0, 1) to at most
  // (3, 4), where a further step down is refused.
  if (step < 0 ? *first == 0 : *second == count - 1) return false;
  *first += step;
  *second += step;
  return true;
}

template <class Faces>
void DrawFaces(Faces& faces, int first) {
  for (int j = 0; j < 2 && first >= 0; ++j)
    if (first + j < faces.GetSize()) DrawBarPicture(faces[first + j], kFaceAt[j].x, kFaceAt[j].y, false);
}

}  // namespace

// Starts by deleting the old boxes, so it can be called again at any time. Only as many rows are
// made as the party has heroes now, up to kHeroRows; the code using a row therefore tests its
// first box for null.
void CBarProc::CreateHeroBoxes(bool narrow) {
  DeleteHeroBoxes();
  const int rows = PartySize() < kHeroRows ? PartySize() : kHeroRows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kHeroColumns; ++c) {
      const RECT cell = narrow ? RECT{kNarrowLeft[c], 77 + 36 * r, kNarrowRight[c], 87 + 36 * r}
                               : RECT{kListLeft[c], 77 + 36 * r, kListRight[c], 97 + 36 * r};
      m_pHeroBoxes[r][c] = NewBox(cell);
    }
  for (int k = 0; k < kStatBoxes; ++k) m_pStatBoxes[k] = NewBox(kStatRects[k]);
  for (int g = 0; g < 2; ++g) {
    for (int k = 0; k < kCardBoxes; ++k) m_pCardBoxes[g][k] = NewBox(kCardRects[g][k]);
    m_pCardNames[g] = NewBox(kNameRects[g]);
  }
}

void CBarProc::DeleteHeroBoxes() {
  for (auto& row : m_pHeroBoxes)
    for (CSingleTextView*& box : row) SafeDelete(box);
  for (CSingleTextView*& box : m_pStatBoxes) SafeDelete(box);
  for (auto& group : m_pCardBoxes)
    for (CSingleTextView*& box : group) SafeDelete(box);
  for (CSingleTextView*& box : m_pCardNames) SafeDelete(box);
}

void CBarProc::RecreateTextBoxes() { CreateHeroBoxes(true); }

void CBarProc::DeleteCardFaces() {
  for (int i = 0; i < m_arMagicFaces.GetSize(); ++i) SafeDelete(m_arMagicFaces[i]);
  for (int i = 0; i < m_arSkillFaces.GetSize(); ++i) SafeDelete(m_arSkillFaces[i]);
  SafeDelete(m_pJobFace);
}

void CBarProc::BuildHeroList() {
  ClearGroup();
  m_pHeroButtons[kDetail] = AddButton("\\MainUI\\xtb02.bmp", 283, 318);
  // Outside field mode there is no equip button, so the equipment screen cannot be opened from
  // this list.
  if (m_bFieldMode) m_pHeroButtons[kEquip] = AddButton("\\MainUI\\xtb03.bmp", 185, 318);
  m_pBack = AddButton("\\MainUI\\b2.bmp", 382, 316);
  LoadPage("\\MainUI\\xtb01.bmp", true);
}

void CBarProc::FillHeroList() {
  for (int r = 0; r < kHeroRows; ++r) {
    if (!m_pHeroBoxes[r][0]) continue;
    for (CSingleTextView* box : m_pHeroBoxes[r]) box->Clear();
    // Rows were made when the bar opened; the party may be smaller now.
    const CBattleUnit* u = Hero(r);
    if (!u) continue;
    CSingleTextView* const* box = m_pHeroBoxes[r];
    Say(box[0], u->m_strName.GetString());
    SayNumber(box[1], "%d", u->m_nLevel);
    Say(box[2], u->m_szCareerName);
    SayNumber(box[3], "%d/%d", u->m_nHP, u->m_nMaxHP);
    SayNumber(box[4], "%d", u->m_nAttack);
    SayNumber(box[5], "%d", u->m_nDefence);
    SayNumber(box[6], "%d/%d", u->m_nMP, u->m_nMaxMP);
    SayNumber(box[7], "%d", u->m_nMove);
  }
}

void CBarProc::BuildHeroDetail() {
  ClearGroup();
  m_pBack = AddButton("\\MainUI\\b2.bmp", 392, 317);
  m_pHeroButtons[kScrollUp] = AddButton("\\MainUI\\dj101.bmp", 286, 118);
  m_pHeroButtons[kScrollDown] = AddButton("\\MainUI\\dj102.bmp", 286, 299);
  m_pHeroButtons[kPrevHero] = AddButton("\\MainUI\\xtc106.bmp", 333, 123);
  m_pHeroButtons[kNextHero] = AddButton("\\MainUI\\xtc107.bmp", 441, 123);
  delete m_pTabHeader;
  // The first picture fits because OpenHeroDetail sets the tab to 0 before it calls this.
  m_pTabHeader = LoadBarPicture(kTabPictures[0], true);
  LoadPage("\\MainUI\\xtc101.bmp", true);
}

// The indexes belong to one hero's lists, so this must run whenever m_nHeroIndex changes and
// before FillCardTexts, which reads them.
void CBarProc::SetUpCardIndexes() {
  const CBattleUnit* u = Hero(m_nHeroIndex);
  SetUpPair(u ? u->m_arMagic.GetSize() : 0, &m_nMagicFirst, &m_nMagicSecond);
  SetUpPair(u ? u->m_arSkills.GetSize() : 0, &m_nSkillFirst, &m_nSkillSecond);
}

void CBarProc::FillHeroDetail() {
  for (CSingleTextView* box : m_pStatBoxes)
    if (box) box->Clear();
  // The old faces are deleted before the arrays are resized, since shrinking an array first would
  // lose pointers that still need deleting.
  DeleteCardFaces();
  CBattleUnit* u = Hero(m_nHeroIndex);
  // The portrait is borrowed from the unit and not deleted with the card faces. DrawHeroPage
  // compares it with the hero's photo again before drawing it.
  m_pPortrait = u ? u->m_pPhoto : nullptr;
  if (!u) {
    m_arMagicFaces.SetSize(0);
    m_arSkillFaces.SetSize(0);
    return;
  }
  m_arMagicFaces.SetSize(u->m_arMagic.GetSize());
  // Faces are made for the whole list, not just the two on show, so list index and face index stay
  // the same and scrolling needs no new faces.
  for (int i = 0; i < u->m_arMagic.GetSize(); ++i) m_arMagicFaces[i] = CreateMagicCardFace(u->m_arMagic[i]);
  if (u->m_pJobCard) m_pJobFace = CreateJobCardFace(u->m_pJobCard);
  m_arSkillFaces.SetSize(u->m_arSkills.GetSize());
  for (int i = 0; i < u->m_arSkills.GetSize(); ++i) m_arSkillFaces[i] = CreateSkillCardFace(u->m_arSkills[i]);
  CSingleTextView* const* box = m_pStatBoxes;
  Say(box[0], u->m_strName.GetString());
  Say(box[1], u->m_szCareerName);
  SayNumber(box[2], "%d/%d", u->m_nHP, u->m_nMaxHP);
  SayNumber(box[3], "%d", u->m_nLevel);
  SayNumber(box[4], "%d", u->m_nExp);
  SayNumber(box[5], "%d", u->m_nAttack);
  SayNumber(box[6], "%d", u->m_nDefence);
  SayNumber(box[7], "%d/%d", u->m_nMP, u->m_nMaxMP);
  SayNumber(box[8], "%d", u->m_nMove);
}

void CBarProc::FillCardTexts() {
  for (auto& group : m_pCardBoxes)
    for (CSingleTextView* box : group)
      if (box) box->Clear();
  for (CSingleTextView* box : m_pCardNames)
    if (box) box->Clear();
  const CBattleUnit* u = Hero(m_nHeroIndex);
  // CreateHeroBoxes makes the card and name boxes together, so the first name box stands for them
  // all.
  if (!u || !m_pCardNames[0]) return;
  // The group's seven boxes and its name box for one magic or job card.
  auto showAttack = [&](int g, const CRealMagic* card, const char* costFormat, int cost) {
    CSingleTextView* const* box = m_pCardBoxes[g];
    Say(box[0], card->m_strText2.GetString());
    SayNumber(box[1], "%d", card->m_sSize);
    SayNumber(box[2], "%d", card->m_sReach);
    SayNumber(box[3], costFormat, cost);
    Say(box[4], card->m_strText6.GetString());
    Say(box[5], "NULL");
    Say(box[6], "NULL");
    Say(m_pCardNames[g], card->m_strName.GetString());
  };
  switch (m_nDetailTab) {
    case 0:
      // With a single card the second group asks for index 1, which is past the list, and so stays
      // blank after the clearing above.
      for (int g = 0; g < 2 && m_nMagicFirst >= 0; ++g)
        if (const int k = m_nMagicFirst + g; k < u->m_arMagic.GetSize())
          showAttack(g, u->m_arMagic[k], "MP: %d", u->m_arMagic[k]->m_nMPCost);
      break;
    case 1:
      if (u->m_pJobCard) showAttack(0, u->m_pJobCard, "HP: %d", u->m_pJobCard->m_nHPCost);
      break;
    case 2:
      for (int g = 0; g < 2 && m_nSkillFirst >= 0; ++g) {
        const int k = m_nSkillFirst + g;
        if (k >= u->m_arSkills.GetSize()) continue;
        const CRealAst* card = u->m_arSkills[k];
        CSingleTextView* const* box = m_pCardBoxes[g];
        Say(box[0], card->m_strText2.GetString());
        for (int b : {1, 2, 3, 5, 6}) Say(box[b], "NULL");
        // A skill card has three texts; its last stands where a magic card shows its fifth.
        Say(box[4], card->m_strText3.GetString());
        Say(m_pCardNames[g], card->m_strName.GetString());
      }
      break;
    default: break;
  }
}

// The order matters: the hero index is set before anything looks the hero up, and the card indexes
// and tab are set before FillCardTexts reads them.
void CBarProc::OpenHeroDetail(int hero) {
  m_nState = kHeroDetail;
  m_nHeroIndex = hero;
  m_nDetailTab = 0;
  SetUpCardIndexes();
  BuildHeroDetail();
  FillHeroDetail();
  FillCardTexts();
}

void CBarProc::OnHeroListClick(CCtrl* hit, POINT pt) {
  // The null test comes first in each branch because a click that hit no control could otherwise
  // equal a null button pointer.
  if (hit && hit == m_pBack) {
    m_nState = kBar;
    ShowExpandedBar();
  } else if (hit && hit == m_pHeroButtons[kEquip]) {
    // Owned by the screen stack from here; it only sets its closed flag
    // when closed, so it stays pushed over the bar.
    if (CPlayWnd* wnd = AppPlayWnd()) wnd->PushProc(new CMArmProc);
  } else if (hit && hit == m_pHeroButtons[kDetail]) {
    // The button has no row of its own, so it opens the first hero and does nothing when the party
    // is empty.
    if (Hero(0)) OpenHeroDetail(0);
  } else {
    for (int r = 0; r < kHeroRows; ++r) {
      const RECT area = RowArea(r);
      // A row needs both its boxes, made for the party at that time, and a hero in that place now;
      // either can be absent after the party changes size.
      if (m_pHeroBoxes[r][0] && PtInRect(&area, pt) && Hero(r)) {
        OpenHeroDetail(r);
        return;
      }
    }
  }
}

void CBarProc::OnHeroDetailClick(CCtrl* hit, POINT pt) {
  if (hit && hit == m_pBack) {
    m_nState = kHeroList;
    m_nDetailTab = 0;
    SafeDelete(m_pTabHeader);
    DeleteCardFaces();
    BuildHeroList();
    FillHeroList();
    return;
  }
  const CBattleUnit* u = Hero(m_nHeroIndex);
  if (hit && (hit == m_pHeroButtons[kScrollUp] || hit == m_pHeroButtons[kScrollDown])) {
    const int step = hit == m_pHeroButtons[kScrollUp] ? -1 : 1;
    bool moved = false;
    // Only tabs 0 and 2 have lists to scroll; on the others moved stays false and the click ends
    // without effect.
    if (u && m_nDetailTab == 0) moved = Scroll(u->m_arMagic.GetSize(), step, &m_nMagicFirst, &m_nMagicSecond);
    if (u && m_nDetailTab == 2) moved = Scroll(u->m_arSkills.GetSize(), step, &m_nSkillFirst, &m_nSkillSecond);
    // New texts are enough here, because DrawFaces takes the new first index at the next draw.
    if (moved) FillCardTexts();
    return;
  }
  if (hit && (hit == m_pHeroButtons[kPrevHero] || hit == m_pHeroButtons[kNextHero])) {
    const int before = m_nHeroIndex;
    if (hit == m_pHeroButtons[kPrevHero] && m_nHeroIndex > 0) --m_nHeroIndex;
    // The party as it is now bounds the step.
    if (hit == m_pHeroButtons[kNextHero] && m_nHeroIndex < PartySize() - 1) ++m_nHeroIndex;
    // At either end of the party the index does not move, and rebuilding is skipped so the scroll
    // positions are kept. The chosen tab carries over to the next hero.
    if (m_nHeroIndex != before) {
      SetUpCardIndexes();
      FillHeroDetail();
      FillCardTexts();
    }
  }
  for (int t = 0; t < 4; ++t)
    if (PtInRect(&kTabAreas[t], pt)) {
      // The card indexes are not reset, so coming back to a tab shows the same pair of cards as
      // before.
      m_nDetailTab = t;
      if (!m_pTabHeader) m_pTabHeader = LoadBarPicture(kTabPictures[t], true);
      char path[kPathBufferSize];
      if (MakeFullPath(path, "%s", kTabPictures[t]) && m_pTabHeader->Attach(path, 0)) {
        POINT origin{0, 0};
        m_pTabHeader->SetTransColor(&origin);
      }
      FillCardTexts();
      return;
    }
}

void CBarProc::DrawHeroPage() {
  // The page goes down first because everything else on it is drawn on top.
  DrawBarPicture(m_pPage, 0, 0, true);
  if (m_nState == kHeroList) {
    m_group.Draw();
    for (auto& row : m_pHeroBoxes)
      for (CSingleTextView* box : row)
        if (box) box->Show();
    return;
  }
  DrawBarPicture(m_pTabHeader, 31, 77, true);
  m_group.Draw();
  // Only while the hero it came from is still in the party at that place.
  if (const CBattleUnit* u = Hero(m_nHeroIndex); u && u->m_pPhoto == m_pPortrait)
    DrawBarPicture(m_pPortrait, 359, 48, false);
  if (m_nDetailTab == 0) DrawFaces(m_arMagicFaces, m_nMagicFirst);
  // The job card takes the upper place, matching group 0, where FillCardTexts puts its texts.
  if (m_nDetailTab == 1) DrawBarPicture(m_pJobFace, kFaceAt[0].x, kFaceAt[0].y, false);
  if (m_nDetailTab == 2) DrawFaces(m_arSkillFaces, m_nSkillFirst);
  for (CSingleTextView* box : m_pStatBoxes)
    if (box) box->Show();
  // No test of the tab is needed here, since FillCardTexts clears the boxes that the current tab
  // leaves unused.
  for (int g = 0; g < 2; ++g) {
    for (CSingleTextView* box : m_pCardBoxes[g])
      if (box) box->Show();
    if (m_pCardNames[g]) m_pCardNames[g]->Show();
  }
}
