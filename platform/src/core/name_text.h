// Typing into the name dialog: UTF-8 from the input method becomes CP950
// one character at a time, within the edit box's byte limit.
#pragma once

#include <string>

namespace plat {

// Appends the characters of utf8 to *cp950 in order. A character with no
// CP950 code is skipped; the first one that would pass maxBytes ends the
// append. Returns the number of characters taken.
int AppendNameText(std::string* cp950, const std::string& utf8, int maxBytes);

// The whole utf8 text fitted the same way into an empty box.
std::string FitName(const std::string& utf8, int maxBytes);

// Removes the last character (one or two bytes of Big5).
void EraseLastNameChar(std::string* cp950);

}  // namespace plat
