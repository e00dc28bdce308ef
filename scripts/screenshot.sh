#!/usr/bin/env bash
# Builds the window, opens a 440 Hz sine made by sox in it (as the program's
# file argument would) under a virtual X server, and saves a picture of the
# window; with VIEW, of the screen with the command menu, the help or the
# tooltip of a control shown.
#   scripts/screenshot.sh [BUILD_DIR [PICTURE.png [menu | help | tip=CONTROL]]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build/screenshot}
picture=${2:-$build_dir/quenmora.png}
view=("${@:3}")

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --target quenmora-screenshot

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sox -n -r 22050 -c 1 -b 16 "$scratch/a440.wav" synth 1 sine 440 vol 0.5

xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  "$build_dir/tests/gui/quenmora-screenshot" "$scratch/a440.wav" "$picture" "${view[@]}"
echo "saved $picture"
