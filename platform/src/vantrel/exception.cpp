/*
 * Collects lines of debug text in an exception and turns armed faults into failures. Code under
 * test calls InjectedFailure with its own name and gets false, true or a thrown CVantrelException.
 */
#include "vantrel/exception.h"

#include "plat/diag.h"
#include "plat/fault.h"

CVantrelException::CVantrelException(const char* firstLine) {
  if (firstLine) lines_.emplace_back(firstLine);
}

void CVantrelException::AddDebugInfo(const char* text) { lines_.emplace_back(text ? text : ""); }

void CVantrelException::OutputDebugInfo(bool all) const {
  // Without all, only the last line is printed. The empty test keeps size() - 1 from wrapping.
  const size_t first = all || lines_.empty() ? 0 : lines_.size() - 1;
  for (size_t i = first; i < lines_.size(); ++i) {
    std::string line = lines_[i];
    if (line.empty() || line.back() != '\n') line.push_back('\n');
    plat::DebugOut(line.c_str());
  }
}

const char* CVantrelException::what() const noexcept {
  return lines_.empty() ? "CVantrelException" : lines_.front().c_str();
}

namespace plat {

bool InjectedFailure(const char* api) {
  switch (TakeFault(api)) {
    case FaultMode::None: return false;
    case FaultMode::Error: return true;
    case FaultMode::Throw: break;
  }
  throw CVantrelException((std::string(api) + ": injected fault").c_str());
}

}  // namespace plat
