// The tavern's bonus games under "bonus/": the snake's pictures, animations,
// tones and music (no high-score file: the game makes it), the quiz's
// pictures, animations, tones and questions.
#include <filesystem>

#include "sample.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_bonus.h"

namespace t = ::quel::tools;

SAMPLE_STEP(bonus_data, 340) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "bonus", ec);
  for (const auto& [name, bytes] : t::SnakeFiles())
    if (!t::WriteFileBytes(dir + name, bytes)) return false;
  for (const auto& [name, bytes] : t::QuizFiles())
    if (!t::WriteFileBytes(dir + name, bytes)) return false;
  return true;
}
