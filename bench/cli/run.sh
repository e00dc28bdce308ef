#!/usr/bin/env bash
# Wall time of quenmora-cli analysing ten minutes of a sung-like sound, beside
# aubio's and Praat's pitch trackers on the same file at the same time step
# (1024 samples, frames of 2048). Each tool runs three times and its best time
# counts; the ratios at the end are quenmora-cli's time over the other tool's
# (below 1: quenmora-cli is faster).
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

# Best wall time in seconds of three runs of the command, output discarded.
best_of_three() {
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    if [[ -z "$best" ]] || ((end - start < best)); then
      best=$((end - start))
    fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

quenmora=$(best_of_three "$cli" analyze --hop 1024 "$sound")
aubio_time=$(best_of_three aubio pitch -B 2048 -H 1024 "$sound")
praat_time=$(best_of_three praat --run "$work/pitch.praat")

printf 'sound: %.1f s, 22050 Hz mono, %d processors\n' "$seconds" "$(nproc)"
printf '%-14s %8s s\n' quenmora-cli "$quenmora" aubio "$aubio_time" praat "$praat_time"
echo "quenmora-cli / aubio: $(ratio "$quenmora" "$aubio_time")"
echo "quenmora-cli / praat: $(ratio "$quenmora" "$praat_time")"
