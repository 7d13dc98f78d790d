/*
 * Runs a quiz as four pages: intro, questions, verdict and reward. The questions are picked at
 * random and read in one pass through a text file when the screen opens; if that fails, it returns
 * to the tavern. Clicks judge the answers, while the frame update, paced by a one-second stamp,
 * brings up the next question or the verdict. The result array, the question number and several
 * pictures change meaning from page to page, so code that reads them depends on the pages coming
 * in this order.
 */
#include "town/TestRulProc.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "frame/PathHelpers.h"
#include "graphics/GoxBmp.h"
#include "mfc/mfc_file.h"
#include "plat/big5.h"
#include "plat/crt.h"
#include "town/Inn.h"
#include "town/TownScreen.h"
#include "town/TownTexts.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/sound.h"
#include "win32/win_api.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr DWORD kClickGuardMs = 1000;
constexpr DWORD kFeedbackMs = 1000;
constexpr int kAfterLast = kQuizQuestions + 1;
constexpr int kExaminerX = 435, kExaminerY = 40;

struct VerdictLook {
  const char* flc;
  int delay;
  int x;
  int cuts;
  int start[4];  // byte offsets of the lines; they fall between characters
  int y[4];
};
// Entries follow the tier order of g_pszQuizVerdicts, and the offsets fit those texts: a changed
// text needs its offsets changed too. The third entry uses three lines, so its fourth offset and y
// are not read.
const VerdictLook kVerdicts[4] = {
    {"bonus\\002.flc", 60, 248, 4, {0, 6, 18, 46}, {178, 208, 238, 271}},
    {"bonus\\007.flc", 100, 258, 4, {0, 20, 42, 64}, {178, 208, 238, 271}},
    {"bonus\\001.flc", 100, 258, 3, {0, 6, 32, 0}, {188, 228, 271, 0}},
    {"bonus\\003.flc", 60, 258, 4, {0, 6, 28, 50}, {178, 208, 238, 271}},
};

// Lines of the question file: CRLF, LF or a lone CR ends one, and neither
// byte stays in the text (Big5 trail bytes never take their values). Past
// the end every line reads empty.
class ExamLines {
 public:
  explicit ExamLines(CStdioFile& f) : m_file(f) {}

  CString Next() {
    std::string line;
    char c = 0;
    while (Get(&c)) {
      if (c == '\n') break;
      if (c == '\r') {
        // Telling a lone CR from a CRLF takes one byte more. In "A\rB" that byte is B, which is
        // kept for the next line; an LF is swallowed.
        if (Get(&c) && c != '\n') {
          m_pending = c;  // a lone CR: this byte starts the next line
          m_bPending = true;
        }
        break;
      }
      line += c;
    }
    return CString(std::string_view(line));
  }

 private:
  bool Get(char* c) {
    if (m_bPending) {
      m_bPending = false;
      *c = m_pending;
      return true;
    }
    // Reading ahead moves the file's own position past the line returned, so while this object is
    // in use the file must be read through it alone.
    if (m_at == m_have) {  // a byte a read call would cost a call a byte
      m_have = m_file.Read(m_buf, sizeof m_buf);
      m_at = 0;
      if (!m_have) return false;
    }
    *c = m_buf[m_at++];
    return true;
  }
  CStdioFile& m_file;
  char m_buf[4096];
  UINT m_at = 0, m_have = 0;
  char m_pending = 0;
  bool m_bPending = false;
};

// The back surface's device context with the quiz's font selected, for one
// drawing pass; the font is made and deleted each time.
class QuizDc {
 public:
  QuizDc() : m_pSurface(TownBack()) {
    if (!m_pSurface || m_pSurface->GetDC(&m_hDc) != DD_OK) {
      m_hDc = nullptr;
      return;
    }
    m_hFont = CreateFontA(-16, 0, 0, 0, 400, 0, 0, 0, 136, 3, 2, 1, 0x41, g_pszQuizFace);
    m_hOld = SelectObject(m_hDc, m_hFont);
  }
  ~QuizDc() {
    if (!m_hDc) return;
    // The old font goes back first, because a font still selected into a device context must not
    // be deleted.
    SelectObject(m_hDc, m_hOld);
    DeleteObject(m_hFont);
    m_pSurface->ReleaseDC(m_hDc);
  }
  QuizDc(const QuizDc&) = delete;
  QuizDc& operator=(const QuizDc&) = delete;
  HDC Get() const { return m_hDc; }

