// The sample folder's role graphics: for every career of the sample unit
// database, one small FLC per animation cell (a figure whose weapon, head
// and build show its career, its face or back the view, its pose the action), the glow overlays of the cells that have
// them, the portraits and the unit shadow, all drawn by our own code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/FlcWriter.h"

namespace quel::tools {

constexpr int kRoleFlcSize = 96;  // drawn at half the 192-pixel cell measure

// Palette indices of the figure; the side palettes are ramps, so these read
// as dark, middle and bright tints of the side's colour.
constexpr uint8_t kRoleKey = 0;  // also the bottom-left pixel of every frame
constexpr uint8_t kRoleOutline = 70;
constexpr uint8_t kRoleBody = 150;
constexpr uint8_t kRoleMarker = 210;
constexpr uint8_t kRoleInk = 255;

// Cell (row 0 front, 6 back; column 0 stand, 1..5 the actions) of a career.
FlcAnimation RoleAnimation(int career, int row, int column);
// The glow overlay of a cell: bright on black.
FlcAnimation RoleOverlayAnimation(int career, int row, int column);
// Portrait "photo\rwNN.bmp": a face of the career's look, in a frame.
std::vector<uint8_t> PortraitBmp(int career);
// "photo\shadow.bmp": a dark ellipse under the feet, keyed at bottom-left.
std::vector<uint8_t> ShadowBmp();

// Every cell animation and overlay of the sample careers under dir + "Role/",
// the walking sounds under dir + "SLG_sound/"; the portraits and the shadow
// go to the sample package's entries.
bool WriteSampleRoles(const std::string& dir);

}  // namespace quel::tools
