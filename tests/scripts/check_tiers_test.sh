#!/usr/bin/env bash
# The tier check on a small tree of its own: a tree that keeps to the tiers
# passes, and each planted upward include or misplaced library header fails,
# naming its file and line.
set -u
check=$(realpath "${1:?usage: check_tiers_test.sh path/to/check-tiers.sh}") || exit 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A tree that keeps to the tiers, including across the game folders.
base() {
  rm -rf "$tmp/tree" && mkdir -p "$tmp/tree" && cd "$tmp/tree" || exit 2
  put platform/include/plat/clock.h '#include <cstdint>'
  put platform/src/core/clock.cpp '#include <SDL.h>' '#include <libavutil/time.h>' '#include "plat/clock.h"'
  put package/Zip.h '#include "mfc/mfc_string.h"'
  put graphics/Dib.h '#include "package/Zip.h"' '#include "vantrel/directdraw.h"'
  put frame/PlayWnd.cpp '#include "frame/PlayWnd.h"' '#include "graphics/Dib.h"' '#include "Local.h"'
  put world/GameWorld.cpp '#include "frame/PlayWnd.h"' '#include "script/Trigger.h"' '#include "town/Title.h"'
  put town/Title.cpp '#include "world/GameWorld.h"' '#include <vector>'
  put app/main.cpp '#include "town/Title.h"' '#include "frame/PlayWnd.h"'
  put tests/frame/play_wnd_test.cpp '#include "app/Wiring.h"' '#include <SDL.h>'
  put tools/lib/mp3.cpp '#include <libavcodec/avcodec.h>' '#include "package/Zip.h"'
}
put() {
  local f=$1
  shift
  mkdir -p "$(dirname "$f")"
  printf '%s\n' "$@" >>"$f"
}

fail=0
base
out=$("$check" "$tmp/tree") || { echo "FAIL: a tree within its tiers is refused:"; echo "$out"; fail=1; }

# file | line planted | what the message must name
while IFS='|' read -r file line; do
  [ -n "$file" ] || continue
  base
  put "$file" "// above" "$line"
  n=$(wc -l <"$file")
  out=$("$check" "$tmp/tree")
  rc=$?
  if [ $rc != 1 ]; then
    echo "FAIL: $file with $line: exit code $rc, not 1"
    fail=1
  elif ! grep -q "^$file:$n: " <<<"$out"; then
    echo "FAIL: $file with $line: the message does not name $file:$n:"
    echo "$out"
    fail=1
  fi
done <<'CASES'
package/PackageBitmap.cpp|#include "frame/Btn3State.h"
graphics/GoxBmp.cpp|#include "world/GameWorld.h"
graphics/Dib.h|#include "app/Wiring.h"
frame/BasicApp.cpp|#include "town/MainUIProc.h"
frame/LoadingScreen.cpp|  #  include "script/Trigger.h"
world/Options.cpp|#include "app/Wiring.h"
platform/src/core/clock.cpp|#include "frame/PlayWnd.h"
platform/include/plat/clock.h|#include <SDL.h>
frame/PlayWnd.cpp|#include <SDL2/SDL_mixer.h>
town/Title.cpp|#include <libavcodec/avcodec.h>
map/Grid.cpp|#include <iconv.h>
app/main.cpp|#include <SDL_ttf.h>
CASES

[ $fail = 0 ] && echo "the tier check passes a sound tree and refuses every planted fault"
exit $fail