 private:
  IDirectDrawSurface7* m_pSurface;
  HDC m_hDc = nullptr;
  HFONT m_hFont = nullptr;
  HFONT m_hOld = nullptr;
};

void CopyToBack(CDibBmp* b) {
  if (HasPicture(b) && TownBack()) b->DrawFast(0, 0, TownBack());
}

}  // namespace

// Gives the byte length of the first line: the last character boundary not past kQuizLineBytes.
// Where a two-byte character straddles the limit, the cut falls one byte short of it and the whole
// character moves to the second line.
size_t QuizQuestionCut(const char* text, size_t length) {
  if (length < kQuizLineBytes) return length;
  const std::string_view s(text, length);
  size_t at = 0;
  for (;;) {
    const size_t next = plat::Big5NextIndex(s, at);
    if (next <= at || next > kQuizLineBytes) return at;
    at = next;
  }
}

int QuizTier(int right) { return right >= 10 ? 1 : right >= 7 ? 2 : right >= 4 ? 3 : 4; }

// Seven right is tier 2, hence entry 1 and 500 gold; three right is tier 4 and pays nothing.
int QuizReward(int right) {
  static const int kGold[4] = {1500, 500, 100, 0};
  return kGold[QuizTier(right) - 1];
}

CTestRulProc::CTestRulProc() : m_pSound(new CDS_Buffer), m_pPageSound(new CDS_Buffer) {}

CTestRulProc::~CTestRulProc() {
  for (CDibBmp* b : {m_pBack, m_pRightMark, m_pWrongMark}) delete b;
  for (CGoxBmp* g : {m_pIntro, m_pWrong, m_pDesk, m_pFinish}) delete g;
  for (int i = 0; i < m_arRecords.GetSize(); ++i) delete m_arRecords[i];
  m_arRecords.RemoveAll();
  delete m_pSound;
  delete m_pPageSound;
}

// Resumes the music that OnBeginProc paused; the flag turns a second call into a no-op.
void CTestRulProc::OnTeardown() {
  if (m_bTornDown) return;
  m_bTornDown = true;
  if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(false);
}

void CTestRulProc::OnBeginProc() {
  if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(true);
  plat::srand(timeGetTime());
  m_pBack = LoadLooseBitmap("bonus\\yx03.bmp", false);
  if (g_lpDD) g_lpDD->FillBackBuf(nullptr, 0);
  m_pRightMark = LoadLooseBitmap("bonus\\yx01.bmp", true);
  m_pWrongMark = LoadLooseBitmap("bonus\\yx02.bmp", true);
  m_pIntro = LoadLooseFlc("bonus\\006.flc", 100);
  m_pWrong = LoadLooseFlc("bonus\\2.flc", 20);
  m_pDesk = LoadLooseFlc("bonus\\004.flc", 200);
  m_pFinish = LoadLooseFlc("bonus\\005.flc", 30);
  if (!LoadQuestions()) {
    // Nothing to ask: back to the tavern at once, paying nothing.
    ReturnToTavern();
    return;
  }
  m_nState = kIntro;
  m_bAnswers = true;
  ReloadLooseWave(m_pPageSound, "bonus\\Change.wav");
  m_bFirstVerdictClick = true;
}

// Fills values with count different numbers from lo to hi - 1, drawing again whenever one repeats.
// If the range is too small, the array is left untouched.
void CTestRulProc::PickDistinct(int lo, int hi, int count, int* values) {
  if (count > hi - lo) return;  // could never be filled
  for (int filled = 0; filled < count;) {
    const int v = RandomBetween(lo, hi);
    if (std::find(values, values + filled, v) == values + filled) values[filled++] = v;
  }
}

