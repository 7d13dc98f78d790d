// The tavern's quiz: ten questions drawn from the 52 records of
// "\bonus\exam.txt", four answers each in a random order, gold by the
// number of right answers.
#pragma once

#include <cstddef>

#include "frame/GameProc.h"
#include "mfc/mfc_coll.h"
#include "mfc/mfc_string.h"
#include "win32/win_gdi.h"
#include "win32/win_types.h"

class CDibBmp;
class CGoxBmp;
class CDS_Buffer;

constexpr int kQuizQuestions = 10;
constexpr int kQuizRecords = 52;
constexpr int kQuizLinesPerRecord = 6;
// A question of this many bytes or more is drawn in two lines.
constexpr size_t kQuizLineBytes = 22;

// Where a question's first line ends: its length when shorter than
// kQuizLineBytes, otherwise the last character boundary at or before that
// byte, so a two-byte character is never cut.
size_t QuizQuestionCut(const char* text, size_t length);

// Gold and tier (1 best .. 4) by the number of right answers.
int QuizReward(int right);
int QuizTier(int right);

struct FileStruct {
  CString strQuestion;    // "Q:" and the question line
  CString strAnswers[4];  // by slot: "<slot + 1>. " and the line
  int nSlots[4] = {};     // the slot of each file answer, the right one first
};

class CTestRulProc : public CGameProc {
 public:
  enum State { kIntro, kQuestions, kVerdict, kReward };

  CTestRulProc();
  ~CTestRulProc() override;
  CTestRulProc(const CTestRulProc&) = delete;
  CTestRulProc& operator=(const CTestRulProc&) = delete;

  BOOL OnUpdate() override;
  void OnBeginProc() override;
  void OnLButtonUp() override;
  void OnRButtonUp() override {}
  void OnKeyDown() override {}
  void OnTeardown() override;

  // Draws the ten records and reads them; false (with the box shown) when
  // the file cannot be opened, leaving no record.
  bool LoadQuestions();
  // count distinct values from lo to hi - 1 into values, in the order drawn.
  void PickDistinct(int lo, int hi, int count, int* values);
  void DrawQuestion();
  void DrawTextAt(HDC dc, int x, int y, const char* text, COLORREF colour);
  void ShowAnswerFeedback(bool right);
  void TurnPage();
  void PlayFinish();
  void ShowVerdict();
  // The answer slot that holds the point strictly inside, or -1.
  int SlotAt(POINT pt) const;

  CArray<FileStruct*, FileStruct*> m_arRecords;
  CDibBmp* m_pBack = nullptr;
  CDibBmp* m_pRightMark = nullptr;  // later the "right" label of the reward page
  CDibBmp* m_pWrongMark = nullptr;  // later the "experience" label
  CGoxBmp* m_pIntro = nullptr;      // later the right-answer animation
  CGoxBmp* m_pWrong = nullptr;
  CGoxBmp* m_pDesk = nullptr;  // later the verdict animation
  CGoxBmp* m_pFinish = nullptr;
  int m_nResults[kQuizQuestions] = {};  // drawn record numbers while loading; then 0 open, 1 right, 2 wrong
  int m_nTier = 0;
  int m_nOrder[4] = {};
  int m_nQuestion = 0;  // 1..10, 11 after the last answer; the gold once the verdict shows
  RECT m_rcAnswers[4] = {};
  RECT m_rcQuestion = {};
  FileStruct* m_pCurrent = nullptr;
  int m_nTick = 0;
  int m_nState = kIntro;
  DWORD m_dwStamp = 0;
  bool m_bAnswers = false;
  bool m_bFirstVerdictClick = true;
  int m_nRight = 0;  // ten times it once the verdict shows
  CString m_strMessage;
  CDS_Buffer* m_pSound = nullptr;
  CDS_Buffer* m_pPageSound = nullptr;

 private:
  void IntroClick();
  void AnswerClick();
  void VerdictClick();
  void RewardClick();
  void QuestionFrame();
  void DrawVerdictMessage();
  void DrawRewardTexts();
  bool m_bTornDown = false;
};
