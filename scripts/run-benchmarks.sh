#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs every bench/*/run.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$root/build/bench
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENMORA_BENCH=ON \
  -DQUENMORA_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
for script in "$root"/bench/*/run.sh; do
  [[ -f "$script" ]] || continue
  echo "== $(basename "$(dirname "$script")")"
  BUILD_DIR=$build_dir bash "$script"
done
