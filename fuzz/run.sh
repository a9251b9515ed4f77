#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60) from its seed corpus: first every saved
# regression input once, then fresh mutation. Fails on the first crash, leak, timeout or sanitizer
# report; the input that did it is left in build/fuzz/crashes/<target>/ (add it to
# fuzz/regressions/<target>/ once the fault is mended). Prints each target's executions.
# Usage: fuzz/run.sh [SECONDS]   (after: cmake --preset fuzz && cmake --build --preset fuzz)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
build=build/fuzz
bin=$build/fuzz
work=$build/work
rm -rf "$work"
mkdir -p "$work"

# The targets write their input to a file each run (the store syncs it to disk): memory is faster.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Seeds: the game's own data files, the committed ones, and ones the targets write themselves.
seed_dirs() {
  local target=$1 dir=$work/seeds-$1
  mkdir -p "$dir"
  case $target in
    scene_loader)
      find assets -name '*.json' -size -256k -exec cp --backup=numbered -t "$dir" {} + ;;
    save_store|encrypted_prefs)
      SPELL_FUZZ_WRITE_SEEDS="$dir" "$bin/fuzz_$target" >/dev/null 2>&1 ;;
  esac
  echo "$dir"
  [ -d "fuzz/corpus/$target" ] && echo "fuzz/corpus/$target"
  [ -d "fuzz/regressions/$target" ] && echo "fuzz/regressions/$target"
  return 0
}

status=0
for target in scene_loader input_script save_store encrypted_prefs; do
  exe=$bin/fuzz_$target
  mapfile -t seeds < <(seed_dirs "$target")
  if [ -d "fuzz/regressions/$target" ] && [ -n "$(ls -A "fuzz/regressions/$target")" ]; then
    "$exe" -runs=1 "fuzz/regressions/$target"/* >"$work/$target-regressions.log" 2>&1 ||
      { echo "fuzz: $target fails a saved regression input"; tail -40 "$work/$target-regressions.log"; exit 1; }
  fi
  mkdir -p "$work/corpus-$target" "$build/crashes/$target"
  log=$work/$target.log
  if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 \
       -artifact_prefix="$build/crashes/$target/" "$work/corpus-$target" "${seeds[@]}" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target ok, $runs executions in ${seconds}s"
  else
    echo "fuzz: $target FAILED (input in $build/crashes/$target/)"
    grep -v '^#' "$log" | tail -60
    status=1
  fi
done
exit $status
