/*
 * Builds the files of two small games in memory, as pairs of a path under "bonus/" and the file's
 * finished bytes; nothing here writes to disk. SnakeFiles and QuizFiles each fill a list in a
 * fixed order and return it, taking every picture, sound and animation from small helpers that
 * pair a generator with an encoder. The digit strip is a public function of its own and also goes
 * into the snake's list. No state is shared between calls, so the functions can be called in any
 * order.
 */
#include "tools/lib/sample_bonus.h"

#include "tools/lib/bmp_writer.h"
#include "tools/lib/effect_flc.h"
#include "tools/lib/exam_writer.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/wav_writer.h"

namespace quel::tools {

namespace {

// The keyed flag acts only through the style. In the lists below the full-screen pictures pass
// false and the smaller ones pass true.
std::vector<uint8_t> Label(int w, int h, const char* label, Rgb body, bool keyed) {
  PlaceholderStyle style;
  style.body = body;
  style.keyed = keyed;
  return EncodeBmp24(MakePlaceholder(w, h, label, style));
}

// One default WavFormat feeds both the samples and the header, so the rate and channel count
// written in the file match the data.
std::vector<uint8_t> Tone(int hz, int ms) {
  const WavFormat fmt;
  return WavBytes(fmt, ToneSamples(hz, ms, fmt.rate, fmt.channels));
}

// A full-screen page whose label sits in the top left corner, clear of the
// texts the quiz draws in the middle.
std::vector<uint8_t> Page(const char* label, Rgb body) {
  Picture page(640, 480, body);
  PlaceholderStyle style;
  style.body = body;
  const Picture tag = MakePlaceholder(220, 24, label, style);
  // Copies the label pixel by pixel with an offset of 8, so it covers x 8 to 227 and y 8 to 31 and
  // ends before the board, which starts at x 250, y 120.
  for (int y = 0; y < tag.height; ++y)
    for (int x = 0; x < tag.width; ++x) page.At(8 + x, 8 + y) = tag.At(x, y);
  // Half the page's colour, so the board stands out on any page: a body of 70, 50, 40 gives 35,
  // 25, 20.
  page.FillRect(250, 120, 432, 335,
                Rgb{uint8_t(body.r / 2), uint8_t(body.g / 2), uint8_t(body.b / 2)});  // the question board
  return EncodeBmp24(page);
}

}  // namespace

// Digit d fills the 15 rows from 15 * d, so 7 takes rows 105 to 119. A reader finds a digit by
// that offset alone, so the cell size, the order and the strip's height of 150 have to change
// together.
std::vector<uint8_t> DigitStripBmp() {
  Picture strip(9, 150);
  PlaceholderStyle style;
  style.body = {0, 0, 0};
  style.fontPx = 11;
  for (int d = 0; d < 10; ++d) {
    // The second element ends the string, as MakePlaceholder gets a plain char pointer.
    const char label[2] = {char('0' + d), 0};
    const Picture digit = MakePlaceholder(9, 15, label, style);
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 9; ++x) strip.At(x, 15 * d + y) = digit.At(x, y);
  }
  return EncodeBmp24(strip);
}

