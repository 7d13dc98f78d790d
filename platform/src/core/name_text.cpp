#include "core/name_text.h"

#include "plat/big5.h"

namespace plat {

namespace {
// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
size_t Utf8Len(unsigned char b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}
}  // namespace

int AppendNameText(std::string* cp950, const std::string& utf8, int maxBytes) {
  int taken = 0;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = Utf8Len(static_cast<unsigned char>(utf8[i]));
    if (i + n > utf8.size()) break;
    std::string ch = utf8.substr(i, n);
    i += n;
    bool ok = false;
    std::string big5 = Utf8ToBig5(ch, &ok);
    if (!ok || big5.empty() || static_cast<unsigned char>(ch[0]) < 0x20) continue;
    if (cp950->size() + big5.size() > size_t(maxBytes)) break;
    *cp950 += big5;
    ++taken;
  }
  return taken;
}

std::string FitName(const std::string& utf8, int maxBytes) {
  std::string out;
  AppendNameText(&out, utf8, maxBytes);
  return out;
}

void EraseLastNameChar(std::string* cp950) {
  // Walk from the start: a trail byte can look like a lead or ASCII byte.
  size_t last = 0;
  for (size_t i = 0; i < cp950->size(); i = Big5NextIndex(*cp950, i)) last = i;
  cp950->resize(last);
}

}  // namespace plat
