/*
 * Shows a surface through the backend and notes the present, which is noted even when there is no
 * backend or no primary surface.
 */
#include "plat/present.h"

#include "dx/dd7.h"
#include "dx/dd_internal.h"
#include "plat/backend.h"
#include "plat/clock.h"

namespace plat {

void PresentSurface(const DDSurface& s) {
  if (Backend* b = GetBackend()) {
    Surface16View view;
    view.pixels = s.Bits();
    view.width = s.Width();
    view.height = s.Height();
    view.pitch = s.Pitch();
    view.is565 = s.Is565();
    b->Present(view);
  }
  NotePresent();
}

// Shows what the primary surface holds now, without a write having to trigger it.
void PresentFront() {
  if (DDSurface* p = CurrentPrimary())
    PresentSurface(*p);
  else
    NotePresent();
}

}  // namespace plat

namespace plat::dd {
uint64_t CurrentPresentCount() { return PresentCount(); }
}  // namespace plat::dd
