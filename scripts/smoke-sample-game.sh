#!/usr/bin/env bash
# Writes the sample game folder and plays it headless on a short input
# script (a click on the title's "new game" button, the world map scrolled at
# its right edge and back, then quit): the whole program, start to shutdown,
# must end with exit code 0 and say nothing on stderr.
set -euo pipefail
make_sample=$1
game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_sample" "$work/game" >/dev/null
printf '@5 move 320 352\n@10 ldown\n@12 lup\n@120 move 639 200\n@160 move 0 200\n@200 move 320 200\n@220 quit\n' >"$work/input.txt"
status=0
XDG_DATA_HOME="$work/user" timeout 120 "$game" --headless --data "$work/game" --script "$work/input.txt" \
  2>"$work/stderr.txt" || status=$?
if [ "$status" != 0 ] || [ -s "$work/stderr.txt" ]; then
  echo "the sample game ended with $status"
  cat "$work/stderr.txt"
  exit 1
fi
[ -f "$work/user/Pallanter/Kyrelwar/settings.ini" ] || { echo "no settings were written"; exit 1; }
echo "sample game ran headless and quit cleanly"
