#include "tools/lib/exam_writer.h"

#include <cstdio>

#include "plat/big5.h"

namespace quel::tools {

std::vector<uint8_t> WriteExamFile(const std::vector<ExamRecord>& records, std::string_view lineEnd) {
  std::vector<uint8_t> out;
  auto line = [&](const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
    out.insert(out.end(), lineEnd.begin(), lineEnd.end());
  };
  for (const ExamRecord& r : records) {
    line(r.question);
    line(r.right);
    for (const std::string& w : r.wrong) line(w);
    line(r.note);
  }
  return out;
}

std::vector<ExamRecord> SampleExamRecords() {
  std::vector<ExamRecord> out;
  auto big5 = [](const char* utf8, int a = 0, int b = 0, int c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, utf8, a, b, c);
    return plat::Utf8ToBig5(text);
  };
  for (int i = 1; i <= 56; ++i) {
    const int a = 3 + i % 17, b = 2 + i % 7;
    ExamRecord r;
    // Three forms: a short one-line question; a long one whose seventh Big5
    // character covers bytes 21 and 22 once "Q:" is put before it (nine
    // ASCII bytes lead); a long one that is ASCII up to its cut.
    switch (i % 3) {
      case 0: r.question = big5("%d加%d等於多少？", a, b); break;
      case 1: r.question = big5("No.%02d: 籃裡的蘋果都有%d個，再加%d個呢？", i, a, b); break;
      default: r.question = big5("Sum of %d and %d: 兩數之和？", a, b); break;
    }
    r.right = big5("%d", a + b);
    r.wrong[0] = big5("%d", a + b + 1);
    r.wrong[1] = big5("%d", a + b + 10);
    r.wrong[2] = big5("%d個", a * b);
    r.note = big5("第%d題", i);
    out.push_back(r);
  }
  return out;
}

}  // namespace quel::tools
