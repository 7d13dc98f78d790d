#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the game need.
set -euo pipefail
SUDO=""
[ "$(id -u)" = 0 ] || SUDO="sudo"
PKGS=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  ffmpeg fonts-arphic-uming
  # resource package: independent zip tools for the tests, libzip for the
  # benchmark; clang and its sanitizer runtimes for the libFuzzer targets
  python3 zip unzip libzip-dev clang libclang-rt-14-dev
  # the screenshot tool's PNG files
  zlib1g-dev
  # the style check (scripts/check-format.sh)
  clang-format
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
