#!/usr/bin/env bash
# Fails on an include that goes up across a tier, or on a header of SDL2,
# ffmpeg or iconv outside platform/src. Tiers, lowest first:
#   0 platform/ (included as dx/, mfc/, plat/, vantrel/, win32/)
#   1 package/, graphics/    2 frame/          (the engine)
#   3 world/ script/ map/ battle/ effects/ town/ system/   (the game)
#   4 app/
# A folder includes from its own tier and below. tools/, tests/, bench/ and
# fuzz/ stand outside the program and may include any tier.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

dirs=()
for d in platform/include platform/src package graphics frame world script map battle effects town system app; do
  [ -d "$d" ] && dirs+=("$d")
done
[ ${#dirs[@]} -gt 0 ] || { echo "check-tiers: no source folders under $root"; exit 2; }

hits=$(grep -rnE --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${dirs[@]}" |
  awk '
    function tier(folder) {
      if (folder ~ /^(platform|dx|mfc|plat|vantrel|win32)$/) return 0
      if (folder ~ /^(package|graphics)$/) return 1
      if (folder == "frame") return 2
      if (folder ~ /^(world|script|map|battle|effects|town|system)$/) return 3
      if (folder == "app") return 4
      return -1
    }
    {
      # file:line:text
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      split(file, parts, "/")
      from = parts[1]
      own = tier(from)
      if (match(text, /<[^>]+>/)) {
        header = substr(text, RSTART + 1, RLENGTH - 2)
        if (header ~ /^(SDL2?\/|SDL[_.]|lib(avcodec|avformat|avutil|swscale|swresample|avfilter|avdevice)\/|iconv\.h$)/ &&
            file !~ /^platform\/src\//)
          printf "%s:%s: <%s> belongs to platform/src only\n", file, line, header
        next
      }
      if (!match(text, /"[^"]+"/)) next
      header = substr(text, RSTART + 1, RLENGTH - 2)
      if (header !~ /\//) next  # beside the including file
      to = header; sub(/\/.*/, "", to)
      t = tier(to)
      if (t < 0) next
      if (t > own) printf "%s:%s: \"%s\" is in a higher tier than %s/\n", file, line, header, from
    }')

if [ -n "$hits" ]; then
  echo "includes must not go up across a tier (platform, package/graphics, frame, game folders, app):"
  echo "$hits"
  exit 1
fi
echo "every include stays in its tier or below"
