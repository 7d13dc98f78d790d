// Fuzz target of the quiz's question file: the first ten bytes are the
// record draws (each taken as a rand result), the rest is "bonus\exam.txt".
// The loader must give ten records in ascending order, no line end left in
// any text, the answers in a permutation of the slots, and question cuts on
// character boundaries.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "fuzz_files.h"
#include "plat/big5.h"
#include "plat/crt.h"
#include "plat/diag.h"
#include "town/TestRulProc.h"

namespace {

constexpr size_t kDraws = 10;

bool Clean(const CString& s) {
  const std::string_view v(s.GetString(), size_t(s.GetLength()));
  return v.find('\r') == std::string_view::npos && v.find('\n') == std::string_view::npos;
}

bool OnBoundary(std::string_view s, size_t cut) {
  size_t at = 0;
  while (at < cut) at = plat::Big5NextIndex(s, at);
  return at == cut;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::create_directories(FuzzProgramDir() + "/bonus");
  plat::SetDiagQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t draws = std::min(size, kDraws);
  int queued[kDraws] = {};
  for (size_t i = 0; i < draws; ++i) queued[i] = data[i];
  plat::srand(1);
  plat::QueueRandResults(queued, draws);
  PutFuzzFile("bonus/exam.txt", data + draws, size - draws);
  CTestRulProc quiz;
  if (!quiz.LoadQuestions() || quiz.m_arRecords.GetSize() != kQuizQuestions) std::abort();
  for (int i = 0; i < kQuizQuestions; ++i) {
    const FileStruct& r = *quiz.m_arRecords[i];
    if (i > 0 && quiz.m_nResults[i] <= quiz.m_nResults[i - 1]) std::abort();
    if (std::strncmp(r.strQuestion.GetString(), "Q:", 2) != 0 || !Clean(r.strQuestion)) std::abort();
    const std::string_view q(r.strQuestion.GetString(), size_t(r.strQuestion.GetLength()));
    const size_t cut = QuizQuestionCut(q.data(), q.size());
    if (cut > q.size() || (q.size() >= kQuizLineBytes && cut > kQuizLineBytes) || !OnBoundary(q, cut)) std::abort();
    bool seen[4] = {};
    for (int k = 0; k < 4; ++k) {
      const int s = r.nSlots[k];
      if (s < 0 || s > 3 || seen[s]) std::abort();
      seen[s] = true;
      const char number[3] = {char('1' + s), '.', 0};
      if (std::strncmp(r.strAnswers[s].GetString(), number, 2) != 0 || !Clean(r.strAnswers[s])) std::abort();
    }
  }
  return 0;
}
