// Loose graphics of the game folder: the side-colour palettes and the
// battle marker animation.
#include "sample.h"
#include "tools/lib/SampleGraphics.h"

SAMPLE_STEP(graphics_data, 100) { return quel::tools::WriteSampleGraphics(dir); }
