#!/usr/bin/env bash
# Installs what is needed, builds the game, writes the sample game folder and
# starts the game on it. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUEL_TESTS=OFF -DQUEL_BENCH=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target quelmara make-sample-game
"$root/build/make-sample-game" "$root/sample-game"
exec "$root/build/quelmara" --data "$root/sample-game" "$@"
