// A fresh folder for a bench's files under the temporary folder, removed
// with everything in it when the bench program ends.
#pragma once

#include <string>

namespace bench {

// "<temporary folder>/quel-bench-<name>-XXXXXX", made now (no trailing
// slash); aborts when it cannot be made.
std::string TempFolder(const char* name);

}  // namespace bench
