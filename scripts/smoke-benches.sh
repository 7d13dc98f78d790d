#!/usr/bin/env bash
# Writes the sample game folder and starts the program headless once with
# each named developer bench (--bench NAME) in place of the title, on a short
# input script, then quit: each run must end with exit code 0 and say nothing
# on stderr. An unknown bench name must end with 2.
# usage: smoke-benches.sh MAKE_SAMPLE_GAME QUELMARA NAME...
set -euo pipefail
make_sample=$1
game=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_sample" "$work/game" >/dev/null
# The unit and sprite benches: a key, a click, a right click, another key and
# click; their attack sequence and spell need the longer run.
printf '@30 key 205\n@40 move 320 300\n@42 ldown\n@44 lup\n@300 rdown\n@302 rup\n@310 key 57\n@320 ldown\n@322 lup\n@700 quit\n' >"$work/units.txt"
# The effect benches: a click, the selection keys, a right click, the mouse at
# a corner.
printf '@5 move 300 240\n@8 ldown\n@10 lup\n@20 key 205\n@30 key 203\n@40 key 28\n@50 rdown\n@52 rup\n@60 ldown\n@62 lup\n@90 move 639 479\n@120 move 0 0\n@150 quit\n' >"$work/effects.txt"
for bench in "$@"; do
  case $bench in
    units | gox) input="$work/units.txt" ;;
    *) input="$work/effects.txt" ;;
  esac
  status=0
  XDG_DATA_HOME="$work/user" timeout 120 "$game" --headless --data "$work/game" --script "$input" \
    --bench "$bench" 2>"$work/stderr.txt" || status=$?
  if [ "$status" != 0 ] || [ -s "$work/stderr.txt" ]; then
    echo "the bench $bench ended with $status"
    cat "$work/stderr.txt"
    exit 1
  fi
done
status=0
"$game" --headless --data "$work/game" --bench no-such-bench 2>"$work/stderr.txt" || status=$?
[ "$status" = 2 ] || { echo "an unknown bench ended with $status"; exit 1; }
grep -q "play-effect" "$work/stderr.txt" || { echo "an unknown bench did not list the benches"; exit 1; }
echo "the benches ran headless and quit cleanly: $*"
