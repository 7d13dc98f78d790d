#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under the address and
# undefined-behaviour sanitizers and runs each for a bounded time
# (FUZZ_SECONDS, default 30) from seeds written by our format writers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${FUZZ_SECONDS:-30}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUEL_SANITIZE=ON \
  -DQUEL_FUZZ=ON -DQUEL_TESTS=OFF -DQUEL_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_all
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
# The package target starts from the sample folder's own package.
rm -rf "$build/fuzz-sample"
"$build/make-sample-game" "$build/fuzz-sample" >/dev/null
"$build/fuzz/make_fuzz_seeds" "$seeds" "$build/fuzz-sample/Data.slg"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for exe in "$build"/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name=${exe##*/fuzz_}
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus" "$seeds/$name"
  echo "fuzz $name: ${seconds}s"
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$build/fuzz-$name-" -print_final_stats=1 "$corpus" "$seeds/$name" \
      >"$build/fuzz-$name.log" 2>&1; then
    echo "fuzz $name FAILED; see $build/fuzz-$name.log"
    tail -40 "$build/fuzz-$name.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/fuzz-$name.log" | tail -2 || true
  fi
done
exit $status
