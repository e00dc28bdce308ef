#!/usr/bin/env bash
# Runs the analysis benchmark: the 2048-point transform beside FFTW (the ratio is
# printed at the end, target at most 8) and the whole analysis of one frame.
set -euo pipefail
bench=${BUILD_DIR:?BUILD_DIR must point at a build with QUENMORA_BENCH=ON}/bench/analysis/analysis_bench
"$bench" --benchmark_repetitions=5 --benchmark_color=false