bool CTestRulProc::LoadQuestions() {
  // m_nResults holds the picked record numbers until IntroClick clears it for the answers. They
  // are sorted because the file is only read forwards, so the questions come in file order.
  std::fill(std::begin(m_nResults), std::end(m_nResults), 0);
  PickDistinct(1, kQuizRecords + 1, kQuizQuestions, m_nResults);
  std::sort(std::begin(m_nResults), std::end(m_nResults));
  char path[kPathBufferSize];
  CStdioFile file;
  if (!MakeFullPath(path, "%s", "bonus\\exam.txt") || !file.Open(path, CFile::modeRead)) {
    AfxMessageBox("Cannot open the file!!", MB_OK);
    return false;
  }
  ExamLines lines(file);
  int next = 1;  // the number of the next line to read
  for (int record : m_nResults) {
    // Skips to the record's first line, counted from 1. With six lines to a record, record 3
    // begins at 6 * 3 - 5 = 13.
    for (const int first = kQuizLinesPerRecord * record - 5; next < first; ++next) lines.Next();
    std::fill(std::begin(m_nOrder), std::end(m_nOrder), 0);
    PickDistinct(1, 5, 4, m_nOrder);
    auto* r = new FileStruct;
    r->strQuestion = "Q:" + lines.Next();
    for (int k = 0; k < 4; ++k) {
      // The first answer line is the right one, and m_nOrder scatters the four: with {3, 1, 4, 2}
      // it goes to slot 2, labelled "3. ", and nSlots[0] keeps that 2 for AnswerClick.
      const int slot = m_nOrder[k] - 1;
      CString number;
      number.Format("%d. ", slot + 1);
      r->strAnswers[slot] = number + lines.Next();
      r->nSlots[k] = slot;
    }
    // The record's last line is read and dropped to keep the reader in step with next.
    lines.Next();
    next += kQuizLinesPerRecord;
    m_arRecords.Add(r);
  }
  m_nQuestion = 1;
  file.Close();
  return true;
}

// Edges count as outside. With IntroClick's boxes the second and third meet at y 257, which
// belongs to neither and gives -1.
int CTestRulProc::SlotAt(POINT pt) const {
  for (int s = 0; s < 4; ++s) {
    const RECT& r = m_rcAnswers[s];
    if (pt.x > r.left && pt.y > r.top && pt.x < r.right && pt.y < r.bottom) return s;
  }
  return -1;
}

void CTestRulProc::DrawTextAt(HDC dc, int x, int y, const char* text, COLORREF colour) {
  const COLORREF old = SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, x, y, text, lstrlenA(text));
  SetTextColor(dc, old);
}

void CTestRulProc::DrawQuestion() {
  if (!m_pCurrent) return;
  QuizDc dc;
  if (!dc.Get()) return;
  const CString& q = m_pCurrent->strQuestion;
  const size_t cut = QuizQuestionCut(q.GetString(), size_t(q.GetLength()));
  if (cut == size_t(q.GetLength())) {
    DrawTextAt(dc.Get(), m_rcQuestion.left, m_rcQuestion.top, q.GetString(), kWhite);
  } else {
    DrawTextAt(dc.Get(), m_rcQuestion.left, m_rcQuestion.top, CString(q.GetString(), int(cut)).GetString(), kWhite);
    // The rest of a long question is indented and placed from the bottom of the box: with
    // IntroClick's rectangle it starts at 270,145, below the first line at 258,128.
    DrawTextAt(dc.Get(), m_rcQuestion.left + 12, m_rcQuestion.bottom - 36, q.GetString() + cut, kWhite);
  }
  // Highlight and click share one hit test, so the yellow answer is the one AnswerClick would
  // take.
  const int hovered = g_pInput ? SlotAt(g_pInput->m_ptMouse) : -1;
  for (int s = 0; s < 4; ++s)
    DrawTextAt(dc.Get(), m_rcAnswers[s].left, m_rcAnswers[s].top, m_pCurrent->strAnswers[s].GetString(),
               s == hovered ? kYellow : kWhite);
}

// Holds the caller for a second and presents its own frames meanwhile. By now m_pIntro no longer
// holds the intro animation, as IntroClick has replaced it.
void CTestRulProc::ShowAnswerFeedback(bool right) {
  ReloadLooseWave(m_pSound, right ? "bonus\\right.wav" : "bonus\\wrong.wav");
  m_pSound->Play(0);
  CGoxBmp* anim = right ? m_pIntro : m_pWrong;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < kFeedbackMs) {
    DrawGoxInto(anim, TownBack(), 273, 189);
    DrawGoxInto(m_pDesk, TownBack(), kExaminerX, kExaminerY, 0);
    PresentTown();
  }
}

void CTestRulProc::TurnPage() {
  StopIfPlaying(m_pPageSound);
  m_pPageSound->Play(0);
  for (int i = 0; i < 15; ++i) {
    CopyToBack(m_pBack);
    DrawGoxInto(m_pDesk, TownBack(), kExaminerX, kExaminerY, i);
    PresentTown();
    DrawQuestion();
  }
}

