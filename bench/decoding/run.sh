#!/usr/bin/env bash
# Opens a 10-minute 16-bit stereo 44100 Hz FLAC file the way the program does
# and compares the time with `sox FILE -t raw /dev/null` on the same file in the
# same run (target: at most 1.3 times), and the peak memory, as /usr/bin/time
# reports it, with the decoded size (target: at most 16 MB over). Each time is
# the best of several runs of the whole process.
#   BUILD_DIR=build/bench bench/decoding/run.sh
set -euo pipefail
probe=${BUILD_DIR:?BUILD_DIR must name the benchmark build}/bench/wavfile/wave_read_probe
seconds=600
decoded_bytes=$((seconds * 44100 * 4))
runs=5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/10min-2ch-44100Hz-16bps.flac
# Music-like material for the coder: a chord under pink noise.
sox -V1 -n -r 44100 -c 2 -b 16 "$file" synth "$seconds" pinknoise synth sine mix 220 \
  synth sine mix 277 synth sine mix 330 vol 0.4
cat "$file" >/dev/null

# Wall seconds and peak resident kilobytes of one run of the command.
measure() { /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -n 1; }
# Whether $1 < $2 for decimal numbers.
less() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

best_sox=
best_open=
peak_kb=0
for ((run = 0; run < runs; ++run)); do
  read -r took _ < <(measure sox "$file" -t raw /dev/null)
  if [[ -z $best_sox ]] || less "$took" "$best_sox"; then best_sox=$took; fi
  read -r took kb < <(measure "$probe" read "$file")
  if [[ -z $best_open ]] || less "$took" "$best_open"; then best_open=$took; fi
  if ((kb > peak_kb)); then peak_kb=$kb; fi
done
read -r got _ _ < <("$probe" read "$file")
if ((got != decoded_bytes)); then
  echo "decoded $got bytes, expected $decoded_bytes" >&2
  exit 1
fi

ratio=$(awk -v a="$best_open" -v b="$best_sox" 'BEGIN { printf "%.2f", a / b }')
over_mb=$(awk -v kb="$peak_kb" -v bytes="$decoded_bytes" \
  'BEGIN { printf "%.1f", (kb * 1024 - bytes) / 1048576 }')
echo "sox to raw: ${best_sox} s, opening: ${best_open} s, ratio $ratio (target <= 1.3)"
echo "peak memory: $((peak_kb / 1024)) MB, decoded size + $over_mb MB (target <= 16 MB)"
# A missed target is reported, not turned into a failure, so the benchmarks of
# the other modules still run.
if awk -v r="$ratio" -v m="$over_mb" 'BEGIN { exit !(r <= 1.3 && m <= 16) }'; then
  echo "targets met"
else
  echo "TARGET MISSED"
fi
