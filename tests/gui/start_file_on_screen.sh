#!/usr/bin/env bash
# Starts the program itself with a 440 Hz sine as its file argument on a
# virtual X server, and checks on the screen that its read-out shows the
# pitch that the same sound gives in a window built by the test.
#   start_file_on_screen.sh QUENMORA READOUT_ON_SCREEN
set -euo pipefail
quenmora=${1:?usage: start_file_on_screen.sh QUENMORA READOUT_ON_SCREEN}
checker=${2:?usage: start_file_on_screen.sh QUENMORA READOUT_ON_SCREEN}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sox -n -r 22050 -c 1 -b 16 "$scratch/sine.wav" synth 1 sine 440 vol 0.5

cd "$scratch"
# Both on the virtual display, neither on the tests' offscreen platform.
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash -c '
  "$1" "$3" & program=$!
  status=0
  output=$("$2" "$3") || status=$?
  kill "$program"
  wait "$program" 2>/dev/null || true
  echo "$output"
  grep -qx "read-out \"440\"" <<<"$output" || status=1
  exit $status
' check "$quenmora" "$checker" "$scratch/sine.wav"
