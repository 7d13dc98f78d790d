#!/usr/bin/env bash
# Writes the sample game folder and starts each named developer bench on it
# headless through --bench, with a short input script (a key, a click, a
# right click, another key and click, then quit): each run must end with
# exit code 0 and say nothing on stderr.
# usage: smoke-benches.sh MAKE_SAMPLE_GAME QUELMARA NAME...
set -euo pipefail
make_sample=$1
game=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_sample" "$work/game" >/dev/null
printf '@30 key 205\n@40 move 320 300\n@42 ldown\n@44 lup\n@300 rdown\n@302 rup\n@310 key 57\n@320 ldown\n@322 lup\n@700 quit\n' >"$work/input.txt"
for name in "$@"; do
  status=0
  XDG_DATA_HOME="$work/user" timeout 120 "$game" --headless --data "$work/game" --bench "$name" \
    --script "$work/input.txt" 2>"$work/stderr.txt" || status=$?
  if [ "$status" != 0 ] || [ -s "$work/stderr.txt" ]; then
    echo "the bench $name ended with $status"
    cat "$work/stderr.txt"
    exit 1
  fi
done
echo "benches ran headless and quit cleanly: $*"
