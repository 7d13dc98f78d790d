// Role graphics of every sample career: the cell animations and overlays
// under Role\, the portraits and the shadow in the package, and the two
// walking sounds.
#include "sample.h"
#include "tools/lib/SampleRoles.h"

SAMPLE_STEP(role_data, 110) { return quel::tools::WriteSampleRoles(dir); }
