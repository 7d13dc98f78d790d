#!/usr/bin/env bash
# Writes the sample game folder and plays it headless on a short input
# script (the intro ended by a click, the title's new game button once the
# fade is done, the opening ended by a key, the world map scrolled at its
# right edge and back, then quit): the whole program, start to shutdown, must
# end with exit code 0 and say nothing on stderr. A second run raises the
# unit size on the options screen, OKs it and quits through the title's quit
# box: the settings file must hold the new size. A third run saves and loads
# from the world map's system menu.
set -euo pipefail
make_sample=$1
game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_sample" "$work/game" >/dev/null
# play NAME SCRIPT: one headless run on the input script; it must end with
# exit code 0 and say nothing on stderr.
play() {
  local status=0
  XDG_DATA_HOME="$work/user" timeout 120 "$game" --headless --data "$work/game" --script "$2" \
    2>"$work/stderr.txt" || status=$?
  if [ "$status" != 0 ] || [ -s "$work/stderr.txt" ]; then
    echo "the $1 run ended with $status"
    cat "$work/stderr.txt"
    exit 1
  fi
}
printf '@3 ldown\n@5 lup\n@80 move 320 170\n@85 ldown\n@87 lup\n@95 key 57\n@200 move 639 200\n@240 move 0 200\n@280 move 320 200\n@300 quit\n' >"$work/input.txt"
play sample "$work/input.txt"
settings="$work/user/Pallanter/Kyrelwar/settings.ini"
[ -f "$settings" ] || { echo "no settings were written"; exit 1; }
printf '@3 ldown\n@5 lup\n@80 move 300 240\n@85 ldown\n@87 lup\n@95 move 420 232\n@97 ldown\n@98 lup\n@105 move 560 410\n@107 ldown\n@108 lup\n@115 move 300 305\n@117 ldown\n@118 lup\n@125 move 380 290\n@127 ldown\n@128 lup\n' >"$work/options.txt"
play options "$work/options.txt"
grep -q '^UnitSize = dword:94$' "$settings" || { echo "the options screen did not store the unit size"; cat "$settings"; exit 1; }
# A third run saves slot 1 from the world map's system menu, loads it back,
# saves the loaded game in slot 2 and quits: both slots must hold the same
# game outside the picture.
printf '@3 ldown\n@5 lup\n@80 move 320 170\n@85 ldown\n@87 lup\n@95 key 57\n@200 move 125 459\n@202 ldown\n@204 lup\n@210 move 320 214\n@212 ldown\n@214 lup\n@220 move 590 422\n@222 ldown\n@224 lup\n@230 move 320 251\n@232 ldown\n@234 lup\n@240 move 590 422\n@242 ldown\n@244 lup\n@400 move 125 459\n@402 ldown\n@404 lup\n@410 move 320 214\n@412 ldown\n@414 lup\n@420 move 465 160\n@422 ldown\n@424 lup\n@430 move 590 422\n@432 ldown\n@434 lup\n@460 quit\n' >"$work/save.txt"
play save "$work/save.txt"
saves="$work/user/Pallanter/Kyrelwar/save"
[ -f "$saves/save01.krx" ] && [ -f "$saves/save02.krx" ] || { echo "the slots were not written"; ls -l "$saves"; exit 1; }
byte() { od -An -tu1 -j"$2" -N1 "$1" | tr -d ' '; }
stamp=$(byte "$saves/save01.krx" 18)
place=$(byte "$saves/save01.krx" $((19 + stamp)))
body=$((19 + stamp + 1 + place + 2 + 38454))
cmp -s <(tail -c +$((body + 1)) "$saves/save01.krx") <(tail -c +$((body + 1)) "$saves/save02.krx") ||
  { echo "the loaded game saved differently"; exit 1; }
echo "sample game ran headless and quit cleanly"
