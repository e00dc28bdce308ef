#!/usr/bin/env bash
# Reads a 600 MB 16-bit stereo 44100 Hz WAV file from the page cache and
# compares the time with `cat FILE > /dev/null` in the same run (target: at most
# 1.5 times) and the peak memory with the data size (target: at most 16 MB over).
# Each figure is the best of several runs; the reader's time is measured around
# the call, the whole process (which also returns the pages at exit) beside it.
#   BUILD_DIR=build/bench bench/wavfile/run.sh
set -euo pipefail
probe=${BUILD_DIR:?BUILD_DIR must name the benchmark build}/bench/wavfile/wave_read_probe
data_bytes=600000000
runs=7

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/600MB-2ch-44100Hz-16bps.wav
"$probe" write "$file" "$data_bytes"
cat "$file" >/dev/null

now() { date +%s%N; }
best_cat=
best_read=
best_process=
peak_kb=0
for ((run = 0; run < runs; ++run)); do
  start=$(now)
  cat "$file" >/dev/null
  took=$(($(now) - start))
  if [[ -z $best_cat || $took -lt $best_cat ]]; then best_cat=$took; fi

  start=$(now)
  read -r got read_ns kb < <("$probe" read "$file")
  took=$(($(now) - start))
  if [[ -z $best_process || $took -lt $best_process ]]; then best_process=$took; fi
  if [[ -z $best_read || $read_ns -lt $best_read ]]; then best_read=$read_ns; fi
  if ((kb > peak_kb)); then peak_kb=$kb; fi
  if ((got != data_bytes)); then
    echo "read $got bytes, expected $data_bytes" >&2
    exit 1
  fi
done

over_mb=$(awk -v kb="$peak_kb" -v bytes="$data_bytes" 'BEGIN { printf "%.1f", (kb * 1024 - bytes) / 1048576 }')
ratio=$(awk -v a="$best_read" -v b="$best_cat" 'BEGIN { printf "%.2f", a / b }')
process_ratio=$(awk -v a="$best_process" -v b="$best_cat" 'BEGIN { printf "%.2f", a / b }')
echo "cat: $((best_cat / 1000000)) ms, ReadWaveFile: $((best_read / 1000000)) ms, ratio $ratio (target <= 1.5)"
echo "whole reading process (start, read, exit): $((best_process / 1000000)) ms, ratio $process_ratio"
echo "peak memory: data + $over_mb MB (target <= 16 MB)"
# A missed target is reported, not turned into a failure, so the benchmarks of
# the other modules still run.
if awk -v r="$ratio" -v m="$over_mb" 'BEGIN { exit !(r <= 1.5 && m <= 16) }'; then
  echo "targets met"
else
  echo "TARGET MISSED"
fi
