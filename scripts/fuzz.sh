#!/usr/bin/env bash
# Builds every libFuzzer target with clang, ASan and UBSan and runs each one
# from its seed corpus for the given number of seconds. A target may have a
# script beside its corpus (fuzz/MODULE/NAME_seeds.sh FOLDER) that makes
# further seeds with the test tools.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
seconds=${1:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$root/build/fuzz

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DQUENMORA_GUI=OFF -DQUENMORA_TESTS=OFF -DQUENMORA_FUZZ=ON >/dev/null
cmake --build "$build_dir" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/fuzz/support/lsan_suppressions.txt:print_suppressions=0
status=0
for target in "$build_dir"/fuzz/*/fuzz_*; do
  [[ -x "$target" && -f "$target" ]] || continue
  name=$(basename "$target")
  module=$(basename "$(dirname "$target")")
  seeds=$root/fuzz/$module/corpus/${name#fuzz_}
  work=$build_dir/corpus/$name
  mkdir -p "$work"
  made=()
  seed_script=$root/fuzz/$module/${name#fuzz_}_seeds.sh
  if [[ -x $seed_script ]]; then
    made=("$build_dir/seeds/$name")
    "$seed_script" "${made[0]}"
  fi
  echo "== $name for ${seconds}s"
  # A decoded file may claim up to 2 GB of samples; the room for them is
  # reserved, not touched, so the single allocation limit sits above that.
  if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -malloc_limit_mb=2300 \
      -artifact_prefix="$build_dir/$name-" "$work" "$seeds" "${made[@]}" 2>"$build_dir/$name.log"; then
    tail -n 60 "$build_dir/$name.log"
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "$build_dir/$name.log" | tail -n 2
  fi
done
exit $status
