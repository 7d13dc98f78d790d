// Linked into every fuzz target: damaged inputs by the thousand would each
// write their message boxes and debugger lines to stderr and the log.
#include "plat/diag.h"

namespace {
struct QuietSinks {
  QuietSinks() { plat::SetDiagQuiet(true); }
} g_quietSinks;
}  // namespace
