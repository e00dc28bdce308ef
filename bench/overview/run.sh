#!/usr/bin/env bash
# Opens an hour of 22050 Hz mono sound with the overview window open and its
# computation on 2 threads. Targets: the first full overview drawn within
# 1000 ms of the open, the last refinement within 500 ms of the open's end, and no tick of a 2 ms probe timer on the GUI thread
# held up by more than 20 ms after the open (the open itself, reading 159 MB
# and the main window's refresh, is reported beside them).
#   BUILD_DIR=build/bench bench/overview/run.sh
set -euo pipefail
probe=${BUILD_DIR:?BUILD_DIR must name the benchmark build}/bench/overview/overview_probe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sound=$work/3600s-1ch-22050Hz-16bps.wav
"$probe" write "$sound" 3600
cat "$sound" >/dev/null

QT_QPA_PLATFORM=offscreen "$probe" "$sound" | tee "$work/figures"
overview=$(awk '$1 == "overview" { print $2 }' "$work/figures")
opened=$(awk '$1 == "open" { print $2 }' "$work/figures")
refined=$(awk '$1 == "refined" { print $2 }' "$work/figures")
delay=$(awk '$1 == "delay" { print $2 }' "$work/figures")
status=0
echo "fully refined $((refined - opened)) ms after the open"
if ((refined < 0 || refined - opened > 500)); then
  echo "fully refined $((refined - opened)) ms after the open: over the 500 ms target" >&2
  status=1
fi
if ((overview < 0 || overview > 1000)); then
  echo "first overview after $overview ms: over the 1000 ms target" >&2
  status=1
fi
if ((delay > 20)); then
  echo "GUI thread held up $delay ms: over the 20 ms target" >&2
  status=1
fi
exit $status
