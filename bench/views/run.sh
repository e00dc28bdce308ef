#!/usr/bin/env bash
# Runs the time-grid benchmark and prints each rate's redraw time beside the
# 10 ms every redraw of the waveform view must stay under.
set -euo pipefail
bench=${BUILD_DIR:?BUILD_DIR must point at a build with QUENMORA_BENCH=ON}/bench/views/views_bench
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"?$/ {
      split($1, name, "/"); sub(/_median"?$/, "", name[2])
      us = $3
      printf "time grid at %s Hz, N 2048: %.1f us, %.2f %% of 10 ms\n", name[2], us, us / 100
    }'
