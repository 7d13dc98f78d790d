// The quiz's question file "\bonus\exam.txt" for tests and the sample
// folder: records of six Big5 lines (the question, the right answer, three
// wrong answers and a note the game skips), one after the other, no header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quel::tools {

struct ExamRecord {
  std::string question, right;  // Big5 bytes
  std::string wrong[3];
  std::string note;
};

// Each line followed by lineEnd (the game's own files use CRLF).
std::vector<uint8_t> WriteExamFile(const std::vector<ExamRecord>& records, std::string_view lineEnd = "\r\n");

// The sample folder's records: 56 arithmetic questions, more than the 52 the
// quiz draws from; among them questions whose first 22 bytes (with the
// "Q:" the quiz puts before them) end inside a Big5 character.
std::vector<ExamRecord> SampleExamRecords();

}  // namespace quel::tools
