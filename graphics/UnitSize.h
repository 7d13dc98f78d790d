// The unit display size that the scaled unit sprites are loaded at.
#pragma once

// Pixels, 52..192 (80 until start-up reads the command line; the title
// screen then takes the stored setting).
extern int g_nUnitSize;
