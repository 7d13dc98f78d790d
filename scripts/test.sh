#!/usr/bin/env bash
# Installs what is needed, builds everything with the address and
# undefined-behaviour sanitizers and runs every test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-test"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUEL_SANITIZE=ON -DQUEL_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300 || status=$?
# Bounded libFuzzer runs of the file readers (clang; about 30 s a target),
# also after a failed test so both results show.
"$root/scripts/fuzz.sh" || status=$?
exit $status
