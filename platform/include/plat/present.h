// Showing a frame: the front (primary) surface goes to the backend's
// presenter, then the frame is counted (clock step, present hooks).
#pragma once

class DDSurface;

namespace plat {

// Presents the primary surface alive now; with none, only counts the frame.
void PresentFront();
// Presents a given surface as the frame.
void PresentSurface(const DDSurface& surface);

}  // namespace plat
