// The single-instance counter. It stands for a counter shared by every copy
// of the program that starts at -1: Increment gives 0 to the first copy and
// more to later ones; Decrement gives -1 back to the copy that brings it
// there.
//
// File-lock mode: flock on <writable folder>/instance.lock, so it works
// between processes; the holder gets 0, a loser 1, and Decrement gives -1
// only to the holder. In-process mode (headless): a plain counter that tests
// can preset with "other copies".
#pragma once

#include "win32/win_types.h"

namespace plat {

enum class InstanceMode { FileLock, InProcess };

LONG InstanceIncrement();
LONG InstanceDecrement();

// Chosen by InitCore from the backend; releases a lock held in the old mode.
void SetInstanceMode(InstanceMode mode);
InstanceMode GetInstanceMode();
// In-process mode: copies counted as running besides this one.
void SetPresetOtherInstances(int n);
// Drops any lock and count (ShutdownCore).
void ResetInstance();

}  // namespace plat
