// The tavern's bonus games' files for tests and the sample game folder,
// under "bonus/": labelled pictures and animations, a digit strip, tones,
// a short music and the quiz's questions.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quel::tools {

using NamedFile = std::pair<std::string, std::vector<uint8_t>>;

// The snake's files, paths relative to the game folder ("bonus/...").
std::vector<NamedFile> SnakeFiles();
// The quiz's files, its question file included.
std::vector<NamedFile> QuizFiles();
// The digits 0 to 9 stacked, 9 x 15 each, keyed black.
std::vector<uint8_t> DigitStripBmp();

}  // namespace quel::tools
