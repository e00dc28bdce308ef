#!/usr/bin/env bash
# Runs the tone benchmark and prints the time per output sample of the synthesis as a ratio to
# the same number of bare sin() calls.
set -euo pipefail
bench=${BUILD_DIR:?BUILD_DIR must point at a build with QUENMORA_BENCH=ON}/bench/synth/synth_bench
# CSV columns: name, iterations, real_time, cpu_time, time_unit, bytes_per_second,
# items_per_second, ...; an item is one output sample.
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, '
    $1 ~ /_median"?$/ {
      name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
      perSample[name] = 1e9 / $7
      printf "%-16s %8.1f ns per sample\n", name, perSample[name]
    }
    END { printf "tone / bare sines: %.3f\n", perSample["BM_LongestTone"] / perSample["BM_BareSines"] }'
