#!/usr/bin/env bash
# Wall time of quenmora-cli analysing ten minutes of a sung-like sound, beside
# aubio's and Praat's pitch trackers on the same file at the same time step
# (1024 samples, frames of 2048), and the processor time quenmora-cli spends on
# two threads beside aubio's yinfft. Each command runs three times and its best
# time counts; the ratios are quenmora-cli's time over the other tool's (below
# 1: quenmora-cli is faster). Target: processor time at most 0.5 times aubio's
# (the frames are read on the certified double-precision path, docs/fast_path.md).
set -euo pipefail
cli=${BUILD_DIR:?BUILD_DIR must point at a build of the project}/src/cli/quenmora-cli

for tool in sox aubio praat; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: scripts/install-deps.sh --bench installs it" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A phrase of 4.5 s gliding up an octave with a full set of harmonics, softened
# like a voice, then half a second of silence; repeated to ten minutes.
sox -V1 -r 22050 -n -b 16 -c 1 "$work/phrase.wav" \
  synth 4.5 sawtooth 180-360 lowpass 3000 vol 0.3 pad 0 0.5
sox -V1 "$work/phrase.wav" "$work/voice.wav" repeat 119
sound=$work/voice.wav
seconds=$(soxi -D "$sound")

cat >"$work/pitch.praat" <<PRAAT
Read from file: "$sound"
To Pitch (ac): 1024 / 22050, 75, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, 600
PRAAT

# Runs the command three times, output discarded, and prints its best wall
# time and its best processor time (user and system, all threads) in seconds.
best_of_three() {
  local best_wall="" best_cpu="" times
  for _ in 1 2 3; do
    times=$(
      TIMEFORMAT='%R %U %S'
      { time "$@" >/dev/null 2>&1; } 2>&1
    )
    read -r wall user system <<<"$times"
    best_wall=$(awk -v a="$wall" -v b="$best_wall" 'BEGIN { print (b == "" || a < b) ? a : b }')
    best_cpu=$(awk -v a="$user" -v s="$system" -v b="$best_cpu" \
      'BEGIN { c = a + s; print (b == "" || c < b) ? c : b }')
  done
  echo "$best_wall $best_cpu"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

read -r quenmora _ <<<"$(best_of_three "$cli" analyze --hop 1024 "$sound")"
read -r aubio_time _ <<<"$(best_of_three aubio pitch -B 2048 -H 1024 "$sound")"
read -r praat_time _ <<<"$(best_of_three praat --run "$work/pitch.praat")"
read -r _ quenmora_cpu <<<"$(best_of_three "$cli" analyze --threads 2 --hop 1024 "$sound")"
read -r _ aubio_cpu <<<"$(best_of_three aubio pitch -m yinfft -B 2048 -H 1024 "$sound")"

printf 'sound: %.1f s, 22050 Hz mono, %d processors\n' "$seconds" "$(nproc)"
echo "wall time, s:"
printf '  %-14s %8s\n' quenmora-cli "$quenmora" aubio "$aubio_time" praat "$praat_time"
echo "quenmora-cli / aubio: $(ratio "$quenmora" "$aubio_time")"
echo "quenmora-cli / praat: $(ratio "$quenmora" "$praat_time")"
echo "processor time, s:"
printf '  %-30s %8s\n' "quenmora-cli --threads 2" "$quenmora_cpu" "aubio yinfft" "$aubio_cpu"
cpu_ratio=$(ratio "$quenmora_cpu" "$aubio_cpu")
verdict=$(awk -v r="$cpu_ratio" 'BEGIN { print (r <= 0.5) ? "target met" : "TARGET MISSED" }')
echo "quenmora-cli / aubio yinfft, processor time: $cpu_ratio (target <= 0.5) $verdict"

# The share of frames the analyser had to read exactly, on the sound above and
# on a few harder ones: noise, a quiet tone, steps (a square wave of 3 Hz has
# an edge every sixth of a second, each as flat in spectrum as a click).
counts=${BUILD_DIR}/bench/analysis/path_counts
sox -V1 -r 44100 -n -b 16 -c 1 "$work/noise.wav" synth 20 pinknoise vol 0.5
sox -V1 -r 48000 -n -b 16 -c 1 "$work/quiet.wav" synth 20 sine 330 vol 0.001
sox -V1 -r 22050 -n -b 16 -c 1 "$work/steps.wav" synth 20 square 3 vol 0.9
echo "frames read exactly (frames of 2048, hop 1024):"
"$counts" 2048 1024 "$sound" "$work/noise.wav" "$work/quiet.wav" "$work/steps.wav" |
  sed "s|$work/||"
