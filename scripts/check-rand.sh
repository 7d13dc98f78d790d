#!/usr/bin/env bash
# Fails when game code calls the C library's rand/srand instead of plat::rand.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
dirs=(frame package graphics world script map battle effects town system app tools)
hits=$(grep -rnP --include='*.cpp' --include='*.h' \
  '(?<![\w:.>])s?rand\s*\(|(?<!\w)std::s?rand\s*\(|(?<![\w:])::s?rand\s*\(' "${dirs[@]}" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "game code must call plat::rand / plat::srand:"
  echo "$hits"
  exit 1
fi
echo "no C library rand calls in game code"
