// Test names from a parameter's `what` text: letters and digits kept, the
// rest turned into '_'.
#pragma once

#include <cctype>
#include <string>

struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    std::string s = info.param.what;
    for (char& c : s)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
  }
};
