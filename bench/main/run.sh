#!/usr/bin/env bash
# Runs the refresh benchmark and prints its time as a share of the 200 ms
# refresh period of playback, and the time of a repaint of the spectrum view.
set -euo pipefail
bench=${BUILD_DIR:?BUILD_DIR must point at a build with QUENMORA_BENCH=ON}/bench/main/main_bench
"$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /BmRefreshStereoFrame_median"?$/ {
      us = $3
      printf "RefreshFrame, stereo 16-bit, N 2048: %.1f us, %.3f %% of the 200 ms period\n", us, us / 2000
    }
    $1 ~ /BmRepaintSpectrum_median"?$/ {
      printf "PaintBoxFftPaint, stereo 16-bit, N 2048: %.1f us\n", $3
    }'
