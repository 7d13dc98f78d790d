#include "tools/lib/sample_bonus.h"

#include "tools/lib/bmp_writer.h"
#include "tools/lib/effect_flc.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/wav_writer.h"

namespace quel::tools {

namespace {

std::vector<uint8_t> Label(int w, int h, const char* label, Rgb body, bool keyed) {
  PlaceholderStyle style;
  style.body = body;
  style.keyed = keyed;
  return EncodeBmp24(MakePlaceholder(w, h, label, style));
}

std::vector<uint8_t> Tone(int hz, int ms) {
  const WavFormat fmt;
  return WavBytes(fmt, ToneSamples(hz, ms, fmt.rate, fmt.channels));
}

}  // namespace

std::vector<uint8_t> DigitStripBmp() {
  Picture strip(9, 150);
  PlaceholderStyle style;
  style.body = {0, 0, 0};
  style.fontPx = 11;
  for (int d = 0; d < 10; ++d) {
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
  const WavFormat fmt;
  out.emplace_back("bonus/back.mp3", Mp3Bytes(ToneSamples(330, 3000, fmt.rate, fmt.channels), fmt.rate, fmt.channels));
  return out;
}

}  // namespace quel::tools
