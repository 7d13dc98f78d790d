#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under the address and
# undefined-behaviour sanitizers and runs each for a bounded time
# (FUZZ_SECONDS, default 30) from seeds written by our format writers.
# With target names (scripts/fuzz.sh save_body krm) only those run.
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
# Targets run side by side (each fuzzer is one process on one core), so
# CI's wall time grows with the slowest target, not with their count.
jobs=${FUZZ_JOBS:-$(( $(nproc) > 1 ? $(nproc) / 2 : 1 ))}
run_one() {
  local exe=$1 name=${1##*/fuzz_}
  local corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus" "$seeds/$name"
  # The game's own stderr lines (a missing sprite reported on every run) are
  # dropped; the fuzzer's lines and the sanitizers' reports still reach the log.
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -close_fd_mask=2 \
      -artifact_prefix="$build/fuzz-$name-" -print_final_stats=1 "$corpus" "$seeds/$name" \
      >"$build/fuzz-$name.log" 2>&1; then
    echo "fuzz $name FAILED; see $build/fuzz-$name.log"
    tail -40 "$build/fuzz-$name.log"
    return 1
  fi
  echo "fuzz $name: ${seconds}s, $(grep -E '^stat::number_of_executed_units' "$build/fuzz-$name.log" | tail -1 || true)"
}
status=0
running=0
targets=()
for name in "$@"; do
  [ -x "$build/fuzz/fuzz_$name" ] || { echo "fuzz: no target $name" >&2; exit 2; }
  targets+=("$build/fuzz/fuzz_$name")
done
[ ${#targets[@]} -gt 0 ] || targets=("$build"/fuzz/fuzz_*)
for exe in "${targets[@]}"; do
  [ -x "$exe" ] || continue
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  run_one "$exe" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
