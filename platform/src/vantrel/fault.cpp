/*
 * Keeps a table of armed faults by API name. Each fires once: TakeFault removes what it returns,
 * and arming the same name again replaces the mode.
 */
#include "plat/fault.h"

#include <map>

namespace plat {

namespace {
std::map<std::string, FaultMode, std::less<>>& Armed() {
  static std::map<std::string, FaultMode, std::less<>> armed;
  return armed;
}
}  // namespace

void ArmFault(const std::string& api, FaultMode mode) {
  if (mode == FaultMode::None)
    Armed().erase(api);
  else
    Armed()[api] = mode;
}

void ClearFaults() { Armed().clear(); }

FaultMode TakeFault(const char* api) {
  auto& armed = Armed();
  if (armed.empty()) return FaultMode::None;
  auto it = armed.find(std::string_view(api));
  if (it == armed.end()) return FaultMode::None;
  FaultMode m = it->second;
  armed.erase(it);
  return m;
}

}  // namespace plat