std::vector<NamedFile> SnakeFiles() {
  std::vector<NamedFile> out;
  out.emplace_back("bonus/start.bmp", Label(640, 480, "snake: Enter or click to start", {40, 90, 50}, false));
  out.emplace_back("bonus/play.bmp", Label(640, 480, "snake", {30, 60, 40}, false));
  out.emplace_back("bonus/end.bmp", Label(640, 480, "snake: result", {50, 50, 90}, false));
  out.emplace_back("bonus/number.bmp", DigitStripBmp());
  out.emplace_back("bonus/qian.bmp", Label(28, 16, "$", {200, 170, 40}, true));
  out.emplace_back("bonus/textmoney.bmp", Label(64, 16, "money", {60, 60, 60}, true));
  out.emplace_back("bonus/textscore.bmp", Label(64, 16, "score", {60, 60, 60}, true));
  // The four arrows share size and colour; only the sign tells the directions apart.
  out.emplace_back("bonus/forwordup.flc", EffectPlaceholderFlc(25, 25, "^", 2, {80, 240, 80}));
  out.emplace_back("bonus/forwordright.flc", EffectPlaceholderFlc(25, 25, ">", 2, {80, 240, 80}));
  out.emplace_back("bonus/forworddown.flc", EffectPlaceholderFlc(25, 25, "v", 2, {80, 240, 80}));
  out.emplace_back("bonus/forwordleft.flc", EffectPlaceholderFlc(25, 25, "<", 2, {80, 240, 80}));
  out.emplace_back("bonus/pack.flc", EffectPlaceholderFlc(25, 25, "o", 2, {60, 180, 60}));
  out.emplace_back("bonus/douzi.flc", EffectPlaceholderFlc(25, 25, "*", 2, {240, 200, 60}));
  out.emplace_back("bonus/man.flc", EffectPlaceholderFlc(100, 120, "man", 4, {200, 200, 240}));
  out.emplace_back("bonus/eatit.wav", Tone(880, 80));
  out.emplace_back("bonus/eatwrong.wav", Tone(150, 400));
  out.emplace_back("bonus/conclusion.wav", Tone(520, 600));
  // The same format goes to the sample generator and to the encoder; different rates would change
  // the music's pitch and length.
  const WavFormat fmt;
  out.emplace_back("bonus/back.mp3", Mp3Bytes(ToneSamples(330, 3000, fmt.rate, fmt.channels), fmt.rate, fmt.channels));
  return out;
}

std::vector<NamedFile> QuizFiles() {
  std::vector<NamedFile> out;
  out.emplace_back("bonus/yx03.bmp", Page("quiz: click to start", {70, 50, 40}));
  out.emplace_back("bonus/yx04.bmp", Page("quiz: questions", {40, 60, 80}));
  out.emplace_back("bonus/yx05.bmp", Page("quiz: verdict", {60, 40, 70}));
  out.emplace_back("bonus/yx01.bmp", Label(40, 40, "O", {40, 170, 60}, true));
  out.emplace_back("bonus/yx02.bmp", Label(40, 40, "X", {190, 50, 40}, true));
  out.emplace_back("bonus/right.bmp", Label(110, 24, "right", {40, 170, 60}, true));
  out.emplace_back("bonus/experience.bmp", Label(90, 24, "gold", {200, 170, 40}, true));
  out.emplace_back("bonus/006.flc", EffectPlaceholderFlc(150, 180, "examiner", 4, {220, 200, 160}));
  out.emplace_back("bonus/004.flc", EffectPlaceholderFlc(150, 180, "desk", 15, {200, 200, 220}));
  out.emplace_back("bonus/005.flc", EffectPlaceholderFlc(150, 180, "finish", 6, {230, 230, 120}));
  out.emplace_back("bonus/1.flc", EffectPlaceholderFlc(120, 90, "right!", 6, {80, 240, 80}));
  out.emplace_back("bonus/2.flc", EffectPlaceholderFlc(120, 90, "wrong!", 6, {240, 80, 80}));
  out.emplace_back("bonus/002.flc", EffectPlaceholderFlc(150, 180, "best", 4, {240, 220, 80}));
  out.emplace_back("bonus/007.flc", EffectPlaceholderFlc(150, 180, "good", 4, {120, 220, 240}));
  out.emplace_back("bonus/001.flc", EffectPlaceholderFlc(150, 180, "poor", 4, {200, 160, 120}));
  out.emplace_back("bonus/003.flc", EffectPlaceholderFlc(150, 180, "angry", 4, {240, 60, 60}));
  out.emplace_back("bonus/right.wav", Tone(990, 300));
  out.emplace_back("bonus/wrong.wav", Tone(180, 400));
  out.emplace_back("bonus/Victory.wav", Tone(660, 900));
  out.emplace_back("bonus/Fail.wav", Tone(220, 900));
  out.emplace_back("bonus/joie.wav", Tone(780, 500));
  out.emplace_back("bonus/Change.wav", Tone(440, 120));
  // The question file is written from the sample records, so changes to the questions belong in
  // SampleExamRecords.
  out.emplace_back("bonus/exam.txt", WriteExamFile(SampleExamRecords()));
  return out;
}

}  // namespace quel::tools
