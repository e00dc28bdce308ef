#!/usr/bin/env bash
# The precise detector against the window's, Praat and aubio on the generated
# set (make_set.py: instrument-like notes from MIDI 28 to 96 under eleven
# conditions, and espeak-ng speech), scored by evaluate.py; then the processor
# time of quenmora-cli analyze --detector precise --hop 256 beside aubio's
# yinfft (-B 2048 -H 256) on one minute of the set, one run each. Target: at
# most aubio's time.
set -euo pipefail
cli=${BUILD_DIR:?BUILD_DIR must point at a build of the project}/src/cli/quenmora-cli
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own interpreter, which has numpy from python3-numpy.
python=/usr/bin/python3

for tool in sox aubio praat espeak-ng; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: scripts/install-deps.sh --bench installs it" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$python" "$here/make_set.py" "$work/set"
"$python" "$here/evaluate.py" "$cli" "$work/set" "$(nproc)"

sox -V1 "$work/set/strings-clean.wav" "$work/set/voice-clean.wav" "$work/set/piano-clean.wav" \
  "$work/set/flute-clean.wav" "$work/minute.wav" trim 0 60
cpu() { /usr/bin/time -f "%U %S" "$@" 2>&1 >/dev/null | tail -1 | awk '{print $1 + $2}'; }
ours=$(cpu "$cli" analyze --detector precise --hop 256 "$work/minute.wav")
theirs=$(cpu aubio pitch -m yinfft -B 2048 -H 256 "$work/minute.wav")
echo
echo "Processor time on one minute: precise ${ours} s, aubio yinfft ${theirs} s," \
  "ratio $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')"
