#!/usr/bin/env bash
# Builds every libFuzzer target with clang, ASan and UBSan and runs each one
# from its seed corpus for the given number of seconds.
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
status=0
for target in "$build_dir"/fuzz/*/fuzz_*; do
  [[ -x "$target" && -f "$target" ]] || continue
  name=$(basename "$target")
  module=$(basename "$(dirname "$target")")
  seeds=$root/fuzz/$module/corpus/${name#fuzz_}
  work=$build_dir/corpus/$name
  mkdir -p "$work"
  echo "== $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build_dir/$name-" "$work" "$seeds" 2>"$build_dir/$name.log"; then
    tail -n 60 "$build_dir/$name.log"
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "$build_dir/$name.log" | tail -n 2
  fi
done
exit $status
