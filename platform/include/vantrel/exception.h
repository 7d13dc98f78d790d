// The library's exception: a list of context lines that the catcher writes
// to the debugger output. The library throws it only where a test armed a
// fault (plat/fault.h); the game catches it by reference.
#pragma once

#include <exception>
#include <string>
#include <vector>

class CVantrelException : public std::exception {
 public:
  CVantrelException() = default;
  explicit CVantrelException(const char* firstLine);

  // Appends one context line.
  void AddDebugInfo(const char* text);
  // Writes the collected lines to the debugger output, each ending in a
  // newline: all of them when all is true, else only the newest.
  void OutputDebugInfo(bool all = true) const;

  const std::vector<std::string>& Lines() const { return lines_; }
  const char* what() const noexcept override;

 private:
  std::vector<std::string> lines_;
};

namespace plat {
// For library calls: consults the fault armed for api. Throw mode throws a
// CVantrelException naming api; returns true when the call must fail.
bool InjectedFailure(const char* api);
}  // namespace plat
