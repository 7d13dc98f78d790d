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
log="$build/ctest-summary.log"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300 2>&1 | tee "$log" || status=$?
# Bounded libFuzzer runs of the file readers (clang; about 30 s a target),
# also after a failed test so both results show.
"$root/scripts/fuzz.sh" || status=$?
# The test count again, last, since the fuzz output follows ctest's own line.
summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1 || true)
if [ -n "$summary" ]; then
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$summary")
  failed=$(sed -E 's/.* ([0-9]+) tests failed.*/\1/' <<<"$summary")
  echo "tests: $((total - failed)) passed, $failed failed"
else
  echo "tests: no ctest summary"
  status=1
fi
exit $status
