#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-
# behaviour sanitizers) and runs each for a bounded time: fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
secs=${1:-60}
cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_package -j"$(nproc)"
corpus="$build/corpus-package"
mkdir -p "$corpus"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The reader's message boxes go to stderr on every damaged input: the log
# keeps them; only the fuzzer's own lines and any report are shown.
log="$build/fuzz_package.log"
status=0
QUEL_FUZZ_SEED_DIR="$corpus" "$build/fuzz_package" "$corpus" -max_total_time="$secs" \
  -rss_limit_mb=2048 -print_final_stats=1 >"$log" 2>&1 || status=$?
grep -E '^(#[0-9]|Done|stat::|==[0-9]+==|SUMMARY|.*runtime error|    #[0-9])' "$log" | tail -40 || true
if [ "$status" -ne 0 ]; then
  echo "fuzz_package failed ($status); see $log" >&2
  exit "$status"
fi