void CTestRulProc::PlayFinish() {
  CopyToBack(m_pBack);
  DrawQuestion();
  m_nRight = int(std::count(std::begin(m_nResults), std::end(m_nResults), 1));
  ReloadLooseWave(m_pSound, m_nRight > 6 ? "bonus\\Victory.wav" : "bonus\\Fail.wav");
  m_pSound->Play(0);
  for (int i = 0; i < 6; ++i) {
    CopyToBack(m_pBack);
    DrawGoxInto(m_pFinish, TownBack(), kExaminerX, kExaminerY, i);
    PresentTown();
    DrawQuestion();
  }
}

// Tier and reward need the plain count of right answers, so m_nRight is scaled last, for display
// as a percentage. From here on m_nQuestion holds the gold: seven right gives tier 2, 500 gold and
// 70.
void CTestRulProc::ShowVerdict() {
  ReloadLooseBitmap(m_pBack, "bonus\\yx05.bmp", false);
  m_bAnswers = true;
  m_dwStamp = GetTickCount();
  m_nRight = int(std::count(std::begin(m_nResults), std::end(m_nResults), 1));
  m_nTier = QuizTier(m_nRight);
  const VerdictLook& look = kVerdicts[m_nTier - 1];
  delete m_pDesk;
  m_pDesk = LoadLooseFlc(look.flc, look.delay);
  m_strMessage = g_pszQuizVerdicts[m_nTier - 1];
  m_nQuestion = QuizReward(m_nRight);
  m_nRight *= 10;
}

void CTestRulProc::DrawVerdictMessage() {
  if (m_nTier < 1 || m_nTier > 4) return;
  const VerdictLook& look = kVerdicts[m_nTier - 1];
  QuizDc dc;
  if (!dc.Get()) return;
  const int length = m_strMessage.GetLength();
  for (int i = 0; i < look.cuts; ++i) {
    // A line runs up to the start of the next, the last one to the end of the text. Clamping to
    // the length makes lines beyond a shorter text empty instead of reading past its end.
    const int from = std::min(look.start[i], length);
    const int to = i + 1 < look.cuts ? std::min(look.start[i + 1], length) : length;
    DrawTextAt(dc.Get(), look.x, look.y[i], CString(m_strMessage.GetString() + from, to - from).GetString(), kWhite);
  }
}

void CTestRulProc::DrawRewardTexts() {
  QuizDc dc;
  if (!dc.Get()) return;
  char text[32];
  std::snprintf(text, sizeof text, "  %d%%", m_nRight);
  DrawTextAt(dc.Get(), 360, 224, text, kWhite);
  std::snprintf(text, sizeof text, "  %d", m_nQuestion);
  DrawTextAt(dc.Get(), 360, 274, text, kWhite);
}

BOOL CTestRulProc::OnUpdate() {
  if (m_arRecords.GetSize() < kQuizQuestions) {
    ReturnToTavern();  // never runs on without its questions
    return TRUE;
  }
  IDirectDrawSurface7* back = TownBack();
  switch (m_nState) {
    case kIntro:
      CopyToBack(m_pBack);
      if (HasPicture(m_pBack)) DrawGoxInto(m_pIntro, m_pBack->m_lpDDS, kExaminerX, kExaminerY);
      break;
    case kQuestions: QuestionFrame(); break;
    case kVerdict:
      CopyToBack(m_pBack);
      DrawVerdictMessage();
      DrawGoxInto(m_pDesk, back, kExaminerX, kExaminerY);
      break;
    default:
      CopyToBack(m_pBack);
      // VerdictClick has reloaded both mark pictures for this page, so they no longer show the
      // marks for right and wrong answers.
      if (back && HasPicture(m_pRightMark)) m_pRightMark->DrawTrans(236, 224, back);
      if (back && HasPicture(m_pWrongMark)) m_pWrongMark->DrawTrans(256, 274, back);
      DrawRewardTexts();
      if (HasPicture(m_pBack)) DrawGoxInto(m_pDesk, m_pBack->m_lpDDS, kExaminerX, kExaminerY, 0);
      break;
  }
  return TRUE;
}

