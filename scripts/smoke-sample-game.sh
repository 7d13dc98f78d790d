#!/usr/bin/env bash
# Writes the sample game folder and plays it headless on a short input
# script (the intro ended by a click, the title's new game button once the
# fade is done, the opening ended by a key, the world map scrolled at its
# right edge and back, then quit): the whole program, start to shutdown, must
# end with exit code 0 and say nothing on stderr. A second run raises the
# unit size on the options screen, OKs it and quits through the title's quit
# box: the settings file must hold the new size.
set -euo pipefail
make_sample=$1
game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_sample" "$work/game" >/dev/null
printf '@3 ldown\n@5 lup\n@80 move 320 170\n@85 ldown\n@87 lup\n@95 key 57\n@200 move 639 200\n@240 move 0 200\n@280 move 320 200\n@300 quit\n' >"$work/input.txt"
status=0
XDG_DATA_HOME="$work/user" timeout 120 "$game" --headless --data "$work/game" --script "$work/input.txt" \
  2>"$work/stderr.txt" || status=$?
if [ "$status" != 0 ] || [ -s "$work/stderr.txt" ]; then
  echo "the sample game ended with $status"
  cat "$work/stderr.txt"
  exit 1
fi
settings="$work/user/Pallanter/Kyrelwar/settings.ini"
[ -f "$settings" ] || { echo "no settings were written"; exit 1; }
printf '@3 ldown\n@5 lup\n@80 move 300 240\n@85 ldown\n@87 lup\n@95 move 420 232\n@97 ldown\n@98 lup\n@105 move 560 410\n@107 ldown\n@108 lup\n@115 move 300 305\n@117 ldown\n@118 lup\n@125 move 380 290\n@127 ldown\n@128 lup\n' >"$work/options.txt"
status=0
XDG_DATA_HOME="$work/user" timeout 120 "$game" --headless --data "$work/game" --script "$work/options.txt" \
  2>"$work/stderr.txt" || status=$?
if [ "$status" != 0 ] || [ -s "$work/stderr.txt" ]; then
  echo "the options run ended with $status"
  cat "$work/stderr.txt"
  exit 1
fi
grep -q '^UnitSize = dword:94$' "$settings" || { echo "the options screen did not store the unit size"; cat "$settings"; exit 1; }
echo "sample game ran headless and quit cleanly"
