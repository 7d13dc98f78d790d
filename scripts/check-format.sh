#!/usr/bin/env bash
# Fails when a C++ source file differs from what clang-format makes of it
# under the root's .clang-format; with --fix, formats those files in place.
#   check-format.sh [--fix] [ROOT [FILE...]]
# FILEs are relative to ROOT; without them every tracked .cpp and .h file
# (git ls-files), or every one under the source folders outside a checkout.
# CLANG_FORMAT names another binary; the style is set by clang-format 14.
set -u
fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
[ $# -gt 0 ] && shift
cd "$root" || exit 2
cf=${CLANG_FORMAT:-clang-format}
if ! command -v "$cf" >/dev/null 2>&1; then
  echo "check-format: '$cf' was not found; scripts/install-deps.sh installs clang-format"
  exit 2
fi
[ -f .clang-format ] || { echo "check-format: no .clang-format in $root"; exit 2; }

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
  else
    mapfile -t files < <(find app battle bench effects frame fuzz graphics map package platform script system tests tools \
      town world -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
  fi
fi

# Files whose formatted text differs, a few clang-format runs at a time.
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -r -n 16 -P 6 sh -c '
  for f; do
    [ -f "$f" ] || continue
    "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"
  done' "$cf" | sort)

if [ ${#bad[@]} -eq 0 ]; then
  echo "${#files[@]} source files formatted"
  exit 0
fi
if [ $fix = 1 ]; then
  "$cf" --style=file -i "${bad[@]}"
  echo "formatted ${#bad[@]} files"
  exit 0
fi
echo "these files differ from clang-format's layout ($("$cf" --version | head -1)):"
printf '  %s\n' "${bad[@]}"
echo "format them with: scripts/check-format.sh --fix"
exit 1
