// Fault injection: a test arms a named library call to fail or throw on its
// next use. Library calls consult it by name; nothing is armed in the game.
#pragma once

#include <string>

namespace plat {

enum class FaultMode { None, Error, Throw };

// Arms api for its next use (one shot; arming again replaces the mode).
void ArmFault(const std::string& api, FaultMode mode);
void ClearFaults();
// Called by the library: the armed mode for api, disarming it; None when
// nothing is armed.
FaultMode TakeFault(const char* api);

}  // namespace plat
