// Small icons for the toolbars' buttons (help, roster, inventory, system),
// drawn centred in a button face of any size; d is the pressed face's sink.
#pragma once

#include "tools/lib/bmp_writer.h"

namespace quel::tools {

void HelpIcon(Picture* face, int d, Rgb ink);       // a question mark
void RosterIcon(Picture* face, int d, Rgb ink);     // a head and shoulders
void InventoryIcon(Picture* face, int d, Rgb ink);  // a tied bag
void SystemIcon(Picture* face, int d, Rgb ink);     // a gear

}  // namespace quel::tools