void CTestRulProc::QuestionFrame() {
  if (m_nQuestion == kAfterLast) PlayFinish();
  if (GetTickCount() - m_dwStamp > 1000) {
    m_dwStamp = GetTickCount();
    // Unanswered, ten counts bring up the same question again, since only AnswerClick advances
    // m_nQuestion. An answer sets the count to 1, so the next one moves on to the new question or
    // the verdict.
    if (--m_nTick <= 0) {
      m_nTick = 10;
      if (m_nQuestion == kAfterLast) {
        m_nState = kVerdict;
        ShowVerdict();
        OnUpdate();  // the verdict page from this frame on
        return;
      }
      m_pCurrent = m_arRecords[std::clamp(m_nQuestion, 1, kQuizQuestions) - 1];
      m_bAnswers = true;
    }
  }
  CopyToBack(m_pBack);
  DrawQuestion();
  if (m_nQuestion != kAfterLast) DrawGoxInto(m_pDesk, TownBack(), kExaminerX, kExaminerY, 0);
}

void CTestRulProc::OnLButtonUp() {
  if (g_pInput) g_pInput->Update();
  if (m_arRecords.GetSize() < kQuizQuestions) return;
  switch (m_nState) {
    case kIntro: IntroClick(); break;
    case kQuestions: AnswerClick(); break;
    case kVerdict: VerdictClick(); break;
    default: RewardClick(); break;
  }
}

void CTestRulProc::IntroClick() {
  ReloadLooseBitmap(m_pBack, "bonus\\yx04.bmp", false);
  m_rcQuestion = {258, 128, 450, 181};
  m_rcAnswers[0] = {258, 184, 450, 219};
  m_rcAnswers[1] = {258, 222, 450, 257};
  m_rcAnswers[2] = {258, 257, 450, 292};
  m_rcAnswers[3] = {258, 292, 450, 327};
  m_nTick = 10;
  m_dwStamp = GetTickCount();
  m_pCurrent = m_arRecords[0];
  // The record numbers are used up; from now on 0 stands for unanswered, 1 for right and 2 for
  // wrong.
  std::fill(std::begin(m_nResults), std::end(m_nResults), 0);
  delete m_pIntro;
  m_pIntro = LoadLooseFlc("bonus\\1.flc", 20);  // now the right-answer animation
  m_nState = kQuestions;
}

void CTestRulProc::AnswerClick() {
  if (!m_bAnswers || !m_pCurrent || m_nQuestion < 1 || m_nQuestion > kQuizQuestions || !g_pInput) return;
  const int slot = SlotAt(g_pInput->m_ptMouse);
  if (slot < 0) return;
  const bool right = m_pCurrent->nSlots[0] == slot;
  const int n = m_nQuestion;
  m_nResults[n - 1] = right ? 1 : 2;
  m_nTick = 1;
  ++m_nQuestion;
  // Clicks are ignored until QuestionFrame has put up the next record; otherwise one would be
  // judged against the old question but stored under the new number.
  m_bAnswers = false;
  CopyToBack(m_pBack);
  DrawQuestion();
  ShowAnswerFeedback(right);
  CDibBmp* mark = right ? m_pRightMark : m_pWrongMark;
  // Drawn into the page picture, the mark stays for the questions that follow. n is the number
  // before the increment: question 1 lands at x 48, question 2 at 103.
  if (HasPicture(mark) && HasPicture(m_pBack)) mark->DrawTrans(55 * n - 7, 417, m_pBack->m_lpDDS);
  if (m_nQuestion < kAfterLast) TurnPage();
}

void CTestRulProc::VerdictClick() {
  if (GetTickCount() - m_dwStamp <= kClickGuardMs || !m_bFirstVerdictClick) return;
  m_bFirstVerdictClick = false;
  ReloadLooseBitmap(m_pWrongMark, "bonus\\experience.bmp", true);
  ReloadLooseBitmap(m_pRightMark, "bonus\\right.bmp", true);
  StopIfPlaying(m_pSound);
  ReloadLooseWave(m_pSound, "bonus\\joie.wav");
  m_pSound->Play(0);
  // Restarts the guard time, so RewardClick also ignores clicks in its page's first second.
  m_dwStamp = GetTickCount();
  m_nState = kReward;
}

void CTestRulProc::RewardClick() {
  if (GetTickCount() - m_dwStamp <= kClickGuardMs) return;
  StopIfPlaying(m_pSound);
  // Since ShowVerdict, m_nQuestion is the reward in gold and not a question number.
  if (g_pGameWorld) g_pGameWorld->m_nGold += m_nQuestion;
  ReturnToTavern();  // gone at the end of the frame; nothing of it is touched
}
